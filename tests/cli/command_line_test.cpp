// Parsing of kilnwise-calc arguments, in-process.

#include "support/number_formats.h"
#include "cli/commands/calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using namespace kilnwise::cli;
using namespace kilnwise::atmosphere;

// Takes a braced list so that a case can be written inline as Parse({"--alloy", "4"}). Numbers are
// in Point format throughout.
ParsedCommand Parse(std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> list(arguments);
    return ParseCommandLine(list, Point);
}

// Brackets around each argument keep empty ones and stray spaces visible in a failure message:
// {"--percent", " 1,5 "} becomes " [--percent] [ 1,5 ]". An empty list gives an empty string.
std::string Join(std::initializer_list<std::string_view> arguments) {
    std::string joined;
    for (std::string_view a : arguments) joined.append(" [").append(a).append("]");
    return joined;
}

// The request with every field at its default, which is what an empty command line must parse to.
CalculationRequest StartUp() { return {}; }

// Applies change to a default request. Since the tests compare whole requests, a case also checks
// that the fields it does not mention kept their defaults. The lambda must take its parameter by
// reference, or it would alter a copy.
CalculationRequest With(auto change) {
    CalculationRequest request;
    change(request);
    return request;
}

TEST(ParseCommandLine, Calculations) {
    struct Case {
        // An initializer_list does not own its elements. The arrays behind these live as long as
        // the cases array, because the braces initialise it directly; a Case copied out of the
        // test would be left dangling.
        std::initializer_list<std::string_view> arguments;
        CalculationRequest expected;
    };
    const Case cases[] = {
        {{}, StartUp()},
        {{"--probe", "1100"}, With([](auto& r) { r.probeVoltage = "1100"; })},
        {{"--probe=1100"}, With([](auto& r) { r.probeVoltage = "1100"; })},
        // A value that looks like a flag or a negative number is still a value.
        {{"--probe", "-50000"}, With([](auto& r) { r.probeVoltage = "-50000"; })},
        {{"--temp", "--co"}, With([](auto& r) { r.temperature = "--co"; })},
        {{"--co=-0.315"}, With([](auto& r) { r.coPressure = "-0.315"; })},
        // Texts are kept as typed, spaces and bad characters included:
        // converting them is the calculation's job.
        {{"--percent", " 1,5 "}, With([](auto& r) { r.alloyPercent = " 1,5 "; })},
        {{"--co="}, With([](auto& r) { r.coPressure = ""; })},
        // Only the first '=' separates.
        {{"--temp=1=2"}, With([](auto& r) { r.temperature = "1=2"; })},
        {{"--temp", "900", "--temp", "1000"}, With([](auto& r) { r.temperature = "1000"; })},
        {{"--format", "hex"}, With([](auto& r) { r.format = ResultFormat::Hex; })},
        {{"--format=hex", "--format=text"}, StartUp()},
        {{"--alloy", "Chromium", "--percent", "1.0", "--probe", "1049", "--temp", "800", "--co", ".315"},
         With([](auto& r) {
             // Probe, temp and CO are given too but not listed as changes, so this case passes
             // only while "1049", "800" and ".315" are their default texts.
             r.alloyIndex = 3;
             r.alloyPercent = "1.0";
         })},
    };
    for (const Case& c : cases) {
        // The vector is gone after this statement, so the parsed result must not refer to it. The
        // characters themselves are literals and stay valid.
        const ParsedCommand parsed = ParseCommandLine(std::vector<std::string_view>(c.arguments), Point);
        // ASSERT rather than EXPECT, because std::get below throws when the variant holds another
        // alternative. A failure here ends the test, leaving the later cases unchecked.
        ASSERT_TRUE(std::holds_alternative<CalculationRequest>(parsed)) << Join(c.arguments);
        EXPECT_EQ(std::get<CalculationRequest>(parsed), c.expected) << Join(c.arguments);
    }
}

TEST(ParseCommandLine, AlloyByNameOrIndex) {
    struct Case {
        std::string_view text;
        // -1 means that the text names no list item.
        int index;
    };
    const Case cases[] = {
        {"(None)", 0},    {"(none)", 0},   {"Silicon", 1}, {"MANGANESE", 2}, {"chromium", 3},
        {"NiCkEl", 4},    {"Molybdenum", 5}, {"aluminium", 6}, {"Copper", 7},  {"vanadium", 8},
        {"0", 0},         {"4", 4},        {"8", 8},
        // Not list items: the parentheses belong to the name, no prefixes,
        // no other spellings, no index outside the list.
        {"None", -1},     {"Chrom", -1},   {"Aluminum", -1}, {" Copper", -1}, {"9", -1},
        {"-1", -1},       {"03", -1},      {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlloyIndexFromText(c.text), c.index) << "'" << c.text << "'";
        // The same text goes through the option as well: a found index must arrive in the request,
        // and -1 must turn into a usage error instead of being stored. The text "-1" shows why
        // both checks matter, since its lookup result equals the number typed.
        const ParsedCommand parsed = Parse({"--alloy", c.text});
        if (c.index >= 0) {
            ASSERT_TRUE(std::holds_alternative<CalculationRequest>(parsed)) << c.text;
            EXPECT_EQ(std::get<CalculationRequest>(parsed).alloyIndex, c.index) << c.text;
        } else {
            EXPECT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.text;
        }
    }
}

// Arguments are read from left to right, and the first help or version switch ends the parse.
TEST(ParseCommandLine, HelpAndVersionAnswerAtOnce) {
    EXPECT_EQ(Parse({"--help"}), ParsedCommand(HelpRequest{}));
    EXPECT_EQ(Parse({"-h"}), ParsedCommand(HelpRequest{}));
    // "1" is consumed as the probe value, then --help answers before --bogus is reached, so the
    // unknown option goes unreported.
    EXPECT_EQ(Parse({"--probe", "1", "--help", "--bogus"}), ParsedCommand(HelpRequest{}));
    EXPECT_EQ(Parse({"--version"}), ParsedCommand(VersionRequest{}));
    EXPECT_EQ(Parse({"--version", "--help"}), ParsedCommand(VersionRequest{}));
}

TEST(ParseCommandLine, UsageErrors) {
    struct Case {
        std::initializer_list<std::string_view> arguments;
        // Compared in full, so rewording a message in the parser means changing it here too.
        std::string_view message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--Probe", "1"}, "unknown option '--Probe'"},
        {{"-p", "1"}, "unknown option '-p'"},
        {{"1049"}, "unexpected argument '1049'"},
        {{"--probe", "1", "800"}, "unexpected argument '800'"},
        {{"--probe"}, "option '--probe' needs a value"},
        {{"--co", "1", "--temp"}, "option '--temp' needs a value"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--version="}, "option '--version' takes no value"},
        {{"--alloy", "Iron"}, "unknown alloy 'Iron' (expected a list item such as 'Chromium', or an index 0 to 8)"},
        {{"--alloy=9"}, "unknown alloy '9' (expected a list item such as 'Chromium', or an index 0 to 8)"},
        {{"--format", "dec"}, "unknown format 'dec' (expected 'text' or 'hex')"},
        {{"--format"}, "option '--format' needs a value"},
    };
    for (const Case& c : cases) {
        const ParsedCommand parsed = ParseCommandLine(std::vector<std::string_view>(c.arguments), Point);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << Join(c.arguments);
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message) << Join(c.arguments);
    }
}

} // namespace
