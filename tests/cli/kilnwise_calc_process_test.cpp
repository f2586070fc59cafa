// The kilnwise-calc program as a user runs it: what reaches stdout and
// stderr, and the exit status.

#include "support/child_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using kilnwise::testing::ChildStdout;
using kilnwise::testing::ScratchFolder;

using Outcome = kilnwise::testing::ChildOutcome;
using kilnwise::testing::ReadWholeFile;

std::string Join(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& a : arguments) joined.append(" [").append(a).append("]");
    return joined;
}

constexpr const char* ScratchPrefix = "kilnwise-calc-test";

// Runs the program with the given arguments and environment (NAME=value
// entries; the test's own environment when empty), capturing both streams
// through files so that no pipe can fill up.
Outcome RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                   ChildStdout target = ChildStdout::File) {
    const ScratchFolder scratch(ScratchPrefix);
    if (scratch.Path().empty()) return {};
    std::vector<std::string> argv = {KILNWISE_CALC_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return kilnwise::testing::RunChildCapturing(argv, environment, scratch.Path(), std::nullopt, target);
}

// A locale environment with "." as the decimal symbol, whatever the
// machine running the tests is set to.
const std::vector<std::string> PointLocale = {"LC_ALL=C"};

TEST(KilnwiseCalcProcess, PrintsResultsOnStdout) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{}, "0.455311757025905\n"},
        {{"--alloy", "(None)"}, "0.455311757025905\n"},
        {{"--alloy", "silicon"}, "0.443630152012705\n"},
        {{"--alloy", "Manganese"}, "0.453128760452497\n"},
        {{"--alloy=CHROMIUM"}, "0.463209342628062\n"},
        {{"--alloy", "nickel"}, "0.453483338679628\n"},
        {{"--alloy", "Molybdenum"}, "0.456909897687233\n"},
        {{"--alloy", "aluminium"}, "0.45730360932143\n"},
        {{"--alloy", "copper"}, "0.456288006087554\n"},
        {{"--alloy", "Vanadium"}, "0.468832729389533\n"},
        {{"--alloy", "0"}, "0.455311757025905\n"},
        {{"--alloy", "1"}, "0.443630152012705\n"},
        {{"--alloy", "2"}, "0.453128760452497\n"},
        {{"--alloy", "3"}, "0.463209342628062\n"},
        {{"--alloy", "4"}, "0.453483338679628\n"},
        {{"--alloy", "5"}, "0.456909897687233\n"},
        {{"--alloy", "6"}, "0.45730360932143\n"},
        {{"--alloy", "7"}, "0.456288006087554\n"},
        {{"--alloy=8"}, "0.468832729389533\n"},
        {{"--alloy", "3", "--percent", "1.0"}, "0.511328326163295\n"},
        {{"--probe", "-50000", "--percent", "0"}, "3.1141585299059E-481\n"},
        {{"--co=-0.315"}, "-0.599207424320349\n"},
        {{"--format", "hex"}, "0xe.91e9f63d235265fp-5\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, PointLocale);
        EXPECT_EQ(outcome.status, 0) << Join(c.arguments);
        EXPECT_EQ(outcome.out, c.out) << Join(c.arguments);
        EXPECT_EQ(outcome.err, "") << Join(c.arguments);
    }
}

TEST(KilnwiseCalcProcess, FailuresGoToStderrWithStatusOne) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--probe", "10x4"}, "kilnwise-calc: probe: '10x4' is not a valid floating point value\n"},
        {{"--percent", "abc"}, "kilnwise-calc: percent: 'abc' is not a valid floating point value\n"},
        {{"--co", "0"}, "kilnwise-calc: co: 0 gives a division by zero\n"},
        {{"--temp", "-273.15"}, "kilnwise-calc: temp: -273.15 gives a division by zero\n"},
        {{"--probe=1000000"}, "kilnwise-calc: probe 1000000 at temp 800 gives an overflow of e^x\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, PointLocale);
        EXPECT_EQ(outcome.status, 1) << Join(c.arguments);
        EXPECT_EQ(outcome.out, "") << Join(c.arguments);
        EXPECT_EQ(outcome.err, c.err) << Join(c.arguments);
    }
}

TEST(KilnwiseCalcProcess, UsageErrorsPrintUsageWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--probe"}, {"--alloy", "Iron"}, {"--alloy", "9"}, {"--format", "oct"}, {"1049"},
    };
    for (const auto& arguments : cases) {
        const Outcome outcome = RunProgram(arguments, PointLocale);
        EXPECT_EQ(outcome.status, 2) << Join(arguments);
        EXPECT_EQ(outcome.out, "") << Join(arguments);
        EXPECT_TRUE(outcome.err.starts_with("kilnwise-calc: ")) << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: kilnwise-calc"), std::string::npos) << outcome.err;
    }
}

TEST(KilnwiseCalcProcess, HelpAndVersion) {
    const Outcome version = RunProgram({"--version"}, PointLocale);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kilnwise-calc 1.1.2.5\n");
    EXPECT_EQ(version.err, "");

    const Outcome help = RunProgram({"--help"}, PointLocale);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: kilnwise-calc")) << help.out;
    for (const char* flag : {"--alloy", "--percent", "--probe", "--temp", "--co", "--format", "--version"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(help.err, "");
}

// Builds a locale whose decimal symbol is a comma into a scratch folder
// (glibc reads compiled locales from LOCPATH), so the test needs no locale
// installed on the machine; skipped where localedef or its sources are
// missing.
TEST(KilnwiseCalcProcess, DecimalCommaLocale) {
    const ScratchFolder locales(ScratchPrefix);
    ASSERT_FALSE(locales.Path().empty());
    const fs::path compiled = locales.Path() / "de_DE.UTF-8";
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + compiled.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(compiled / "LC_NUMERIC")) {
        GTEST_SKIP() << "no de_DE locale could be compiled (localedef and locale sources needed)";
    }
    const std::vector<std::string> environment = {"LOCPATH=" + locales.Path().string(), "LC_ALL=de_DE.UTF-8"};

    const Outcome comma = RunProgram({"--percent", "0,15", "--co", ",315"}, environment);
    EXPECT_EQ(comma.status, 0);
    EXPECT_EQ(comma.out, "0,455311757025905\n");

    // The start-up values the user did not type are written in the user's
    // symbol: every command gives its result with no optional flag.
    const std::vector<std::pair<std::vector<std::string>, std::string>> defaults = {
        {{}, "0,455311757025905\n"},
        {{"--probe", "1130", "--temp", "925", "--co", "0,2"}, "0,755877855164664\n"},
        {{"setpoint", "--target", "0,455311757025905"}, "1049\n"},
        {{"calibrate", "--measured", "0,455311757025905", "--probe", "1049", "--temp", "800"}, "0,315\n"},
        {{"oxygen", "--probe", "1049", "--temp", "800"}, "4,12789660912887E-21\n"},
        {{"table", "--probe", "1049", "--csv"}, "probe_mV;800\n1049;0,455311757025905\n"},
    };
    for (const auto& [arguments, out] : defaults) {
        const Outcome outcome = RunProgram(arguments, environment);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, out);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(KilnwiseCalcProcess, SetpointAndTableCommands) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string errStart;
    };
    const std::vector<Case> cases = {
        {{"setpoint", "--target", "0.455311757025905"}, 0, "1049\n", ""},
        {{"setpoint", "--target=0.443630152012705", "--alloy=silicon"}, 0, "1049\n", ""},
        {{"setpoint", "--target", "4"}, 1, "", "kilnwise-calc: no probe voltage gives a carbon potential of 4: "},
        {{"setpoint", "--target", "0,5"}, 1, "", "kilnwise-calc: target: '0,5'"},
        {{"setpoint"}, 2, "", "kilnwise-calc: option '--target' is required"},
        {{"table", "--probe", "1049", "--csv"}, 0, "probe_mV,800\n1049,0.455311757025905\n", ""},
        {{"table", "--probe", "1049", "--temp", "-273.15:800:1073.15", "--csv"}, 3,
         "probe_mV,-273.15,800\n1049,,0.455311757025905\n",
         "kilnwise-calc: 1 of 2 cells failed; first: probe 1049, temp -273.15: temp: -273.15 gives a division by zero\n"},
        {{"table", "--probe", "1:100001:1"}, 2, "", "kilnwise-calc: the table would have 100001 x 1"},
        {{"table", "--probe", "1049", "--svg", "/nonexistent-folder/chart.svg"}, 1, "",
         "kilnwise-calc: cannot write the chart to '/nonexistent-folder/chart.svg'"},
        {{"table", "--probe", "1049:1000:1"}, 2, "", "kilnwise-calc: option '--probe': the step 1 leads away"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, PointLocale);
        EXPECT_EQ(outcome.status, c.status) << Join(c.arguments);
        EXPECT_EQ(outcome.out, c.out) << Join(c.arguments);
        EXPECT_TRUE(outcome.err.starts_with(c.errStart)) << Join(c.arguments) << outcome.err;
        EXPECT_EQ(outcome.err.empty(), c.errStart.empty()) << Join(c.arguments) << outcome.err;
    }
}

// Output that does not reach its file is a failure of every command:
// standard output on a full device or closed.
TEST(KilnwiseCalcProcess, AFailedWriteFailsEveryCommand) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const ScratchFolder scratch(ScratchPrefix);
    ASSERT_FALSE(scratch.Path().empty());
    const std::string log = (scratch.Path() / "log.csv").string();
    std::ofstream(log) << "probe,temp\n1049,800\n1100,900\n";
    const std::vector<std::vector<std::string>> commands = {
        {},
        {"--help"},
        {"--version"},
        {"setpoint", "--target", "0.8"},
        {"setpoint", "--help"},
        {"table", "--probe", "1000:1100:10"},
        {"table", "--probe", "1000:1100:10", "--csv"},
        {"table", "--probe", "1000:1100:10", "--svg", "-"},
        {"batch", log, "--co", "0.2", "--alloy", "0"},
        {"batch", "--help"},
    };
    for (const auto& arguments : commands) {
        for (const ChildStdout target : {ChildStdout::Full, ChildStdout::Closed}) {
            const Outcome outcome = RunProgram(arguments, PointLocale, target);
            EXPECT_EQ(outcome.status, 1) << Join(arguments);
            const std::string reason = target == ChildStdout::Full ? "No space left on device" : "Bad file descriptor";
            EXPECT_NE(outcome.err.find("kilnwise-calc: write error: " + reason + "\n"), std::string::npos)
                << Join(arguments) << outcome.err;
        }
    }
}

// A reader that stops early (head) ends the program quietly.
TEST(KilnwiseCalcProcess, AClosedPipeEndsQuietly) {
    const ScratchFolder scratch(ScratchPrefix);
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path err = scratch.Path() / "err";
    const std::string command = "LC_ALL=C '" + std::string(KILNWISE_CALC_PATH) +
                                "' table --probe 0:10000:1 --temp 700:1000:50 2>'" + err.string() +
                                "' | head -1 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(err), "");
}

// A chart that cannot be written whole leaves no file behind, and an
// earlier chart of that name untouched.
TEST(KilnwiseCalcProcess, AFailedChartLeavesNoFile) {
    const ScratchFolder scratch(ScratchPrefix);
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path chart = scratch.Path() / "chart.svg";
    std::ofstream(chart) << "earlier";
    // A directory where the temporary file would go cannot take it.
    const fs::path blocked = scratch.Path() / "blocked";
    fs::create_directory(blocked);
    const Outcome intoMissing = RunProgram({"table", "--probe", "1000:1100:50", "--svg", (blocked / "x" / "c.svg").string()},
                                           PointLocale);
    EXPECT_EQ(intoMissing.status, 1);
    EXPECT_TRUE(fs::is_empty(blocked));
    const Outcome written = RunProgram({"table", "--probe", "1000:1100:50", "--svg", chart.string()}, PointLocale);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(ReadWholeFile(chart).starts_with("<?xml")) << ReadWholeFile(chart).substr(0, 40);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.Path())) ++entries;
    EXPECT_EQ(entries, 2u);  // the chart and the folder, no temporary file
}

// The chart parses as XML, checked by xmllint where it is installed.
TEST(KilnwiseCalcProcess, ChartIsWellFormedXml) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    const ScratchFolder scratch(ScratchPrefix);
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path chart = scratch.Path() / "chart.svg";
    const Outcome outcome = RunProgram({"table", "--probe", "1000:1200:10", "--temp", "780:1000:20", "--co", "0.2",
                                        "--alloy", "Chromium", "--percent", "1", "--svg", chart.string()},
                                       PointLocale);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(std::system(("xmllint --noout '" + chart.string() + "'").c_str()), 0);
}

TEST(KilnwiseCalcProcess, HelpShowsEveryCommandWithAnExample) {
    const Outcome help = RunProgram({"--help"}, PointLocale);
    EXPECT_EQ(help.status, 0);
    for (const char* usage : {"kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [--separator C]", "kilnwise-calc setpoint --target CP",
                              "kilnwise-calc table --probe RANGE"}) {
        EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
    }
    for (const char* example : {"Example: kilnwise-calc --probe", "Example: kilnwise-calc batch ",
                                "Example: kilnwise-calc setpoint ", "Example: kilnwise-calc table "}) {
        EXPECT_NE(help.out.find(example), std::string::npos) << example;
    }
    std::vector<std::string> texts = {help.out};
    for (const char* command : {"setpoint", "table"}) {
        const Outcome own = RunProgram({command, "--help"}, PointLocale);
        EXPECT_EQ(own.status, 0) << command;
        EXPECT_TRUE(own.out.starts_with(std::string("Usage: kilnwise-calc ") + command)) << own.out;
        EXPECT_NE(own.out.find(std::string("Example: kilnwise-calc ") + command), std::string::npos) << own.out;
        texts.push_back(own.out);
        texts.push_back(RunProgram({command, "--bogus"}, PointLocale).err);
    }
    // Every line fits an 80-column terminal.
    for (const std::string& text : texts) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
}

} // namespace
