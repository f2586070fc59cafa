// What kilnwise-calc reports for a parsed request, in-process: the result
// line, the failure line naming the input or the arithmetic error, and the
// exit status.

#include "support/number_formats.h"
#include "cli/commands/calculate.h"
#include "command_report.h"
#include "cli/shell/command_table.h"

#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
        {With([](auto& r) { r.probeVoltage = "-1000000"; r.format = ResultFormat::Hex; }), "0x0p+0\n"},
    };
    for (const Case& c : cases) {
        const Report report = Calculate(c.request);
        EXPECT_EQ(report.status, ExitSuccess) << c.out;
        EXPECT_EQ(report.out, c.out);
        EXPECT_EQ(report.err, "") << c.out;
    }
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
        // Arithmetic failures say which condition was met.
        {With([](auto& r) { r.coPressure = "0"; }), "kilnwise-calc: co: 0 gives a division by zero\n"},
        {With([](auto& r) { r.temperature = "-273.15"; }), "kilnwise-calc: temp: -273.15 gives a division by zero\n"},
        {With([](auto& r) { r.temperature = "-273.15"; r.probeVoltage = "820.7"; }),
         "kilnwise-calc: temp: -273.15 gives an invalid operation\n"},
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
    EXPECT_EQ(Calculate(With([](auto& r) { r.coPressure = "20"; r.coUnitGiven = true; })).status, ExitSuccess);
    for (const char* fraction : {"1", "0.2", "-5"}) {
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
