// The arguments after "batch": the file, the separator and their errors.

#include "cli/batch_command.h"

#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::cli {
namespace {

BatchCommand Parse(std::vector<std::string_view> arguments) { return ParseBatchArguments(arguments); }

BatchRequest Request(std::string file, std::optional<char> separator = std::nullopt) {
    BatchRequest request;
    request.file = std::move(file);
    request.separator = separator;
    return request;
}

struct ArgumentsCase {
    std::vector<std::string_view> arguments;
    BatchCommand expected;
};

TEST(BatchArguments, FormsOfTheCommandLine) {
    const std::vector<ArgumentsCase> cases = {
        {{}, Request("-")},
        {{"-"}, Request("-")},
        {{"log.csv"}, Request("log.csv")},
        {{"log.csv", "--separator", ";"}, Request("log.csv", ';')},
        {{"--separator=;", "log.csv"}, Request("log.csv", ';')},
        {{"--separator", "\\t"}, Request("-", '\t')},
        {{"--separator", "--", "x"}, UsageError{"separator '--' is not one character other than a quote or a line break (\\t for a tab)"}},
        {{"--separator", "\""}, UsageError{"separator '\"' is not one character other than a quote or a line break (\\t for a tab)"}},
        {{"--separator="}, UsageError{"separator '' is not one character other than a quote or a line break (\\t for a tab)"}},
        {{"--separator"}, UsageError{"option '--separator' needs a value"}},
        {{"a.csv", "b.csv"}, UsageError{"batch reads one file, not also 'b.csv'"}},
        {{"--probe", "1"}, UsageError{"unknown option '--probe' for batch"}},
        {{"-x"}, UsageError{"unknown option '-x' for batch"}},
        {{"log.csv", "--help"}, HelpRequest{}},
        {{"-h"}, HelpRequest{}},
    };
    for (const ArgumentsCase& c : cases) {
        std::string shown;
        for (std::string_view a : c.arguments) shown.append(" [").append(a).append("]");
        SCOPED_TRACE(shown);
        EXPECT_EQ(Parse(c.arguments), c.expected);
    }
}

TEST(BatchArguments, SeparatorFollowsTheDecimalSymbolUnlessGiven) {
    struct Case {
        char decimalSymbol;
        std::optional<char> given;
        char expected;
    };
    for (const Case c : {Case{'.', std::nullopt, ','}, Case{',', std::nullopt, ';'}, Case{',', ',', ','},
                         Case{'.', '\t', '\t'}}) {
        DecimalSymbol = c.decimalSymbol;
        EXPECT_EQ(BatchSeparator(Request("-", c.given)), c.expected) << "decimal symbol " << c.decimalSymbol;
    }
    DecimalSymbol = '.';
}

} // namespace
} // namespace kilnwise::cli
