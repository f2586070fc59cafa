// kilnwise-calc check in-process, batch's gas columns and setpoint's soot
// warning: check prints the engine's figures for the probe's atmosphere and
// for each reading, its exit status tells agreement from disagreement from
// failure, every default it takes is named, every refused input is named;
// every gas field batch adds is check's figure for that row.

#include "atmosphere/gas/probe_atmosphere.h"
#include "atmosphere/log/added_columns.h"
#include "atmosphere/log/log_pipeline.h"
#include "cli/commands/check.h"
#include "cli/commands/setpoint.h"
#include "cli/commands/table.h"
#include "calc/number_text.h"

#include "support/memory_streams.h"
#include "command_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kilnwise::atmosphere::ApplyGasField;
using kilnwise::atmosphere::Input;
using kilnwise::atmosphere::BatchOptions;
using kilnwise::atmosphere::BatchOutcome;
using kilnwise::atmosphere::LogStatus;

using kilnwise::NumberFormat;
using kilnwise::NumberToText;
using kilnwise::Point;
using namespace kilnwise::cli;
using namespace kilnwise::cli::test_support;
namespace gas = kilnwise::gas;

Report Check(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    return Run(RunCheckCommand, arguments, format);
}

// check --csv as quantity -> value.
std::map<std::string, std::string> CheckFigures(std::vector<std::string_view> arguments, NumberFormat format = Point) {
    arguments.push_back("--csv");
    const Report report = Check(arguments, format);
    const char separator = format.decimalSymbol == ',' ? ';' : ',';
    std::map<std::string, std::string> figures;
    std::size_t start = report.out.find('\n') + 1;  // after the header
    while (start < report.out.size()) {
        const std::size_t end = report.out.find('\n', start);
        const std::string line = report.out.substr(start, end - start);
        const std::size_t first = line.find(separator), second = line.find(separator, first + 1);
        figures[line.substr(0, first)] = line.substr(first + 1, second - first - 1);
        start = end + 1;
    }
    return figures;
}

// The probe's atmosphere at 925 degrees C, CO 0.20, H2 0.40, no alloy.
gas::ProbeAtmosphere AtmosphereAt(long double millivolts) {
    return gas::AtmosphereOfProbe(millivolts, gas::Celsius(925), {0.20L, 0.40L}, {}).value;
}

std::string Text(long double value) { return NumberToText(value, Point); }

// The worked example's figures are the engine's, in both forms.
TEST(CheckCommandTest, PrintsTheEnginesFiguresForTheProbe) {
    const std::vector<std::string_view> arguments = {"--probe", "1130", "--temp", "925", "--co", "0.20", "--h2", "0.40"};
    const gas::ProbeAtmosphere atmosphere = AtmosphereAt(1130);
    const gas::SootLimit limit = gas::SootLimitOf(gas::Celsius(925), 0.20L, {}).value;
    auto figures = CheckFigures(arguments);
    EXPECT_EQ(figures["carbon_potential"], Text(atmosphere.carbonPotential));
    EXPECT_EQ(figures["oxygen_partial_pressure"], Text(atmosphere.oxygenPressure));
    EXPECT_EQ(figures["carbon_activity"], Text(atmosphere.carbonActivity));
    EXPECT_EQ(figures["dew_point"], Text(atmosphere.dewPoint.value.value));
    EXPECT_EQ(figures["co2"], Text(atmosphere.carbonDioxide * 100));
    EXPECT_EQ(figures["soot_limit_probe"], Text(limit.probeMillivolts));
    EXPECT_EQ(figures["soot_limit_carbon_potential"], Text(limit.carbonPotential));
    EXPECT_EQ(figures["soot"], "clear");

    const Report aligned = Check(arguments);
    EXPECT_EQ(aligned.status, ExitSuccess);
    EXPECT_EQ(aligned.err, "");
    EXPECT_NE(aligned.out.find(Text(atmosphere.carbonPotential) + " %C\n"), std::string::npos) << aligned.out;
    EXPECT_NE(aligned.out.find(Text(limit.probeMillivolts) + " mV\n"), std::string::npos) << aligned.out;
}

// Readings taken from the probe's own atmosphere agree; readings of another
// voltage's atmosphere do not, and say which band; readings that agree with
// each other but not with the probe point at the probe.
TEST(CheckCommandTest, VerdictsAndExitStatus) {
    const gas::ProbeAtmosphere own = AtmosphereAt(1130), near = AtmosphereAt(1135), far = AtmosphereAt(1145);
    struct Case {
        std::string dewPoint, co2;  // empty: not given
        int status;
        std::vector<std::string> outParts;
    };
    const std::vector<Case> cases = {
        {"", "", ExitSuccess, {}},
        {Text(own.dewPoint.value.value), Text(own.carbonDioxide * 100), ExitSuccess,
         {"verdict", "agrees (within 0.05 %C)"}},
        {Text(near.dewPoint.value.value), "", ExitReadingDisagrees, {"look-closer (0.05 to 0.10 %C apart)"}},
        {"", Text(far.carbonDioxide * 100), ExitReadingDisagrees, {"disagrees (beyond 0.10 %C)"}},
        {Text(far.dewPoint.value.value), Text(far.carbonDioxide * 100), ExitReadingDisagrees,
         {"suspect the probe (burn-off, impedance test, reference air)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> arguments = {"--probe", "1130", "--temp", "925", "--co", "0.20", "--h2", "0.40"};
        if (!c.dewPoint.empty()) arguments.insert(arguments.end(), {"--dew-point", c.dewPoint});
        if (!c.co2.empty()) arguments.insert(arguments.end(), {"--co2", c.co2});
        const Report report = Check(arguments);
        EXPECT_EQ(report.status, c.status) << Describe(arguments) << "\n" << report.out;
        for (const std::string& part : c.outParts) {
            EXPECT_NE(report.out.find(part), std::string::npos) << Describe(arguments) << "\n" << report.out;
        }
    }
}

TEST(CheckCommandTest, SootingAndASmallMargin) {
    const gas::SootLimit limit = gas::SootLimitOf(gas::Celsius(925), 0.20L, {}).value;
    const std::string above = Text(limit.probeMillivolts + 1), near = Text(limit.probeMillivolts - 2);
    for (const auto& [probe, part] : {std::pair{above, std::string("the furnace soots")},
                                      std::pair{near, std::string("the margin to sooting is small")}}) {
        const Report report = Check({"--probe", probe, "--temp", "925", "--co", "0.20", "--h2", "0.40"});
        EXPECT_EQ(report.status, ExitSuccess) << probe;
        EXPECT_NE(report.out.find(part), std::string::npos) << probe << "\n" << report.out;
    }
}

TEST(CheckCommandTest, DefaultsAreNamedAndRefusedInputsNamed) {
    struct Case {
        std::vector<std::string_view> arguments;
        int status;
        std::vector<std::string> errParts;  // none: stderr is empty
    };
    const std::vector<Case> cases = {
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "0.4"}, ExitSuccess, {}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2"}, ExitSuccess, {"h2: not given, 0.4 "}},
        {{"--probe", "1130", "--temp", "925", "--h2", "0.4"}, ExitSuccess, {"co: not given, .315 "}},
        {{"--probe", "1130", "--temp", "925"}, ExitSuccess, {"co: not given", "h2: not given"}},
        // Beyond the range the equilibria were fitted over.
        {{"--probe", "1049", "--temp", "700", "--co", "0.2", "--h2", "0.4"}, ExitSuccess,
         {"temp: 700 degrees C lies outside 726.85 to 1026.85 degrees C"}},
        // A temperature in another unit is named in it, its figure as a person writes it.
        {{"--probe", "1130", "--temp", "17000F", "--co", "0.2", "--h2", "0.4"}, ExitOutsideModel,
         {"temp: 17000 °F (9426.66666666667 degrees C) lies outside 726.85 to 1026.85 degrees C",
          "warning: temp: 17000 °F (9426.66666666667 degrees C) lies outside 700 to 1100 degrees C"}},
        // Beyond where the probe and the model hold: computed, and marked.
        {{"--probe", "1130", "--temp", "650", "--co", "0.2", "--h2", "0.4"}, ExitOutsideModel,
         {"warning: temp: 650 degrees C lies outside 700 to 1100 degrees C"}},
        {{"--probe", "1130", "--temp=-500F", "--co", "0.2", "--h2", "0.4"}, ExitFailure,
         {"temp: -500 °F (-295.555555555556 degrees C) is at or below absolute zero"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "0"}, ExitFailure, {"h2: 0 is not above 0"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "-0.4"}, ExitFailure, {"h2: -0.4 is not above 0"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0", "--h2", "0.4"}, ExitFailure, {"co: 0 atm is not above 0"}},
        {{"--probe", "1130", "--temp", "925", "--co", "-0.2", "--h2", "0.4"}, ExitFailure, {"co: -0.2 atm is not above 0"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "0.4", "--co2", "0"}, ExitFailure,
         {"co2: '0' is not above 0 %"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "0.4", "--co2", "-0.1"}, ExitFailure,
         {"co2: '-0.1' is not above 0 %"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "0.4", "--dew-point", "dry"}, ExitFailure,
         {"dew-point: 'dry' is not a valid floating point value"}},
        {{"--probe", "1130", "--temp", "925", "--co", "0.2", "--h2", "0.4", "--dew-point", "-50"}, ExitFailure,
         {"dew-point: -50 is below -45"}},
        {{"--temp", "925"}, ExitUsageError, {"option '--probe' is required"}},
        {{"--probe", "1130"}, ExitUsageError, {"option '--temp' is required"}},
    };
    for (const Case& c : cases) {
        const Report report = Check(c.arguments);
        EXPECT_EQ(report.status, c.status) << Describe(c.arguments) << ": " << report.err;
        if (c.errParts.empty()) {
            EXPECT_EQ(report.err, "") << Describe(c.arguments);
        }
        for (const std::string& part : c.errParts) {
            EXPECT_NE(report.err.find(part), std::string::npos) << Describe(c.arguments) << ": " << report.err;
        }
        if (c.status != ExitSuccess && c.status != ExitOutsideModel) {
            EXPECT_EQ(report.out, "") << Describe(c.arguments);
        }
    }
}

// Every gas field of every row is check's figure for that row's inputs, in
// both decimal symbols; a reading left empty is no reading.
TEST(CheckCommandTest, BatchGasFieldsEqualCheck) {
    struct Row {
        std::string probe, temp, co, h2, dewPoint, co2;
    };
    const std::vector<Row> rows = {
        {"1130", "925", "0.20", "0.40", "-3.48", "0.172"}, {"1100", "900", "0.22", "0.35", "2.5", "0.4"},
        {"1160", "950", "0.18", "0.45", "-10", ""},        {"1049", "800", "0.315", "0.40", "", "0.9"},
        {"1180", "925", "0.20", "0.40", "-20", "0.05"},
    };
    for (const NumberFormat format : {Point, kilnwise::Comma}) {
        const char separator = format.decimalSymbol == ',' ? ';' : ',';
        auto local = [&](std::string text) {
            std::replace(text.begin(), text.end(), '.', format.decimalSymbol);
            return text;
        };
        std::string input = std::string("probe;temp;co;H2;Dew Point (degC);CO2 %\n");
        std::replace(input.begin(), input.end(), ';', separator);
        for (const Row& row : rows) {
            for (const std::string* field : {&row.probe, &row.temp, &row.co, &row.h2, &row.dewPoint, &row.co2}) {
                input += local(*field) + (field == &row.co2 ? '\n' : separator);
            }
        }
        kilnwise::testing::TextSource source(input, 61);
        kilnwise::testing::TextSink sink;
        BatchOptions options;
        options.columns.numberFormat = format;
        options.columns.percent.fallback = local("0.15");
        for (std::string_view name : {"dew-point", "co2", "activity", "soot-limit", "cross-check"}) {
            ApplyGasField(name, options.columns.gas);
        }
        options.workerThreads = 2;
        options.blockBytes = 64;
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        EXPECT_EQ(outcome.status, LogStatus::Complete) << outcome.notices;
        EXPECT_NE(outcome.notices.find("cross-check dew point: 4 rows"), std::string::npos) << outcome.notices;
        EXPECT_NE(outcome.notices.find("cross-check CO2: 4 rows"), std::string::npos) << outcome.notices;

        std::vector<std::string> lines;
        for (std::size_t start = 0; start < sink.text.size();) {
            const std::size_t end = sink.text.find('\n', start);
            lines.push_back(sink.text.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_EQ(lines.size(), rows.size() + 1);
        const std::vector<std::string> header = SplitFields(lines[0], separator);
        const std::vector<std::string> quantities = {
            "", "", "", "", "", "", "carbon_potential", "dew_point", "co2", "carbon_activity", "soot_limit_probe",
            "soot_limit_carbon_potential", "dew_point_measured_carbon_potential", "dew_point_measured_difference_carbon",
            "co2_measured_carbon_potential", "co2_measured_difference_carbon", "", ""};
        ASSERT_EQ(header.size(), quantities.size()) << lines[0];
        EXPECT_EQ(header[7], "dew_point (degC)");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const std::string probe = local(row.probe), temp = local(row.temp), co = local(row.co), h2 = local(row.h2),
                              dewPoint = local(row.dewPoint), co2 = local(row.co2);
            std::vector<std::string_view> arguments = {"--probe", probe, "--temp", temp, "--co", co, "--h2", h2};
            if (!row.dewPoint.empty()) arguments.insert(arguments.end(), {"--dew-point", dewPoint});
            if (!row.co2.empty()) arguments.insert(arguments.end(), {"--co2", co2});
            auto figures = CheckFigures(arguments, format);
            const std::vector<std::string> fields = SplitFields(lines[i + 1], separator);
            ASSERT_EQ(fields.size(), quantities.size()) << lines[i + 1];
            for (std::size_t f = 0; f < fields.size(); ++f) {
                if (quantities[f].empty()) continue;
                EXPECT_EQ(fields[f], figures[quantities[f]]) << header[f] << " of " << lines[i + 1];
            }
        }
    }
}

// A log in V, degrees F and percent gets the gas fields check gives for the
// same texts with those units, and states every unit, so nothing is
// assumed.
TEST(CheckCommandTest, BatchGasFieldsOfALogInOtherUnitsEqualCheckInThem) {
    struct Row {
        std::string probe, temp, co, dewPoint, co2;
    };
    const std::vector<Row> rows = {{"1.13", "1697", "20", "-3.48", "0.172"}, {"1.1", "1652", "22", "2.5", "0.4"}};
    std::string input = "Probe (V),Dew Point (\u00B0C),Temp (\u00B0F),CO (%),CO2 (%)\n";
    for (const Row& row : rows) input += row.probe + "," + row.dewPoint + "," + row.temp + "," + row.co + "," + row.co2 + "\n";
    kilnwise::testing::TextSource source(input, 64);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.columns.gas.h2 = "0.4";
    for (std::string_view name : {"dew-point", "co2", "activity", "soot-limit", "cross-check"}) {
        ApplyGasField(name, options.columns.gas);
    }
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    ASSERT_EQ(outcome.status, LogStatus::Complete) << outcome.notices;
    EXPECT_EQ(outcome.notices.find("assumed:"), std::string::npos) << outcome.notices;

    std::vector<std::string> lines;
    for (std::size_t start = 0; start < sink.text.size();) {
        const std::size_t end = sink.text.find('\n', start);
        lines.push_back(sink.text.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), rows.size() + 1);
    const std::vector<std::string> quantities = {
        "", "", "", "", "", "carbon_potential", "dew_point", "co2", "carbon_activity", "soot_limit_probe",
        "soot_limit_carbon_potential", "dew_point_measured_carbon_potential", "dew_point_measured_difference_carbon",
        "co2_measured_carbon_potential", "co2_measured_difference_carbon", "", ""};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string probe = row.probe + "V", temp = row.temp + "F", co = row.co + "%";
        auto figures = CheckFigures({"--probe", probe, "--temp", temp, "--co", co, "--h2", "0.4", "--dew-point",
                                     row.dewPoint, "--co2", row.co2});
        const std::vector<std::string> fields = SplitFields(lines[i + 1], ',');
        ASSERT_EQ(fields.size(), quantities.size()) << lines[i + 1];
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (quantities[f].empty()) continue;
            EXPECT_EQ(fields[f], figures[quantities[f]]) << quantities[f] << " of " << lines[i + 1];
        }
    }
}

// A dew point is a temperature like any: written with its unit, in --unit
// temp's, or in a header's, it gives the figures of the same temperature
// in degrees C. The output stays in degrees C unless a unit is chosen.
TEST(CheckCommandTest, TheDewPointIsReadInEveryTemperatureUnit) {
    const std::vector<std::string_view> conditions = {"--probe", "1130", "--temp", "925", "--co", "0.20", "--h2", "0.40"};
    auto with = [&](std::vector<std::string_view> more) {
        std::vector<std::string_view> arguments = conditions;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    const auto celsius = CheckFigures(with({"--dew-point", "-3.48"}));
    ASSERT_EQ(celsius.at("dew_point_measured"), "-3.48");
    for (std::string_view form : {"-3.48C", "25.736F", "25.736 \u00B0F", "269.67K"}) {
        EXPECT_EQ(CheckFigures(with({"--dew-point", form})), celsius) << form;
    }
    // --unit temp=F: the bare dew point is read, and both dew points are
    // written, in degrees F.
    const Report fahrenheit =
        Check({"--probe", "1130", "--temp", "1697", "--co", "0.20", "--h2", "0.40", "--dew-point", "25.736", "--unit",
               "temp=F", "--csv"});
    ASSERT_EQ(fahrenheit.status, 0) << fahrenheit.err;
    EXPECT_NE(fahrenheit.out.find("\ndew_point_measured,25.736,degF\n"), std::string::npos) << fahrenheit.out;
    EXPECT_NE(fahrenheit.out.find("\ndew_point_measured_carbon_potential," +
                                  celsius.at("dew_point_measured_carbon_potential") + ",%C\n"),
              std::string::npos)
        << fahrenheit.out;
    EXPECT_NE(fahrenheit.out.find("\ndew_point,"), std::string::npos);
    EXPECT_EQ(fahrenheit.out.find("degC"), std::string::npos) << fahrenheit.out;

    // A reading beyond the formula is named as written, with the figure the
    // limit is about.
    const Report beyond = Check(with({"--dew-point", "200F"}));
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.err.find("dew-point: 200F (93.3333333333333 degrees C) is above 60 degrees C"), std::string::npos)
        << beyond.err;

    const Report refused = Check(with({"--dew-point", "25.7R"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("'R' in '25.7R' is not a unit of dew-point"), std::string::npos) << refused.err;

    // batch: the dew point column in its header's unit, temp's --unit, or
    // mapped with --column dew-point; one that states none is read in
    // degrees C, and that is said.
    struct LogCase {
        const char* name;
        std::string log;
        std::function<void(BatchOptions&)> choose;
        bool celsiusAssumed = false;
    };
    const std::vector<LogCase> logs = {
        {"Dew point (\u00B0F)", "probe,temp (\u00B0C),co,h2,Dew point (\u00B0F)\n1130,925,0.20,0.40,25.736\n", {}},
        {"Taupunkt \u00B0F", "probe,temp (\u00B0C),co,h2,Taupunkt \u00B0F\n1130,925,0.20,0.40,25.736\n", {}},
        {"DP_K", "probe,temp (\u00B0C),co,h2,DP_K\n1130,925,0.20,0.40,269.67\n", {}},
        {"a bare dew point, --unit temp=F", "probe,temp (\u00B0C),co,h2,dew point\n1130,925,0.20,0.40,25.736\n",
         [](BatchOptions& o) { o.columns.temp.unit = kilnwise::atmosphere::Unit::Fahrenheit; }},
        {"--column dew-point=", "probe,temp (\u00B0C),co,h2,Analyser 1 (\u00B0F)\n1130,925,0.20,0.40,25.736\n",
         [](BatchOptions& o) { o.columns.gas.MappedOf(Input::DewPoint) = "Analyser 1 (\u00B0F)"; }},
        {"a bare dew point", "probe,temp (\u00B0C),co,h2,dew point\n1130,925,0.20,0.40,-3.48\n", {}, true},
    };
    for (const LogCase& c : logs) {
        SCOPED_TRACE(c.name);
        kilnwise::testing::TextSource source(c.log, 64);
        kilnwise::testing::TextSink sink;
        BatchOptions options;
        options.columns.gas.crossCheck = true;
        if (c.choose) c.choose(options);
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        ASSERT_EQ(outcome.status, LogStatus::Complete) << outcome.notices;
        EXPECT_EQ(outcome.notices.find("'dew point' in \u00B0C") != std::string::npos, c.celsiusAssumed)
            << outcome.notices;
        const std::string row = sink.text.substr(sink.text.find('\n') + 1);
        const std::vector<std::string> fields = SplitFields(row.substr(0, row.find('\n')), ',');
        ASSERT_GE(fields.size(), 8u) << sink.text;
        EXPECT_EQ(fields[6], celsius.at("dew_point_measured_carbon_potential")) << sink.text;
        EXPECT_EQ(fields[7], celsius.at("dew_point_measured_difference_carbon")) << sink.text;
    }
}

// An H2 column is read in the unit its header states; while a column names
// H2 among other inputs, no default H2 is taken for the dew point.
TEST(CheckCommandTest, BatchReadsH2InItsUnitAndTakesNoDefaultWhileAColumnNamesIt) {
    const auto figures = CheckFigures({"--probe", "1130", "--temp", "925", "--co", "0.20", "--h2", "0.35",
                                       "--dew-point", "-3.48"});
    kilnwise::testing::TextSource source("probe,temp,co,H2 %,dp\n1130,925,0.20,35,-3.48\n", 64);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.columns.gas.dewPoint = true;
    options.columns.gas.crossCheck = true;
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    ASSERT_EQ(outcome.status, LogStatus::Complete) << outcome.notices;
    const std::string row = sink.text.substr(sink.text.find('\n') + 1);
    const std::vector<std::string> fields = SplitFields(row.substr(0, row.find('\n')), ',');
    ASSERT_GE(fields.size(), 9u) << sink.text;
    EXPECT_EQ(fields[6], figures.at("dew_point")) << sink.text;
    EXPECT_EQ(fields[7], figures.at("dew_point_measured_carbon_potential")) << sink.text;
    EXPECT_EQ(outcome.notices.find("'H2 %' as a fraction"), std::string::npos) << outcome.notices;

    // A bare H2 header is read as a fraction of 1 atm, and that is said.
    kilnwise::testing::TextSource bare("probe,temp,co,H2,dp\n1130,925,0.20,0.35,-3.48\n", 64);
    kilnwise::testing::TextSink bareSink;
    const BatchOutcome bareOutcome = RunBatchPipeline(bare, bareSink, options);
    ASSERT_EQ(bareOutcome.status, LogStatus::Complete) << bareOutcome.notices;
    EXPECT_NE(bareOutcome.notices.find("'H2' as a fraction of 1 atm"), std::string::npos)
        << bareOutcome.notices;

    kilnwise::testing::TextSource unclear("probe,temp,CO/H2\n1130,925,x\n", 64);
    kilnwise::testing::TextSink nothing;
    BatchOptions refused;
    refused.columns.co.constant = "0.2";
    refused.columns.gas.dewPoint = true;
    const BatchOutcome refusal = RunBatchPipeline(unclear, nothing, refused);
    EXPECT_EQ(refusal.status, LogStatus::Failed);
    EXPECT_NE(refusal.notices.find("column 3 'CO/H2' names h2 among other inputs"), std::string::npos)
        << refusal.notices;
    EXPECT_NE(refusal.notices.find("--column h2=NAME, or give --h2"), std::string::npos) << refusal.notices;
    EXPECT_EQ(nothing.text, "");
}

// A CO2 column is read in percent however its header spells the percent
// (the one unit vocabulary, units/unit.h): each gives the figures of a bare
// CO2 column. A unit that is no percent is refused, never taken as one.
TEST(CheckCommandTest, BatchReadsCo2InAnySpellingOfPercent) {
    auto run = [](const std::string& header, std::string& rows) {
        const std::string log = "probe,temp,co," + header + "\n1130,925,0.20,0.35\n";
        kilnwise::testing::TextSource source(log, 64);
        kilnwise::testing::TextSink sink;
        BatchOptions options;
        options.columns.gas.crossCheck = true;
        options.columns.gas.h2 = "0.4";
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        rows = sink.text.substr(sink.text.find('\n') + 1);
        return outcome;
    };
    std::string bareRows;
    const BatchOutcome bare = run("CO2", bareRows);
    ASSERT_EQ(bare.status, LogStatus::Complete) << bare.notices;
    ASSERT_NE(bareRows.find(",0.35,"), std::string::npos) << bareRows;
    for (const char* header : {"CO2 (%)", "CO2 (vol%)", "CO2 (Vol.-%)", "CO2 (% v/v)", "CO2 (%vol)", "CO2 [percent]"}) {
        std::string rows;
        const BatchOutcome outcome = run(header, rows);
        EXPECT_EQ(outcome.status, LogStatus::Complete) << header << ": " << outcome.notices;
        EXPECT_EQ(rows, bareRows) << header;
    }
    for (const char* header : {"CO2 (ppm)", "CO2 (atm)", "CO2 (fraction)", "CO2 (wt%)"}) {
        std::string rows;
        const BatchOutcome outcome = run(header, rows);
        EXPECT_EQ(outcome.status, LogStatus::Failed) << header;
        EXPECT_NE(outcome.notices.find("is CO2, read in percent, not in"), std::string::npos) << outcome.notices;
    }
}

TEST(CheckCommandTest, BatchRefusesAGasColumnInAnotherUnit) {
    kilnwise::testing::TextSource source("probe,temp,CO2 (ppm)\n1130,925,1720\n", 64);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.columns.gas.crossCheck = true;
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    EXPECT_EQ(outcome.status, LogStatus::Failed);
    EXPECT_NE(outcome.notices.find("column 3 'CO2 (ppm)' is CO2, read in percent, not in 'ppm'"), std::string::npos)
        << outcome.notices;
}

// With no row that has both a carbon potential and a measured dew point,
// the summary says there was nothing to compare: a mean of "+0 %C" over no
// rows would read as perfect agreement.
TEST(CheckCommandTest, BatchCrossCheckWithNoRowToCompareSaysSo) {
    kilnwise::testing::TextSource source("probe,temp,co,dp\nbad,925,0.2,-5\n1150,925,0.2,\n", 64);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.columns.gas.crossCheck = true;
    options.columns.gas.h2 = "0.4";
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    EXPECT_NE(outcome.notices.find("cross-check dew point: no row to compare"), std::string::npos) << outcome.notices;
    EXPECT_EQ(outcome.notices.find("mean difference"), std::string::npos) << outcome.notices;
}

// A temperature beyond the equilibria's fitted range is said once for the
// log, naming the first row's.
TEST(CheckCommandTest, BatchSaysOnceWhereTheFitsAreExtrapolated) {
    kilnwise::testing::TextSource source("probe,temp,co,dp\n1049,900,0.2,-5\n1049,700,0.2,-5\n1049,650,0.2,-5\n", 64);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.columns.gas.crossCheck = true;
    options.columns.gas.h2 = "0.4";
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    EXPECT_EQ(outcome.status, LogStatus::Complete) << outcome.notices;
    EXPECT_NE(outcome.notices.find("temp: 700 degrees C lies outside"), std::string::npos) << outcome.notices;
    EXPECT_EQ(outcome.notices.find("where the gas equilibria"), outcome.notices.rfind("where the gas equilibria"))
        << outcome.notices;
    // 650 lies outside the model's range too: that row is marked.
    EXPECT_EQ(outcome.markedRows, 1U);
}

// A cell is marked exactly where its probe voltage reaches the soot limit
// of its temperature: '*' after the value in the text, its temperature in
// the soot column of the CSV asked for with --soot; the chart draws the
// limit with a legend entry.
TEST(CheckCommandTest, TableMarksTheCellsThatSoot) {
    const std::vector<std::string> temperatures = {"850", "900", "950"};
    const std::vector<std::string_view> arguments = {"--probe", "1120:1200:10", "--temp", "850:950:50", "--co", "0.2"};
    auto soots = [](const std::string& probe, const std::string& temperature) {
        const auto limit = gas::SootLimitOf(gas::Celsius(std::stold(temperature)), 0.2L, {});
        return std::stold(probe) >= limit.value.probeMillivolts;
    };

    const Report text = test_support::Run(RunTableCommand, arguments);
    std::istringstream lines(text.out);
    std::string line;
    std::getline(lines, line);  // caption
    std::getline(lines, line);  // temperatures
    bool anyMark = false;
    while (std::getline(lines, line) && !line.starts_with("* ")) {
        std::istringstream words(line);
        std::string probe, cell;
        words >> probe;
        for (const std::string& temperature : temperatures) {
            words >> cell;
            EXPECT_EQ(cell.ends_with("*"), soots(probe, temperature)) << probe << " mV, " << temperature << ": " << line;
            anyMark |= cell.ends_with("*");
        }
    }
    ASSERT_TRUE(anyMark) << text.out;
    EXPECT_EQ(line, "* at or above the soot limit (carbon activity against graphite 1 or more)");

    std::vector<std::string_view> csvArguments = arguments;
    csvArguments.insert(csvArguments.end(), {"--csv", "--soot"});
    const Report csv = test_support::Run(RunTableCommand, csvArguments);
    std::istringstream rows(csv.out);
    std::getline(rows, line);
    EXPECT_EQ(line, "probe_mV,850,900,950,soot");
    while (std::getline(rows, line)) {
        const std::vector<std::string> fields = SplitFields(line, ',');
        ASSERT_EQ(fields.size(), 5U) << line;
        std::string expected;
        for (const std::string& temperature : temperatures) {
            if (soots(fields[0], temperature)) expected += (expected.empty() ? "" : " ") + temperature;
        }
        EXPECT_EQ(fields[4], expected) << line;
    }

    std::vector<std::string_view> svgArguments = arguments;
    svgArguments.insert(svgArguments.end(), {"--svg", "-"});
    const Report svg = test_support::Run(RunTableCommand, svgArguments);
    EXPECT_NE(svg.out.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.out.find(">soot limit (aC = 1)</text>"), std::string::npos);
}

// The voltage is printed either way; a target the gas cannot hold is warned
// of with the limit.
TEST(CheckCommandTest, SetpointWarnsAboveTheSootLimit) {
    const gas::SootLimit limit = gas::SootLimitOf(gas::Celsius(925), 0.2L, {}).value;
    for (const long double target : {limit.carbonPotential - 0.01L, limit.carbonPotential + 0.01L}) {
        const std::string text = Text(target);
        const Report report = test_support::Run(RunSetpointCommand, {"--target", text, "--temp", "925", "--co", "0.2"});
        EXPECT_EQ(report.status, ExitSuccess) << text;
        EXPECT_FALSE(report.out.empty());
        const bool warned = report.err.find("lies above the soot limit at this temperature and CO (" +
                                            Text(limit.carbonPotential) + " %C") != std::string::npos;
        EXPECT_EQ(warned, target > limit.carbonPotential) << text << ": " << report.err;
    }
}

// Asked for in V, the voltage and the soot limit's voltage in the warning
// are both in V.
TEST(CheckCommandTest, SetpointWarnsInTheUnitAskedFor) {
    const gas::SootLimit limit = gas::SootLimitOf(gas::Celsius(925), 0.2L, {}).value;
    const std::string text = Text(limit.carbonPotential + 0.01L);
    const Report report =
        test_support::Run(RunSetpointCommand, {"--target", text, "--temp", "925", "--co", "0.2", "--unit", "probe=V"});
    EXPECT_EQ(report.status, ExitSuccess) << report.err;
    EXPECT_TRUE(report.out.ends_with(" V\n")) << report.out;
    EXPECT_NE(report.err.find("lies above the soot limit"), std::string::npos) << report.err;
    EXPECT_NE(report.err.find(" V): "), std::string::npos) << report.err;
    EXPECT_EQ(report.err.find(" mV"), std::string::npos) << report.err;
}

} // namespace
