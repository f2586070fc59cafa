// The flag table against what is made from it and what must agree with
// it: the manual page documents every flag of the table with the same
// argument, and no flag the table lacks; each command's help shows the
// flags it takes and takes the flags its help shows; --with's names are
// read, refused and written back alike.

#include "cli/shell/flag_table.h"

#include "atmosphere/log/added_columns.h"
#include "atmosphere/log/batch_arguments.h"
#include "cli/commands/batch.h"
#include "cli/shell/command_table.h"
#include "support/number_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kilnwise::cli {
namespace {

using FlagArgument = std::pair<std::string, std::string>;  // {"--temp", "TEXT"}

// A roff line as the reader sees it: the macro's arguments joined (with
// spaces for .B and .I, directly for the alternating fonts), font changes
// dropped, "\-" a hyphen.
std::string RenderedTag(const std::string& line) {
    std::istringstream in(line);
    std::string macro;
    in >> macro;
    std::vector<std::string> arguments;
    std::string rest;
    std::getline(in, rest);
    for (std::size_t i = 0; i < rest.size();) {
        if (rest[i] == ' ') {
            ++i;
        } else if (rest[i] == '"') {
            const std::size_t end = rest.find('"', i + 1);
            arguments.push_back(rest.substr(i + 1, end - i - 1));
            i = end == std::string::npos ? rest.size() : end + 1;
        } else {
            const std::size_t end = std::min(rest.find(' ', i), rest.size());
            arguments.push_back(rest.substr(i, end - i));
            i = end;
        }
    }
    const bool alternating = macro.size() == 3;
    std::string joined;
    for (const std::string& argument : arguments) {
        if (!joined.empty() && !alternating) joined.push_back(' ');
        joined += argument;
    }
    std::string text;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined.compare(i, 2, "\\f") == 0) {
            ++i;
            if (i + 1 < joined.size()) ++i;
        } else if (joined.compare(i, 2, "\\-") == 0) {
            text.push_back('-');
            ++i;
        } else {
            text.push_back(joined[i]);
        }
    }
    return text;
}

// The flags a tag or a help's left column names, with their arguments:
// "--probe TEXT, --temp TEXT"; "-h, -?, --help"; "--probe, --temp VALUE"
// (the last argument for each); "--with dew-point, co2" (co2 another
// argument of --with); "--decimal , | ." (one argument). A note in
// brackets after it is no part of it.
std::vector<FlagArgument> FlagsNamed(std::string tag) {
    if (const std::size_t note = tag.find(" ("); note != std::string::npos) tag.erase(note);
    while (!tag.empty() && tag.front() == ' ') tag.erase(0, 1);
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        std::size_t comma = tag.find(", ", start);
        while (comma != std::string::npos && comma > 0 && tag[comma - 1] == ' ') comma = tag.find(", ", comma + 1);
        items.push_back(tag.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    std::vector<FlagArgument> flags;
    std::size_t bare = 0;  // flags before this one still waiting for an argument
    for (const std::string& item : items) {
        if (!item.starts_with("-")) {
            if (!flags.empty()) flags.push_back({flags.back().first, item});
            continue;
        }
        const std::size_t space = item.find(' ');
        const std::string name = item.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : item.substr(space + 1);
        flags.push_back({name, argument});
        if (argument.empty()) {
            ++bare;
        } else {
            for (std::size_t i = flags.size() - 1 - bare; i + 1 < flags.size(); ++i) flags[i].second = argument;
            bare = 0;
        }
    }
    return flags;
}

// Every flag the manual page's tagged paragraphs (.TP) document.
std::set<FlagArgument> ManPageFlags() {
    std::ifstream page(KILNWISE_MAN_PAGE);
    EXPECT_TRUE(page) << "cannot read " << KILNWISE_MAN_PAGE;
    std::set<FlagArgument> flags;
    std::string line;
    bool tagNext = false;
    while (std::getline(page, line)) {
        if (tagNext) {
            for (const FlagArgument& flag : FlagsNamed(RenderedTag(line))) {
                if (flag.first.starts_with("-")) flags.insert(flag);
            }
        }
        tagNext = line == ".TP";
    }
    return flags;
}

// What each row of the table documents: its label's flags when the label
// names the row's flag with its argument, else the flag and its argument.
std::set<FlagArgument> TableFlags() {
    std::set<FlagArgument> flags;
    for (const FlagRow& row : FlagRows()) {
        if (row.name == "--with") {
            for (const atmosphere::AddedColumn& column : atmosphere::AddedColumns()) {
                flags.insert({"--with", std::string(column.name)});
            }
            continue;
        }
        const FlagArgument own{std::string(row.name), std::string(row.argument)};
        const std::vector<FlagArgument> labelled = FlagsNamed(std::string(row.label));
        if (std::find(labelled.begin(), labelled.end(), own) != labelled.end()) {
            flags.insert(labelled.begin(), labelled.end());
        } else {
            flags.insert(own);
        }
    }
    flags.insert({"--version", ""});
    return flags;
}

TEST(FlagTable, TheManualPageDocumentsEveryFlagWithItsArgumentAndNoOther) {
    const std::set<FlagArgument> page = ManPageFlags();
    ASSERT_FALSE(page.empty());
    const std::set<FlagArgument> table = TableFlags();
    for (const FlagArgument& flag : table) {
        EXPECT_TRUE(page.contains(flag)) << "the manual page does not document " << flag.first << " "
                                         << flag.second;
    }
    std::set<std::string> names;
    for (const FlagArgument& flag : table) names.insert(flag.first);
    for (const FlagArgument& flag : page) {
        EXPECT_TRUE(names.contains(flag.first)) << "the manual page documents " << flag.first
                                                << ", which no command takes";
    }
}

// Each flag is defined on one row (the one that says which commands take
// it); its other rows are wordings of its help in a command's section, for
// commands that take it, with or without an argument as the flag is.
TEST(FlagTable, EachFlagIsDefinedOnceAndEachHelpRowAgreesWithIt) {
    const std::vector<CommandId> all = {CommandId::Calculation, CommandId::Batch, CommandId::Setpoint,
                                        CommandId::Calibrate,   CommandId::Oxygen, CommandId::Table,
                                        CommandId::Check,       CommandId::Report, CommandId::Case};
    for (const FlagRow& row : FlagRows()) {
        SCOPED_TRACE(std::string(row.name) + " " + std::string(row.argument));
        const FlagRow* defining = nullptr;
        int definitions = 0;
        for (const FlagRow& other : FlagRows()) {
            if (other.name != row.name || other.takes.Empty()) continue;
            defining = &other;
            ++definitions;
        }
        if (row.name == "--help") continue;  // the parser's own, in every command
        ASSERT_EQ(definitions, 1);
        EXPECT_EQ(row.argument.empty(), defining->argument.empty());
        for (CommandId command : all) {
            if (row.shownIn.Has(command)) EXPECT_TRUE(defining->takes.Has(command)) << static_cast<int>(command);
        }
    }
}

TEST(FlagTable, TagsAndLabelsReadAsTheyAreWritten) {
    const std::vector<std::pair<std::string, std::vector<FlagArgument>>> cases = {
        {R"(.BI \-\-alloy " NAME" \fR|\fPINDEX)", {{"--alloy", "NAME|INDEX"}}},
        {R"(.BI \-\-unit " INPUT" = UNIT)", {{"--unit", "INPUT=UNIT"}}},
        {R"(.BR \-h ", " \-? ", " \-\-help)", {{"-h", ""}, {"-?", ""}, {"--help", ""}}},
        {R"(.BI \-\-probe " TEXT\fR,\fP \-\-temp" " TEXT")", {{"--probe", "TEXT"}, {"--temp", "TEXT"}}},
        {R"(.BR \-\-probe ", " \-\-co " \fIVALUE\fP")", {{"--probe", "VALUE"}, {"--co", "VALUE"}}},
        {R"(.BR "\-\-with dew\-point" ", " co2)", {{"--with", "dew-point"}, {"--with", "co2"}}},
        {R"(.BR "\-\-decimal , " | " .")", {{"--decimal", ", | ."}}},
        {R"(.B \-\-follow)", {{"--follow", ""}}},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(FlagsNamed(RenderedTag(line)), expected) << line;
}

// The flags a help text shows in its left column ("  --csv   ...").
std::set<std::string> FlagsShown(const std::string& help) {
    std::set<std::string> shown;
    std::istringstream in(help);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("  -") && !line.starts_with("      --")) continue;
        const std::size_t end = line.find("  ", 2);
        for (const FlagArgument& flag : FlagsNamed(line.substr(0, end))) shown.insert(flag.first);
    }
    return shown;
}

struct CommandCase {
    CommandId id;
    const CommandHelp* help;
};

TEST(FlagTable, EachCommandTakesTheFlagsItsHelpShowsAndShowsThoseItTakes) {
    std::vector<CommandCase> commands = {{CommandId::Calculation, &CalculationHelp}};
    const std::vector<CommandId> ids = {CommandId::Batch, CommandId::Setpoint, CommandId::Calibrate,
                                        CommandId::Oxygen, CommandId::Table, CommandId::Check,
                                        CommandId::Report, CommandId::Case};
    ASSERT_EQ(CommandTable().size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) commands.push_back({ids[i], CommandTable()[i].help});
    for (const CommandCase& command : commands) {
        const std::string help = CommandHelpText(*command.help);
        // --help is every command's, said once in the full help.
        std::set<std::string> taken;
        if (command.id == CommandId::Calculation) taken.insert("--version");
        for (const FlagSpec& flag : FlagsOf(command.id)) taken.insert(std::string(flag.name));
        // The single calculation's own help is the full one, with every
        // command's flags: its own are those of its section and the shared.
        const std::string shown = command.id == CommandId::Calculation ? HelpText() : help;
        for (const std::string& flag : taken) {
            EXPECT_NE(shown.find(flag), std::string::npos) << command.help->synopsis << " takes " << flag
                                                           << " and its help never names it";
        }
        if (command.id == CommandId::Calculation) continue;
        for (const std::string& flag : FlagsShown(help)) {
            EXPECT_TRUE(taken.contains(flag) || flag == "--help") << command.help->synopsis << " shows " << flag
                                              << " and does not take it";
        }
    }
}

TEST(FlagTable, EachAddedColumnIsReadShownAndWrittenBack) {
    for (const atmosphere::AddedColumn& column : atmosphere::AddedColumns()) {
        SCOPED_TRACE(std::string(column.name));
        const std::string name(column.name);
        const BatchCommand parsed = ParseBatchArguments(std::vector<std::string_view>{"--with", name, "log.csv"}, Point);
        const auto* request = std::get_if<BatchRequest>(&parsed);
        ASSERT_NE(request, nullptr);
        // It sets its own choice, and no other.
        for (const atmosphere::AddedColumn& other : atmosphere::AddedColumns()) {
            EXPECT_EQ(atmosphere::Asked(other, request->columns), other.name == column.name) << other.name;
        }
        const std::vector<std::string> words = atmosphere::BatchArguments("log.csv", {}, request->columns);
        EXPECT_NE(std::find(words.begin(), words.end(), name), words.end());
        EXPECT_NE(BatchHelp.section.find(name), std::string::npos);
        EXPECT_NE(BatchHelp.usageHint.find(name), std::string::npos);
        EXPECT_FALSE(column.boxLabel.empty());
    }
    const BatchCommand unknown = ParseBatchArguments(std::vector<std::string_view>{"--with", "nitrogen"}, Point);
    const auto* error = std::get_if<UsageError>(&unknown);
    ASSERT_NE(error, nullptr);
    for (const atmosphere::AddedColumn& column : atmosphere::AddedColumns()) {
        EXPECT_NE(error->message.find(column.name), std::string::npos) << column.name;
    }
}

// The entry of the added columns that share a help stays within the help's
// width however many share it: broken after a comma (or before the
// parenthesis), each further line under the first name, the names in their
// order.
TEST(FlagTable, HelpOfGroupedAddedColumnsBreaksAfterACommaWithinTheWidth) {
    const std::vector<std::string_view> four = {"dew-point", "co2", "activity", "soot-limit"};
    EXPECT_EQ(WithGroupLabel(four, 80), "--with dew-point, co2, activity, soot-limit (comma-separated or repeated)");
    EXPECT_EQ(WithGroupLabel(std::vector<std::string_view>{"oxygen"}, 80), "--with oxygen");
    const std::vector<std::string_view> many = {"dew-point", "co2",   "activity", "water-vapour",
                                                "soot-limit", "methane", "hydrogen-share"};
    for (const std::size_t width : {80U, 60U, 45U}) {
        const std::string label = WithGroupLabel(many, width);
        std::istringstream lines("  " + label);
        std::string line, joined;
        std::size_t count = 0;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), width) << line;
            if (count++ > 0) {
                EXPECT_TRUE(line.starts_with(std::string(9, ' ')) && line[9] != ' ') << line;
            }
            joined.append(joined.empty() ? "" : " ").append(line.substr(line.find_first_not_of(' ')));
        }
        EXPECT_GT(count, 1U) << label;
        EXPECT_EQ(joined, "--with dew-point, co2, activity, water-vapour, soot-limit, methane, hydrogen-share "
                          "(comma-separated or repeated)");
    }
}

TEST(FlagTable, UsageLinesOfWithBreakAfterACommaWithinTheWidth) {
    EXPECT_EQ(WithSynopsis(20, 80), std::string(20, ' ') + "[--with oxygen,dew-point,co2,activity,soot-limit,\n" +
                                        std::string(28, ' ') + "cross-check]\n");
    EXPECT_EQ(WithSynopsis(0, 200), "[--with oxygen,dew-point,co2,activity,soot-limit,cross-check]\n");
    for (std::size_t width : {30U, 40U, 60U}) {
        std::istringstream lines(WithSynopsis(4, width));
        std::string line;
        while (std::getline(lines, line)) EXPECT_LE(line.size(), width) << line;
    }
}

} // namespace
} // namespace kilnwise::cli
