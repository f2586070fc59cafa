// What kilnwise-calc reports for a parsed request, in-process: the result
// line, the failure line naming the input or the arithmetic error, and the
// exit status.

#include "support/number_formats.h"
#include "cli/commands/calculate.h"
#include "command_report.h"
#include "cli/commands/setpoint.h"
#include "cli/commands/table.h"
#include "cli/shell/command_table.h"

#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using namespace kilnwise::cli;
using namespace kilnwise::atmosphere;

struct Report {
    int status;
    std::string out;
    std::string err;
};

Report Calculate(const CalculationRequest& request) {
    std::ostringstream out, err;
    const int status = RunCalculation(request, out, err);
    return {status, out.str(), err.str()};
}

CalculationRequest With(auto change, NumberFormat format = Point) {
    CalculationRequest request;
    request.numberFormat = format;
    change(request);
    return request;
}

class RunCalculationTest : public testing::Test {
protected:
};

TEST_F(RunCalculationTest, PrintsTheResultLine) {
    struct Case {
        CalculationRequest request;
        std::string_view out;
    };
    const Case cases[] = {
        {{}, "0.455311757025905\n"},
        {With([](auto& r) { r.alloyIndex = 3; r.alloyPercent = "1.0"; }), "0.511328326163295\n"},
        {With([](auto& r) { r.probeVoltage = "1"; }), "7.16593131226783E-11\n"},
        // %La of the extended value: every one of the 64 significand bits.
        {With([](auto& r) { r.format = ResultFormat::Hex; }), "0xe.91e9f63d235265fp-5\n"},
        {With([](auto& r) { r.probeVoltage = "820.7"; r.format = ResultFormat::Hex; }), "0xf.126d236e6ada99dp-12\n"},
    };
    for (const Case& c : cases) {
        const Report report = Calculate(c.request);
        EXPECT_EQ(report.status, ExitSuccess) << c.out;
        EXPECT_EQ(report.out, c.out);
        EXPECT_EQ(report.err, "") << c.out;
    }
    // A voltage no probe reads is still computed, and marked.
    const Report marked = Calculate(With([](auto& r) { r.probeVoltage = "-1000000"; r.format = ResultFormat::Hex; }));
    EXPECT_EQ(marked.status, ExitOutsideModel);
    EXPECT_EQ(marked.out, "0x0p+0\n");
    EXPECT_EQ(marked.err, "kilnwise-calc: warning: probe: -1000000 mV lies outside 0 to 1400 mV where an oxygen "
                          "probe in a furnace atmosphere reads\n");
}

TEST_F(RunCalculationTest, NamesTheInputOrTheArithmeticThatFailed) {
    struct Case {
        CalculationRequest request;
        std::string_view err;
    };
    const Case cases[] = {
        {With([](auto& r) { r.alloyPercent = "abc"; }),
         "kilnwise-calc: percent: 'abc' is not a valid floating point value\n"},
        {With([](auto& r) { r.probeVoltage = "10x4"; }),
         "kilnwise-calc: probe: '10x4' is not a valid floating point value\n"},
        {With([](auto& r) { r.temperature = " 8 00 "; }),
         "kilnwise-calc: temp: ' 8 00 ' is not a valid floating point value\n"},
        {With([](auto& r) { r.coPressure = ""; }),
         "kilnwise-calc: co: '' is not a valid floating point value\n"},
        // Two bad texts: the one read first is named.
        {With([](auto& r) { r.temperature = "t"; r.probeVoltage = "e"; }),
         "kilnwise-calc: probe: 'e' is not a valid floating point value\n"},
        // The percentage is read even with no alloy chosen.
        {With([](auto& r) { r.alloyIndex = 0; r.alloyPercent = "1,5"; }),
         "kilnwise-calc: percent: '1,5' is not a valid floating point value\n"},
        // Overflowing texts fail to convert too.
        {With([](auto& r) { r.coPressure = "2E4932"; }),
         "kilnwise-calc: co: '2E4932' is not a valid floating point value\n"},
        // Readings outside physics are refused before the model divides by them.
        {With([](auto& r) { r.coPressure = "0"; }), "kilnwise-calc: co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere\n"},
        {With([](auto& r) { r.temperature = "-273.15"; }), "kilnwise-calc: temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no temperature (a controller's fault code?)\n"},
        {With([](auto& r) { r.temperature = "-273.15"; r.probeVoltage = "820.7"; }),
         "kilnwise-calc: temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no temperature (a controller's fault code?)\n"},
        // Arithmetic failures say which condition was met.
        {With([](auto& r) { r.probeVoltage = "1000000"; }),
         "kilnwise-calc: probe 1000000 at temp 800 gives an overflow of e^x\n"},
    };
    for (const Case& c : cases) {
        const Report report = Calculate(c.request);
        EXPECT_EQ(report.status, ExitFailure) << c.err;
        EXPECT_EQ(report.out, "") << c.err;
        EXPECT_EQ(report.err, c.err);
    }
}

// CO partial pressure without a unit is a fraction of 1 atm; a value above
// 1 is almost surely a percentage or ppm, and fails with the reading that
// makes sense. With its unit stated (atm too) it is taken as given.
TEST_F(RunCalculationTest, RefusesABareCoPressureAboveOne) {
    const Report percent = Calculate(With([](auto& r) { r.coPressure = "20"; }));
    EXPECT_EQ(percent.status, ExitFailure);
    EXPECT_EQ(percent.out, "");
    EXPECT_EQ(percent.err, "kilnwise-calc: co: 20 is above 1, but CO without a unit is a fraction of 1 atm: if it "
                           "is 20 %, that is 0.2; give the unit (20%, or 'CO (%)' in a log's header)\n");
    const Report ppm = Calculate(With([](auto& r) { r.coPressure = "200000"; }));
    EXPECT_EQ(ppm.err, "kilnwise-calc: co: 200000 is above 1, but CO without a unit is a fraction of 1 atm: if it "
                       "is 200000 ppm, that is 0.2; give the unit (200000ppm, or 'CO (ppm)' in a log's header)\n");
    // Taken as given, and marked: no furnace at atmospheric pressure holds it.
    EXPECT_EQ(Calculate(With([](auto& r) { r.coPressure = "20"; r.coUnitGiven = true; })).status, ExitOutsideModel);
    for (const char* fraction : {"1", "0.2"}) {
        EXPECT_EQ(Calculate(With([&](auto& r) { r.coPressure = fraction; })).err, "") << fraction;
    }
}

TEST_F(RunCalculationTest, ReadsAndWritesTheDecimalSymbol) {
    const Report comma = Calculate(With([](auto& r) { r.alloyPercent = "0,15"; r.coPressure = ",315"; }, Comma));
    EXPECT_EQ(comma.out, "0,455311757025905\n");
    // The start-up values the user did not type are written with the comma
    // too, so that they read as the user's symbol.
    const std::vector<std::string_view> none;
    const test_support::Report startUp = test_support::Run(RunCalculationCommand, none, Comma);
    EXPECT_EQ(startUp.status, ExitSuccess) << startUp.err;
    EXPECT_EQ(startUp.out, "0,455311757025905\n");
}


// The command line as typed, through the command's own parse, to what the
// program prints and the status it ends with.
test_support::Report Command(const std::vector<std::string_view>& arguments) {
    return test_support::Run(RunCalculationCommand, arguments);
}

TEST(CalculationCommand, PrintsTheResultForEveryFormOfTheArguments) {
    test_support::ExpectRuns(RunCalculationCommand, {
        {{}, ExitSuccess, "0.455311757025905\n", ""},
        {{"--alloy", "(None)"}, ExitSuccess, "0.455311757025905\n", ""},
        {{"--alloy", "silicon"}, ExitSuccess, "0.443630152012705\n", ""},
        {{"--alloy", "Manganese"}, ExitSuccess, "0.453128760452497\n", ""},
        {{"--alloy=CHROMIUM"}, ExitSuccess, "0.463209342628062\n", ""},
        {{"--alloy", "nickel"}, ExitSuccess, "0.453483338679628\n", ""},
        {{"--alloy", "Molybdenum"}, ExitSuccess, "0.456909897687233\n", ""},
        {{"--alloy", "aluminium"}, ExitSuccess, "0.45730360932143\n", ""},
        {{"--alloy", "copper"}, ExitSuccess, "0.456288006087554\n", ""},
        {{"--alloy", "Vanadium"}, ExitSuccess, "0.468832729389533\n", ""},
        {{"--alloy", "0"}, ExitSuccess, "0.455311757025905\n", ""},
        {{"--alloy", "1"}, ExitSuccess, "0.443630152012705\n", ""},
        {{"--alloy", "2"}, ExitSuccess, "0.453128760452497\n", ""},
        {{"--alloy", "3"}, ExitSuccess, "0.463209342628062\n", ""},
        {{"--alloy", "4"}, ExitSuccess, "0.453483338679628\n", ""},
        {{"--alloy", "5"}, ExitSuccess, "0.456909897687233\n", ""},
        {{"--alloy", "6"}, ExitSuccess, "0.45730360932143\n", ""},
        {{"--alloy", "7"}, ExitSuccess, "0.456288006087554\n", ""},
        {{"--alloy=8"}, ExitSuccess, "0.468832729389533\n", ""},
        {{"--alloy", "3", "--percent", "1.0"}, ExitSuccess, "0.511328326163295\n", ""},
        {{"--probe", "-50000", "--percent", "0"}, ExitOutsideModel, "3.1141585299059E-481\n",
         "kilnwise-calc: warning: probe: -50000 mV lies outside 0 to 1400 mV"},
        {{"--format", "hex"}, ExitSuccess, "0xe.91e9f63d235265fp-5\n", ""},
    });
}

TEST(CalculationCommand, FailuresGoToErrWithStatusOne) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--probe", "10x4"}, "kilnwise-calc: probe: '10x4' is not a valid floating point value\n"},
        {{"--percent", "abc"}, "kilnwise-calc: percent: 'abc' is not a valid floating point value\n"},
        {{"--co", "0"}, "kilnwise-calc: co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere\n"},
        {{"--co=-0.315"}, "kilnwise-calc: co: -0.315 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere\n"},
        {{"--temp", "-273.15"}, "kilnwise-calc: temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no temperature (a controller's fault code?)\n"},
        {{"--probe=1000000"}, "kilnwise-calc: probe 1000000 at temp 800 gives an overflow of e^x\n"},
    };
    for (const Case& c : cases) {
        const test_support::Report report = Command(c.arguments);
        EXPECT_EQ(report.status, ExitFailure) << test_support::Describe(c.arguments);
        EXPECT_EQ(report.out, "") << test_support::Describe(c.arguments);
        EXPECT_EQ(report.err, c.err) << test_support::Describe(c.arguments);
    }
}

TEST(CalculationCommand, UsageErrorsPrintUsageWithStatusTwo) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"}, {"--probe"}, {"--alloy", "Iron"}, {"--alloy", "9"}, {"--format", "oct"}, {"1049"},
    };
    for (const auto& arguments : cases) {
        const test_support::Report report = Command(arguments);
        EXPECT_EQ(report.status, ExitUsageError) << test_support::Describe(arguments);
        EXPECT_EQ(report.out, "") << test_support::Describe(arguments);
        EXPECT_TRUE(report.err.starts_with("kilnwise-calc: ")) << report.err;
        EXPECT_NE(report.err.find("Usage: kilnwise-calc"), std::string::npos) << report.err;
    }
}

TEST(CalculationCommand, HelpAndVersion) {
    const test_support::Report version = Command({"--version"});
    EXPECT_EQ(version.status, ExitSuccess);
    EXPECT_EQ(version.out, "kilnwise-calc 1.1.2.5\n");
    EXPECT_EQ(version.err, "");

    const test_support::Report help = Command({"--help"});
    EXPECT_EQ(help.status, ExitSuccess);
    EXPECT_TRUE(help.out.starts_with("Usage: kilnwise-calc")) << help.out;
    for (const char* flag : {"--alloy", "--percent", "--probe", "--temp", "--co", "--format", "--version"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(help.err, "");
}

TEST(CalculationCommand, HelpShowsEveryCommandWithAnExample) {
    const test_support::Report help = Command({"--help"});
    EXPECT_EQ(help.status, ExitSuccess);
    for (const char* usage : {"kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [--separator C]",
                              "kilnwise-calc setpoint --target CP", "kilnwise-calc table --probe RANGE"}) {
        EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
    }
    for (const char* example : {"Example: kilnwise-calc --probe", "Example: kilnwise-calc batch ",
                                "Example: kilnwise-calc setpoint ", "Example: kilnwise-calc table "}) {
        EXPECT_NE(help.out.find(example), std::string::npos) << example;
    }
    struct OwnCommand {
        std::string name;
        decltype(&RunSetpointCommand) run;
    };
    std::vector<std::string> texts = {help.out};
    for (const OwnCommand& command : {OwnCommand{"setpoint", &RunSetpointCommand}, OwnCommand{"table", &RunTableCommand}}) {
        const test_support::Report own = test_support::Run(command.run, {"--help"});
        EXPECT_EQ(own.status, ExitSuccess) << command.name;
        EXPECT_TRUE(own.out.starts_with("Usage: kilnwise-calc " + command.name)) << own.out;
        EXPECT_NE(own.out.find("Example: kilnwise-calc " + command.name), std::string::npos) << own.out;
        texts.push_back(own.out);
        texts.push_back(test_support::Run(command.run, {"--bogus"}).err);
    }
    // Every line fits an 80-column terminal.
    for (const std::string& text : texts) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
}

} // namespace

namespace kilnwise::cli {
namespace {

// The reminder after a usage error lists every command there is, so that it
// cannot fall behind the command table.
TEST(CalculationUsage, HintListsEveryCommandOfTheTable) {
    const std::string hint = CalculationUsageHint();
    const std::size_t line = hint.find("       kilnwise-calc ");
    ASSERT_NE(line, std::string::npos) << hint;
    const std::string commands = hint.substr(line + 21, hint.find(" ...", line) - line - 21);
    std::string expected;
    for (const Command& command : CommandTable()) {
        expected += (expected.empty() ? "" : "|") + std::string(command.name);
    }
    EXPECT_EQ(commands, expected);
    EXPECT_NE(expected.find("calibrate"), std::string::npos);
    EXPECT_NE(expected.find("oxygen"), std::string::npos);
}

} // namespace
} // namespace kilnwise::cli
