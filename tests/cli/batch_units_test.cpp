// Units in a furnace log's header and on the command line. Each log case
// is one header and one row; its expected carbon potential is the single
// calculation of the same row written in °C, mV and a fraction of 1 atm,
// typed as the converted text. Those texts were worked out by hand, not by
// the code under test: the exact value of the conversion (1700 °F is
// (1700 - 32) * 5 / 9 = 926 2/3 °C; 1200 K is 926.85 °C; 1.102 V is
// 1102 mV; 20 % and 200000 ppm are 0.2 of 1 atm; 20.265 kPa and
// 0.20265 bar are 0.2 atm) written to 19 significant digits, which for
// these rows prints the same 15 digits as the value the model is handed,
// the extended value nearest the exact conversion. Rows where the two part
// are judged against that nearest value itself (ConvertedRowsTakeTheNearest...).

#include "support/expected_result.h"
#include "support/memory_streams.h"
#include "command_report.h"
#include "support/number_formats.h"

#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/extended_scope.h"
#include "calc/nearest_extended.h"
#include "cli/commands/batch.h"
#include "cli/commands/calculate.h"
#include "cli/commands/calibrate.h"
#include "cli/commands/oxygen.h"
#include "cli/commands/setpoint.h"
#include "cli/commands/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kilnwise::cli::testing {

using kilnwise::atmosphere::BatchOptions;
using kilnwise::atmosphere::BatchOutcome;

namespace {

using kilnwise::testing::ExpectedResult;
using kilnwise::testing::TextSink;
using kilnwise::testing::TextSource;

using kilnwise::Comma;
using kilnwise::Point;

// What one in-memory batch run leaves behind. Output and notices stay apart because a refused
// header is reported in the notices, while a failed row carries its message in the output.
struct LogRun {
    std::string output;
    std::string notices;
    // The exit status, already mapped from the batch status: 0 when every row was computed, 1 for
    // a refused header, 3 when a row failed.
    int status;
};

LogRun RunLog(std::string_view text, NumberFormat format = Point, bool decimalChosen = false) {
    TextSource source(text, 1 << 20);
    TextSink sink;
    BatchOptions options;
    options.columns.numberFormat = format;
    options.columns.decimalChosen = decimalChosen;
    options.workerThreads = 0;
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    return {sink.text, outcome.notices, ExitStatusOf(outcome)};
}

// The carbon potential the single calculation prints for these texts.
std::string Single(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    const auto report = test_support::Run(RunCalculationCommand, arguments, format);
    EXPECT_TRUE(report.status == ExitSuccess || report.status == ExitOutsideModel) << report.err;
    return report.out.substr(0, report.out.find('\n'));
}

// The carbon_potential field of the output's only row (the field after the
// header's own).
std::string ResultField(const LogRun& run, std::size_t headerFields, char separator = ',') {
    // A view into run.output, cut from the front line by line; the field is copied into a string
    // of its own on return.
    std::string_view rows = run.output;
    // A log that names its separator has that line copied in front of the header, so there is one
    // more line to skip.
    if (rows.starts_with("sep=")) rows.remove_prefix(rows.find('\n') + 1);
    rows.remove_prefix(rows.find('\n') + 1);  // the header
    std::size_t at = 0;
    // Each step moves behind one more separator. In "1102,1700,0.2,R," with three header fields,
    // at goes 5, 10, 14, which is where R starts. Separators are counted without regard to quotes,
    // so a row passed here must not have one inside a quoted field.
    for (std::size_t i = 0; i < headerFields; ++i) at = rows.find(separator, at) + 1;
    // A failed row has two separators side by side at this place, which gives an empty string.
    return std::string(rows.substr(at, rows.find(separator, at) - at));
}

// A log in some unit, and the flag texts of the single calculation that must give the same result.
// The last three members are passed on as typed, so their digits decide whether the results match
// exactly.
struct UnitCase {
    const char* header;
    const char* row;
    // The row in °C, mV and a fraction of 1 atm.
    const char* probe;
    const char* temp;
    const char* co;
};

constexpr UnitCase UnitCases[] = {
    // Every way a header writes °F, both encodings of the degree sign.
    {"Probe (mV),Temp (°F),CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp [°F],CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp °F,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp (\xB0" "F),CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp \xB0" "F,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp degF,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp deg F,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temp F,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),temp_F,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Temperature Fahrenheit,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Zone 1 Temp (°F),CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    {"Probe (mV),Furnace Temperature PV °F,CO (atm)", "1102,1700,0.2", "1102", "926.6666666666666667", "0.2"},
    // °C and kelvin.
    {"probe (mV),temp (°C),co (atm)", "1102,927,0.2", "1102", "927", "0.2"},
    {"probe (mV),Temp C,co (atm)", "1102,927,0.2", "1102", "927", "0.2"},
    {"probe (mV),temp (K),co (atm)", "1102,1200,0.2", "1102", "926.85", "0.2"},
    // Volts.
    {"probe (V),temp (°C),co (atm)", "1.102,927,0.2", "1102", "927", "0.2"},
    {"Probe V,temp (°C),co (atm)", "1.102,927,0.2", "1102", "927", "0.2"},
    {"mV,temp (°C),co (atm)", "1102,927,0.2", "1102", "927", "0.2"},
    // CO in percent, ppm, atm, kPa, bar.
    {"probe (mV),temp (°C),CO (%)", "1102,927,20", "1102", "927", "0.2"},
    {"probe (mV),temp (°C),CO %", "1102,927,20", "1102", "927", "0.2"},
    {"probe (mV),temp (°C),CO vol%", "1102,927,20", "1102", "927", "0.2"},
    {"probe (mV),temp (°C),co (ppm)", "1102,927,200000", "1102", "927", "0.2"},
    {"probe (mV),temp (°C),co (atm)", "1102,927,0.2", "1102", "927", "0.2"},
    {"probe (mV),temp (°C),co (kPa)", "1102,927,20.265", "1102", "927", "0.2"},
    {"probe (mV),temp (°C),co (bar)", "1102,927,0.20265", "1102", "927", "0.2"},
    // A setpoint is never read; its process value is.
    {"Time,Temp SP (°F),Temp PV (°F),Probe (mV),CO (%)", "08:00,1750,1700,1102,20", "1102", "926.6666666666666667",
     "0.2"},
    {"Temperature Setpoint,Temp (°C),Probe (mV),CO (%)", "950,927,1102,20", "1102", "927", "0.2"},
    // Glued units and other languages.
    {"Probe_mV,TempF,CO%", "1102,1700,20", "1102", "926.6666666666666667", "0.2"},
    {"Sonde [mV];Ofentemperatur (Grad C);Kohlenmonoxid Vol.-%", "1102;927;20", "1102", "927", "0.2"},
    {"Tension sonde (mV),Temp\xE9rature four (\xB0" "C),Monoxyde de carbone %", "1102,927,20", "1102", "927", "0.2"},
    // A column only its unit names is read when no other names the input,
    // and gives way to one that does.
    {"Kanal 1 (°C),Kanal 2 (mV),CO (%)", "927,1102,20", "1102", "927", "0.2"},
    {"Time,Ambient (°F),Temp PV (°F),Probe (mV),CO (%)", "08:00,80,1700,1102,20", "1102", "926.6666666666666667",
     "0.2"},
};

TEST(BatchUnits, EveryUnitFormGivesTheSingleCalculationOfTheConvertedRow) {
    for (const UnitCase& c : UnitCases) {
        const std::string log = std::string(c.header) + "\n" + c.row + "\n";
        const LogRun run = RunLog(log);
        const char separator = std::string_view(c.header).find(';') != std::string_view::npos ? ';' : ',';
        const std::size_t fields = static_cast<std::size_t>(std::count(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.find('\n')), separator)) + 1;
        EXPECT_EQ(run.status, 0) << c.header << ": " << run.notices;
        EXPECT_EQ(ResultField(run, fields, separator), Single({"--probe", c.probe, "--temp", c.temp, "--co", c.co}))
            << c.header;
        // Every unit stated and nothing missing: nothing to say.
        EXPECT_EQ(run.notices, "") << c.header;
    }
}

// Rows whose printed carbon potential moved when the converted reading
// stopped being rounded twice (to 19 digits, then to extended): the log
// and the command line both print the model's result for the extended
// value nearest the exact fraction, found here by the core alone.
TEST(BatchUnits, ConvertedRowsTakeTheNearestValueOfTheirExactConversion) {
    struct NearestCase {
        const char* header;
        const char* row;
        std::vector<std::string_view> flags;
        ExactRational probe, temp, co;  // the exact values in mV, °C and a fraction of 1 atm
    };
    const NearestCase cases[] = {
        {"probe,Temp (°F),co", "1144.5,835.8,0.195", {"--probe", "1144.5", "--temp", "835.8F", "--co", "0.195"},
         {false, 11445, 10, 0}, {false, (8358 - 320) * 5, 90, 0}, {false, 195, 1000, 0}},
        {"probe,temp,CO (kPa)", "1099.7,964.0,17.935", {"--probe", "1099.7", "--temp", "964.0", "--co", "17.935kPa"},
         {false, 10997, 10, 0}, {false, 964, 1, 0}, {false, 17935, 101325, 0}},
        {"probe,temp,CO (bar)", "1099.7,964.0,0.17935", {"--probe", "1099.7", "--temp", "964.0", "--co", "0.17935bar"},
         {false, 10997, 10, 0}, {false, 964, 1, 0}, {false, 17935, 101325, 0}},
        {"probe,Temp (K),CO (kPa)", "1081.0,1178.05,21.076",
         {"--probe", "1081.0", "--temp", "1178.05K", "--co", "21.076kPa"},
         {false, 1081, 1, 0}, {false, 117805 - 27315, 100, 0}, {false, 21076, 101325, 0}},
        {"Probe (V),Temp (°F),CO (%)", "1.1437,1608.26,19.86",
         {"--probe", "1.1437V", "--temp", "1608.26F", "--co", "19.86%"},
         {false, 11437, 10, 0}, {false, (160826 - 3200) * 5, 900, 0}, {false, 1986, 10000, 0}},
    };
    for (const NearestCase& c : cases) {
        CalculationInputs inputs{0, "0.15", "", "", "", Point};
        {
            ExtendedPrecisionScope calculationSettings;
            inputs.numbers.probeVoltage = NearestExtended(c.probe);
            inputs.numbers.temperature = NearestExtended(c.temp);
            inputs.numbers.coPressure = NearestExtended(c.co);
        }
        const CalculationResult nearest = TryComputeCarbonPotential(inputs);
        ASSERT_TRUE(nearest.Computed()) << c.row;
        const std::string expected = NumberToText(nearest.value, Point);
        const LogRun run = RunLog(std::string(c.header) + "\n" + c.row + "\n");
        EXPECT_EQ(ResultField(run, 3), expected) << c.header << ": " << c.row;
        EXPECT_EQ(Single(c.flags), expected) << test_support::Describe(c.flags);
    }
}

TEST(BatchUnits, BytesThatAreNotUtf8PassThroughUntouched) {
    const LogRun run = RunLog("Probe (mV),Temp (\xB0" "F),CO,Note\n1102,1700,0.2,caf\xE9\n");
    EXPECT_TRUE(run.output.starts_with("Probe (mV),Temp (\xB0" "F),CO,Note,carbon_potential,warning,error\n1102,1700,0.2,caf\xE9,"))
        << run.output;
}

struct RefusedCase {
    const char* log;
    // 1 where the header itself is refused and no row is computed, 3 where the header is accepted
    // and the row fails.
    int status;
    std::vector<const char*> saying;  // parts of the message
};

const RefusedCase RefusedCases[] = {
    {"probe,temp (°R),co\n1102,927,0.2\n", 1,
     {"column 2 'temp (°R)'", "'°R' is not a unit of the temperature", "°F (F, degF, Fahrenheit)"}},
    {"probe (°F),temp,co\n1102,927,0.2\n", 1, {"column 1 'probe (°F)'", "not a unit of the probe voltage", "mV"}},
    {"probe,temp,co (furlongs)\n1102,927,0.2\n", 1, {"'furlongs' is not a unit of the CO partial pressure", "ppm"}},
    {"probe,temp degR,co\n1102,927,0.2\n", 1, {"'degr' is not a unit of the temperature"}},
    // A process value beside an unmarked column is not guessed between.
    {"probe,Temp,Temp PV,co\n1102,927,930,0.2\n", 1,
     {"column 2 'Temp' and the process value column 3 'Temp PV'", "--column temp=NAME"}},
    // Two columns that each name the quantity among other words.
    {"probe,Zone 1 Temp,Zone 2 Temp,co\n1102,927,930,0.2\n", 1, {"both read as temp", "--column temp=NAME"}},
    // A CO value above 1 without a unit fails its row, with the reading
    // that makes sense.
    {"Time,Probe (mV),Temp (°F),CO\n08:00,1102,1700,20\n", 3,
     {"co: 20 is above 1", "if it is 20 %, that is 0.2", "20%"}},
    {"probe,temp,co\n1102,927,200000\n", 3, {"co: 200000 is above 1", "if it is 200000 ppm, that is 0.2"}},
    // A failure names the value as the row writes it, not as converted.
    {"probe (mV),temp (°F),co (atm)\n1102,-459.67,0.2\n", 3, {"temp: -459.67 °F (-273.15 degrees C) is at or below absolute zero"}},
    // A share above the whole.
    {"probe,temp,co (%)\n1102,927,150\n", 3, {"co: 150% (1.5 atm) is above 1 atm"}},
};

TEST(BatchUnits, UnknownUnitsCompetingColumnsAndBareCoAboveOneAreRefused) {
    for (const RefusedCase& c : RefusedCases) {
        const LogRun run = RunLog(c.log);
        EXPECT_EQ(run.status, c.status) << c.log;
        // Header refusals are told in the notices and row failures in the error column as well, so
        // the parts are looked for in both texts joined.
        const std::string said = run.notices + run.output;
        for (const char* part : c.saying) EXPECT_NE(said.find(part), std::string::npos) << c.log << "\n" << said;
        EXPECT_EQ(said.find("2000?"), std::string::npos) << said;
    }
}

// A pressure above 1 atm is possible, but not in a furnace at atmospheric
// pressure: computed, and marked, in a log as on the command line.
TEST(BatchUnits, ExplicitAtmIsTakenAsGiven) {
    const LogRun run = RunLog("probe,temp,co (atm)\n1102,927,1.5\n");
    EXPECT_EQ(run.status, ExitOutsideModel) << run.output;
    EXPECT_NE(run.notices.find("first: line 2: co: 1.5 atm is above 1 atm"), std::string::npos) << run.notices;
    EXPECT_EQ(ResultField(run, 3), Single({"--probe", "1102", "--temp", "927", "--co", "1.5atm"}));
}

TEST(BatchUnits, AssumptionsAreOneLineAndPlainSteelNeedsNoWord) {
    // Three missing units share one line in the order probe, temp, co. The log has no alloy column
    // either, and the exact comparison shows that this goes unmentioned.
    EXPECT_EQ(RunLog("probe,temp,co\n1102,927,0.2\n").notices,
              "assumed: 'probe' in mV, 'temp' in °C, 'co' as a fraction of 1 atm (no unit in the header; state one "
              "there or with --unit)\n");
    // With both units stated, the missing CO column is the only thing left to say, together with
    // the value used in its place.
    EXPECT_EQ(RunLog("probe (mV),temp (°C)\n1102,927\n").notices,
              "assumed: co .315 for every row (no column; map one with --column co=NAME, or give --co)\n");
}

TEST(BatchUnits, SeparatorLineIsHonouredAndKept) {
    const LogRun run = RunLog("sep=;\nTime;Probe (mV);Temp (°C);CO\n08:00;1102;927;0.2\n");
    EXPECT_EQ(run.status, 0) << run.notices;
    EXPECT_TRUE(run.output.starts_with("sep=;\nTime;Probe (mV);Temp (°C);CO;carbon_potential;warning;error\n")) << run.output;
}

TEST(BatchUnits, SemicolonLogWithDecimalCommasIsReadWithCommas) {
    const LogRun run = RunLog("Time;Probe mV;Temp C;CO\n08:00;1102,5;927;0,2\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "Time;Probe mV;Temp C;CO;carbon_potential;warning;error\n08:00;1102,5;927;0,2;" +
                              Single({"--probe", "1102,5", "--temp", "927", "--co", "0,2"}, Comma) + ";;\n");
    EXPECT_NE(run.notices.find("decimal mark: ','"), std::string::npos) << run.notices;
    // --decimal . is the user's word: the commas are then no numbers.
    EXPECT_EQ(RunLog("Time;Probe mV;Temp C;CO\n08:00;1102,5;927;0,2\n", Point, true).status, 3);
}

// A ','-separated log cannot hold unquoted ',' decimals: under a user's
// decimal comma (a US export opened in Germany) its numbers are read with
// '.', and the notice says so and how to choose otherwise. Quoted ','
// decimals in the first row keep the locale's mark.
TEST(BatchUnits, CommaSeparatedLogUnderADecimalCommaIsReadWithPoints) {
    struct Case {
        const char* name;
        std::string log;
        bool decimalChosen;
        int status;
        std::vector<std::string_view> single;  // the row as flags, in the mark it is read with
        NumberFormat singleFormat;
        const char* notice;  // a part of the notices; "" for none about the mark
    };
    const std::vector<Case> cases = {
        {"a US export", "Probe (mV),Temp (°C),CO (atm)\n1102.5,927,0.2\n", false, 0,
         {"--probe", "1102.5", "--temp", "927", "--co", "0.2"}, Point,
         "decimal mark: '.' for this log, as ',' separates its fields"},
        {"no CO column: the start-up CO too", "Probe (mV),Temp (°C)\n1102.5,927\n", false, 0,
         {"--probe", "1102.5", "--temp", "927", "--co", ".315"}, Point, "decimal mark: '.'"},
        {"whole numbers", "Probe (mV),Temp (°C),CO (atm)\n1102,927,1\n", false, 0,
         {"--probe", "1102", "--temp", "927", "--co", "1"}, Point, "decimal mark: '.'"},
        {"quoted decimal commas", "Probe (mV),Temp (°C),CO (atm)\n\"1102,5\",927,\"0,2\"\n", false, 0,
         {"--probe", "1102,5", "--temp", "927", "--co", "0,2"}, Comma, ""},
    };
    for (const Case& c : cases) {
        const LogRun run = RunLog(c.log, Comma, c.decimalChosen);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.notices;
        // The row's result, then empty warning and error fields; a result
        // with a ',' decimal is quoted in a ','-separated row.
        const std::string result = Single(c.single, c.singleFormat);
        const std::string written = result.find(',') == std::string::npos ? result : "\"" + result + "\"";
        EXPECT_NE(run.output.find("," + written + ",,\n"), std::string::npos) << c.name << ": " << run.output;
        if (*c.notice != '\0') {
            EXPECT_NE(run.notices.find(c.notice), std::string::npos) << c.name << ": " << run.notices;
            EXPECT_NE(run.notices.find("give --decimal , to read ','"), std::string::npos) << run.notices;
        } else {
            EXPECT_EQ(run.notices.find("decimal mark"), std::string::npos) << c.name << ": " << run.notices;
        }
    }
    // --decimal , is the user's word: the points are then no numbers.
    EXPECT_EQ(RunLog("Probe (mV),Temp (°C),CO (atm)\n1102.5,927,0.2\n", Comma, true).status, 3);
    // Under a '.' locale such a log is the ordinary case: nothing to say.
    EXPECT_EQ(RunLog("Probe (mV),Temp (°C),CO (atm)\n1102.5,927,0.2\n").notices, "");
}

// A log whose decimal mark is not the locale's. The flags' values are
// typed in the locale's symbol, as every command reads them, and the
// log's numbers in its own mark; every row computes what the single
// calculation of the same values gives, written in the log's mark.
struct MarkCase {
    // One log and two argument lists for the same calculation. They differ from UnitCase in that
    // the locale's mark and the log's mark may disagree, which is why the log and the flags are
    // written with different symbols.
    const char* name;
    NumberFormat locale;
    std::string log;  // one row: probe 1102.5 mV, 927 °C, in the log's mark
    std::vector<std::string_view> flags;
    // Repeats the log's row as flags and adds whatever the batch flags set for every row.
    std::vector<std::string_view> single;  // the same values, in the locale's symbol
};

TEST(BatchUnits, ValuesAreTypedInTheLocalesSymbolWhateverTheLogsMark) {
    const std::string commaLog = "Time;Probe mV;Temp C\n08:00;1102,5;927\n";
    const std::string pointLog = "Time,Probe mV,Temp C\n08:00,1102.5,927\n";
    // The logs have no CO column, so CO comes from --co or from the start-up value, which must be
    // read correctly whatever the log's mark is. The single lists leave out --with dew-point and
    // --h2: these do not change the carbon potential, which stays the first field after the
    // header's own.
    const std::vector<MarkCase> cases = {
        {"--decimal , under a point: the start-up values", Point, commaLog, {"--decimal", ",", "--alloy", "Chromium"},
         {"--probe", "1102.5", "--temp", "927", "--alloy", "Chromium"}},
        {"--decimal , under a point: values given", Point, commaLog,
         {"--decimal", ",", "--co", "0.18", "--alloy", "Chromium", "--percent", "0.4"},
         {"--probe", "1102.5", "--temp", "927", "--co", "0.18", "--alloy", "Chromium", "--percent", "0.4"}},
        {"--decimal , under a point: a value with its unit", Point, commaLog, {"--decimal", ",", "--co", "18.5%"},
         {"--probe", "1102.5", "--temp", "927", "--co", "18.5%"}},
        {"--decimal , under a point: the H2 value", Point, commaLog,
         {"--decimal", ",", "--with", "dew-point", "--h2", "0.35"}, {"--probe", "1102.5", "--temp", "927"}},
        {"a decimal comma detected: a value given", Point, commaLog, {"--co", "0.18", "--with", "dew-point"},
         {"--probe", "1102.5", "--temp", "927", "--co", "0.18"}},
        {"--decimal . under a comma: the start-up values", Comma, pointLog, {"--decimal", ".", "--alloy", "Chromium"},
         {"--probe", "1102,5", "--temp", "927", "--alloy", "Chromium"}},
        {"--decimal . under a comma: values given", Comma, pointLog,
         {"--decimal", ".", "--co", "0,18", "--alloy", "Chromium", "--percent", "0,4", "--with", "dew-point", "--h2",
          "0,35"},
         {"--probe", "1102,5", "--temp", "927", "--co", "0,18", "--alloy", "Chromium", "--percent", "0,4"}},
        {"a decimal comma under a comma: a value given", Comma, commaLog, {"--co", "0,18"},
         {"--probe", "1102,5", "--temp", "927", "--co", "0,18"}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are parsed under the locale, not under the log's mark. The result is a variant
        // that need not hold a request.
        const BatchCommand parsed = ParseBatchArguments(c.flags, c.locale);
        const auto* request = std::get_if<BatchRequest>(&parsed);
        // ASSERT, because request is dereferenced below and get_if gives null for any other kind
        // of result.
        ASSERT_NE(request, nullptr) << test_support::Describe(c.flags);
        TextSource source(c.log, 1 << 20);
        TextSink sink;
        BatchOptions options;
        // The columns carry what the flags said about the inputs and the decimal mark. The other
        // options keep their defaults, and the separator is again found in the log.
        options.columns = request->columns;
        options.workerThreads = 0;
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        const LogRun run{sink.text, outcome.notices, ExitStatusOf(outcome.status)};
        EXPECT_EQ(run.status, 0) << run.output << run.notices;

        // Both logs begin with "Time", four characters, so index 4 is the first separator.
        const char separator = c.log[4];
        const char logMark = separator == ';' ? ',' : '.';
        std::string expected = Single(c.single, c.locale);
        // The single calculation prints in the locale's symbol, the log's result in the log's
        // mark. Under a point with the comma log each '.' becomes ','; where the two agree nothing
        // changes.
        std::replace(expected.begin(), expected.end(), c.locale.decimalSymbol, logMark);
        EXPECT_EQ(ResultField(run, 3, separator), expected) << run.output;
    }
}

// The command line: a unit after the number, or --unit, gives what the
// converted text gives.
struct FlagCase {
    std::vector<std::string_view> withUnits;
    std::vector<std::string_view> converted;
};

// 1700 °F is (1700 - 32) * 5 / 9 = 926 2/3 °C, and 1200 K is 1200 - 273.15 = 926.85 °C. The entry
// with --unit gives no --co on either side, so both sides take the same start-up value.
const FlagCase FlagCases[] = {
    {{"--probe", "1102", "--temp", "1700F", "--co", "0.2"}, {"--probe", "1102", "--temp", "926.6666666666666667", "--co", "0.2"}},
    {{"--probe", "1102", "--temp", "1700 °F", "--co", "0.2"}, {"--probe", "1102", "--temp", "926.6666666666666667", "--co", "0.2"}},
    {{"--unit", "temp=F", "--probe", "1102", "--temp", "1700"}, {"--probe", "1102", "--temp", "926.6666666666666667"}},
    {{"--probe", "1.102V", "--temp", "927", "--co", "20%"}, {"--probe", "1102", "--temp", "927", "--co", "0.2"}},
    {{"--probe", "1102", "--temp", "1200K", "--co", "200000ppm"}, {"--probe", "1102", "--temp", "926.85", "--co", "0.2"}},
};

TEST(UnitFlags, AValuesUnitGivesTheConvertedText) {
    for (const FlagCase& c : FlagCases) {
        // Single also expects status 0 from both calls, so two failures with equal output do not
        // pass unnoticed.
        EXPECT_EQ(Single(c.withUnits), Single(c.converted)) << test_support::Describe(c.withUnits);
    }
}

TEST(UnitFlags, BareCoAboveOneFailsTheSingleCalculationWithTheBatchMessage) {
    const auto report = test_support::Run(RunCalculationCommand, {"--probe", "1102", "--temp", "927", "--co", "20"});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.out, "");
    const LogRun run = RunLog("probe (mV),temp (°C),co\n1102,927,20\n");
    const std::size_t at = run.notices.find("co: ");
    ASSERT_NE(at, std::string::npos) << run.notices;
    const std::string message = run.notices.substr(at, run.notices.find('\n', at) - at);
    EXPECT_NE(report.err.find(message), std::string::npos) << report.err << "\n" << message;
    EXPECT_EQ(test_support::Run(RunCalculationCommand, {"--probe", "1102", "--temp", "927", "--co", "1.5atm"}).status,
              ExitOutsideModel);
    // A share cannot exceed the whole: refused with its unit.
    const auto share = test_support::Run(RunCalculationCommand, {"--probe", "1102", "--temp", "927", "--co", "150%"});
    EXPECT_EQ(share.status, ExitFailure);
    EXPECT_EQ(share.err, "kilnwise-calc: co: 150% (1.5 atm) is above 1 atm, the pressure of the whole furnace atmosphere\n");
}

TEST(UnitFlags, UnknownUnitsAreUsageErrorsNamingTheUnitsUnderstood) {
    const auto report = test_support::Run(RunCalculationCommand, {"--temp", "1700R"});
    // 2 marks arguments that could not be understood, as against 1 for a calculation that failed.
    EXPECT_EQ(report.status, 2);
    EXPECT_NE(report.err.find("'R' in '1700R' is not a unit of temp"), std::string::npos) << report.err;
    EXPECT_NE(report.err.find("°F (F, degF, Fahrenheit)"), std::string::npos) << report.err;
    // The unit is checked even when no value is given that would use it.
    EXPECT_EQ(test_support::Run(RunCalculationCommand, {"--unit", "temp=R"}).status, 2);
}

TEST(UnitFlags, AFailureNamesTheValueAsTyped) {
    const auto report = test_support::Run(RunCalculationCommand, {"--probe", "1102", "--temp", "-459.67F"});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err, "kilnwise-calc: temp: -459.67 °F (-273.15 degrees C) is at or below absolute zero (-273.15 "
                          "degrees C): no temperature (a controller's fault code?)\n");
}

TEST(UnitFlags, SetpointAndCalibratePrintInTheUnitAskedFor) {
    const std::vector<std::string_view> setpoint = {"--target", "0.8", "--temp", "1700F", "--co", "20%"};
    // A copy with one more flag, so that the two runs differ in nothing but the unit of the
    // printed result.
    auto withUnit = setpoint;
    withUnit.insert(withUnit.end(), {"--unit", "probe=V"});
    const auto mv = test_support::Run(RunSetpointCommand, setpoint);
    const auto volts = test_support::Run(RunSetpointCommand, withUnit);
    ASSERT_EQ(mv.status, 0) << mv.err;
    ASSERT_EQ(volts.status, 0) << volts.err;
    ASSERT_TRUE(volts.out.ends_with(" V\n")) << volts.out;
    // stod reads the leading number and stops at the unit. The two texts were rounded in different
    // units, so they are compared with a relative tolerance of 1e-9 instead of digit by digit.
    EXPECT_NEAR(std::stod(volts.out) * 1000, std::stod(mv.out), 1e-9 * std::stod(mv.out));

    const std::vector<std::string_view> calibrate = {"--measured", "0.8", "--probe", "1102", "--temp", "1700F"};
    auto inPercent = calibrate;
    inPercent.insert(inPercent.end(), {"--unit", "co=%"});
    const auto fraction = test_support::Run(RunCalibrateCommand, calibrate);
    const auto percent = test_support::Run(RunCalibrateCommand, inPercent);
    ASSERT_EQ(fraction.status, 0) << fraction.err;
    ASSERT_TRUE(percent.out.ends_with("%\n")) << percent.out;
    // As with the volts: 20 % stands for 0.2, so the percent figure divided by 100 must equal the
    // fraction.
    EXPECT_NEAR(std::stod(percent.out) / 100, std::stod(fraction.out), 1e-9 * std::stod(fraction.out));
}

TEST(UnitFlags, TableAxesAreReadAndLabelledInTheUnitsChosen) {
    // The probe axis runs from 1.05 to 1.1 in steps of 0.05, which gives two rows. With probe=V
    // these are volts, and the labels must show them as given rather than as 1050 and 1100.
    const auto csv = test_support::Run(RunTableCommand, {"--probe", "1.05:1.1:0.05", "--temp", "1700", "--unit", "temp=F",
                                                         "--unit", "probe=V", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "probe_V,1700\n1.05," + Single({"--probe", "1.05V", "--temp", "1700F"}) + "\n1.1," +
                           Single({"--probe", "1.1V", "--temp", "1700F"}) + "\n");
    // Without --csv the corner names both units, rows first and columns second; the backslash is
    // doubled only for the literal.
    const auto aligned = test_support::Run(RunTableCommand, {"--probe", "1.05:1.1:0.05", "--temp", "1200", "--unit",
                                                             "temp=K", "--unit", "probe=V"});
    EXPECT_NE(aligned.out.find("V \\ K"), std::string::npos) << aligned.out;
}

TEST(UnitFlags, OxygenKeepsItsUnitAndTakesTheSchemesUnits) {
    // For this command a bare unit means the unit of the oxygen result, so "ppm" and "o2=ppm" must
    // print the same.
    EXPECT_EQ(test_support::Run(RunOxygenCommand, {"--probe", "1049", "--temp", "800", "--unit", "ppm"}).out,
              test_support::Run(RunOxygenCommand, {"--probe", "1049", "--temp", "800", "--unit", "o2=ppm"}).out);
    // 1472 °F is (1472 - 32) * 5 / 9 = 800 °C exactly, and 1.049 V is 1049 mV.
    EXPECT_EQ(test_support::Run(RunOxygenCommand, {"--probe", "1.049V", "--temp", "1472F"}).out,
              test_support::Run(RunOxygenCommand, {"--probe", "1049", "--temp", "800"}).out);
}

// Random values in every unit: a log row equals the single calculation of
// the same texts, and a value converted to the model's unit and back
// prints as it was given.
TEST(UnitProperty, BatchEqualsSingleAndThereAndBackIsStable) {
    struct Spread {
        atmosphere::Unit unit;
        const char* header;  // the log column
        const char* suffix;  // the flag's unit
        long double low, high;
    };
    using atmosphere::Unit;
    const Spread temps[] = {{Unit::Celsius, "temp (°C)", "C", 700, 1100},
                            {Unit::Fahrenheit, "temp (°F)", "F", 1300, 2000},
                            {Unit::Kelvin, "temp (K)", "K", 970, 1370}};
    const Spread probes[] = {{Unit::Millivolt, "probe (mV)", "mV", 900, 1250},
                             {Unit::Volt, "probe (V)", "V", 0.9L, 1.25L}};
    const Spread coSpreads[] = {{Unit::Fraction, "co", "", 0.05L, 0.4L},      {Unit::Percent, "co (%)", "%", 5, 40},
                          {Unit::Ppm, "co (ppm)", "ppm", 50000, 400000}, {Unit::KiloPascal, "co (kPa)", "kPa", 5, 40},
                          {Unit::Bar, "co (bar)", "bar", 0.05L, 0.4L}};
    std::mt19937_64 random(20261215);
    auto draw = [&](const Spread& spread) {
        std::uniform_real_distribution<double> in(static_cast<double>(spread.low), static_cast<double>(spread.high));
        return NumberToText(in(random), Point);
    };
    for (int round = 0; round < 40; ++round) {
        for (const Spread& t : temps) {
            for (const Spread& p : probes) {
                for (const Spread& c : coSpreads) {
                    const std::string probe = draw(p), temp = draw(t), co = draw(c);
                    const std::string log = std::string(p.header) + "," + t.header + "," + c.header + "\n" + probe +
                                            "," + temp + "," + co + "\n";
                    const LogRun run = RunLog(log);
                    const std::string probeFlag = probe + p.suffix, tempFlag = temp + t.suffix, coFlag = co + c.suffix;
                    const auto single = test_support::Run(RunCalculationCommand, {"--probe", probeFlag, "--temp", tempFlag, "--co", coFlag});
                    const std::string field = ResultField(run, 3);
                    if (single.status == ExitSuccess || single.status == ExitOutsideModel) {
                        EXPECT_EQ(field + "\n", single.out) << log;
                    } else {
                        EXPECT_EQ(field, "") << log;
                    }
                    for (const auto& [spread, text] : {std::pair{&p, probe}, std::pair{&t, temp}, std::pair{&c, co}}) {
                        ExtendedPrecisionScope scope;
                        const long double value = TextToNumber(text, Point);
                        const long double back =
                            atmosphere::FromModelUnit(atmosphere::ToModelUnit(value, spread->unit), spread->unit);
                        EXPECT_EQ(NumberToText(back, Point), text) << spread->header;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kilnwise::cli::testing
