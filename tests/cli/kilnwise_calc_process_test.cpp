// The kilnwise-calc program as a user runs it: what only a process shows.
// Which stream each text reaches, the exit status, the user's locale, and
// writes that fail. What the texts say is checked in-process.

#include "support/child_process.h"
#include "support/compiled_locale.h"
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

// What the program prints reaches stdout, a failure stderr, each with its
// exit status; the texts for every form of the arguments are checked
// in-process (calculation_command_test, setpoint_test, table_command_test).
TEST(KilnwiseCalcProcess, PrintsResultsOnStdout) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{}, "0.455311757025905\n"},
        {{"--alloy=CHROMIUM"}, "0.463209342628062\n"},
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
        {{"--co", "0"},
         "kilnwise-calc: co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere\n"},
        // A controller's fault code, in another unit: refused, as check refuses it.
        {{"--temp=-500F"},
         "kilnwise-calc: temp: -500 °F (-295.555555555556 degrees C) is at or below absolute zero (-273.15 degrees C): "
         "no temperature (a controller's fault code?)\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, PointLocale);
        EXPECT_EQ(outcome.status, 1) << Join(c.arguments);
        EXPECT_EQ(outcome.out, "") << Join(c.arguments);
        EXPECT_EQ(outcome.err, c.err) << Join(c.arguments);
    }
}

TEST(KilnwiseCalcProcess, UsageErrorsPrintUsageWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {{"--bogus"}, {"1049"}};
    for (const auto& arguments : cases) {
        const Outcome outcome = RunProgram(arguments, PointLocale);
        EXPECT_EQ(outcome.status, 2) << Join(arguments);
        EXPECT_EQ(outcome.out, "") << Join(arguments);
        EXPECT_TRUE(outcome.err.starts_with("kilnwise-calc: ")) << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: kilnwise-calc"), std::string::npos) << outcome.err;
    }
}

// The locale is compiled into a scratch folder; skipped where localedef
// or its sources are missing.
TEST(KilnwiseCalcProcess, DecimalCommaLocale) {
    const ScratchFolder locales(ScratchPrefix);
    ASSERT_FALSE(locales.Path().empty());
    if (!kilnwise::testing::CompileCommaLocale(locales.Path())) {
        GTEST_SKIP() << "no de_DE locale could be compiled (localedef and locale sources needed)";
    }
    const std::vector<std::string> environment = {"LOCPATH=" + locales.Path().string(),
                                                  std::string("LC_ALL=") + kilnwise::testing::CommaLocaleName};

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

// A US export, ','-separated with '.' decimals, under the user's decimal
// comma: every row is read with '.', and the notice on stderr says why.
TEST(KilnwiseCalcProcess, CommaSeparatedLogUnderADecimalCommaLocale) {
    const ScratchFolder scratch(ScratchPrefix);
    ASSERT_FALSE(scratch.Path().empty());
    if (!kilnwise::testing::CompileCommaLocale(scratch.Path())) {
        GTEST_SKIP() << "no de_DE locale could be compiled (localedef and locale sources needed)";
    }
    const fs::path log = scratch.Path() / "us-export.csv";
    std::ofstream(log) << "Time,Probe (mV),Temp (°C),CO (atm)\n08:00,1049,800,.315\n08:01,1049.0,800.0,0.315\n";
    const Outcome run = RunProgram({"batch", log.string()}, {"LOCPATH=" + scratch.Path().string(),
                                                             std::string("LC_ALL=") + kilnwise::testing::CommaLocaleName});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Time,Probe (mV),Temp (°C),CO (atm),carbon_potential,warning,error\n"
                       "08:00,1049,800,.315,0.455311757025905,,\n08:01,1049.0,800.0,0.315,0.455311757025905,,\n");
    EXPECT_NE(run.err.find("decimal mark: '.' for this log, as ',' separates its fields"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("--decimal ,"), std::string::npos) << run.err;
}

// A command named first runs that command, and its status is the
// program's exit status.
TEST(KilnwiseCalcProcess, SetpointAndTableCommands) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string errStart;
    };
    const std::vector<Case> cases = {
        {{"setpoint", "--target", "0.455311757025905"}, 0, "1049\n", ""},
        {{"setpoint", "--target", "4"}, 1, "", "kilnwise-calc: no probe voltage gives a carbon potential of 4: "},
        {{"setpoint"}, 2, "", "kilnwise-calc: option '--target' is required"},
        {{"table", "--probe", "1049", "--csv"}, 0, "probe_mV,800\n1049,0.455311757025905\n", ""},
        {{"table", "--probe", "1049", "--temp", "-273.15:800:1073.15", "--csv"}, 3,
         "probe_mV,-273.15,800\n1049,,0.455311757025905\n",
         "kilnwise-calc: 1 of 2 cells failed; first: probe 1049, temp -273.15: temp: -273.15 degrees C is at or below absolute zero"},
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

} // namespace
