// kilnwise-calc calibrate and oxygen in-process, and batch's oxygen column:
// the calibration gives the start-up pressure back, refuses what no
// pressure gives with the range that can be reached, and reads and writes
// the user's decimal symbol; the oxygen pressure follows the Nernst
// equation computed here on its own; every batch row's oxygen field is the
// oxygen command's answer for that row.

#include "support/number_formats.h"
#include "atmosphere/log/log_pipeline.h"
#include "cli/commands/batch.h"
#include "cli/commands/calibrate.h"
#include "cli/commands/oxygen.h"

#include "calc/carbon_potential.h"
#include "calc/co_calibration.h"
#include "calc/number_text.h"

#include "support/memory_streams.h"
#include "command_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using namespace kilnwise::cli;
using namespace kilnwise::atmosphere;
using namespace kilnwise::cli::test_support;
using kilnwise::ComputeCarbonPotential;
using kilnwise::NumberToText;
using kilnwise::TextToNumber;

// Runs calibrate through its entry point with no child process, and gives back the status and both
// streams as a Report. The arguments leave out the command's own name. They are string_views, so
// the text behind them must live until the call returns.
Report Calibrate(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    return Run(RunCalibrateCommand, arguments, format);
}
// Same shape as Calibrate, for the oxygen command. Leaving out the format means '.' decimals; the
// comma cases pass their own.
Report Oxygen(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    return Run(RunOxygenCommand, arguments, format);
}

// Holds no state. It only gives the TEST_F cases below their common suite name.
class ProbeCommandsTest : public ::testing::Test {
protected:
};

// The offset sentence for a setting, from the single calculation.
std::string OffsetSentence(std::string_view pressure, std::string_view measured, std::string_view current,
                           std::string_view probe, std::string_view temp) {
    // Computed for alloy 0 at "0" percent, so the helper suits only cases that give no alloy. The
    // numbers are read and written with '.', which is why the comma cases spell their sentences
    // out. The pressure is quoted as handed in, not derived here.
    const long double offset = ComputeCarbonPotential(0, "0", probe, temp, current, Point) - TextToNumber(measured, Point);
    // The size is printed without a sign and the word carries the direction. At 0.20 atm the model
    // gives about 0.30234, so a measured 0.3 reads 0.00234 high, while a measured
    // 0.455311757025905 reads about 0.153 low.
    return "CO partial pressure " + std::string(pressure) + " (the current " + std::string(current) + " reads " +
           NumberToText(std::fabs(offset), Point) + " %C " + (offset > 0 ? "high" : "low") + ")\n";
}

// Calibrate works backwards from a measured carbon potential to the CO pressure that gives it.
// Without --co it prints the bare pressure; with --co it prints a sentence that also says how far
// the current setting is off.
TEST_F(ProbeCommandsTest, CalibrateCases) {
    struct Case {
        // Turned into a NumberFormat when the case is run. It governs how the arguments are read
        // as well as how the answer is written.
        char decimalSymbol;
        std::vector<std::string_view> arguments;
        int status;
        std::string out;
        std::string errPart;  // a part of stderr; empty: stderr is empty
    };
    // The model's result for 1049 mV, 800 degrees C and 0.315 atm CO. The cases hold views into
    // this string, so it is declared before them and outlives them.
    const std::string startUp = "0.455311757025905";
    // The reachable range is open at both ends: 0 and 3.792 are themselves refused, as is -0.1. A
    // strongly negative alloy factor turns the range inside out, so 0.5, normally reachable, is
    // refused for 10 percent Vanadium. The Chromium case succeeds and still writes to stderr, so a
    // text in errPart does not imply a failure status.
    const std::vector<Case> cases = {
        // The start-up reading's own result gives the start-up CO pressure
        // back to the last printed digit.
        {'.', {"--measured", startUp, "--probe", "1049", "--temp", "800"}, ExitSuccess, "0.315\n", ""},
        {'.', {"--measured=0.511328326163295", "--probe=1049", "--temp=800", "--alloy=3", "--percent=1.0"},
         ExitSuccess, "0.315\n", ""},
        {'.', {"--measured", startUp, "--probe", "1049", "--temp", "800", "--co", "0.20"}, ExitSuccess,
         OffsetSentence("0.315", startUp, "0.20", "1049", "800"), ""},
        {'.', {"--measured", "0.3", "--probe", "1049", "--temp", "800", "--co", "0.20"}, ExitSuccess,
         OffsetSentence("0.198319007260683", "0.3", "0.20", "1049", "800"), ""},
        // The printed potential is the model's rounded to 15 digits, so even
        // the setting it came from reads a little off.
        {'.', {"--measured", startUp, "--probe", "1049", "--temp", "800", "--co", ".315"}, ExitSuccess,
         "CO partial pressure 0.315 (the current .315 reads 3.61283268926482E-16 %C high)\n", ""},
        // A comma locale reads and writes commas, the refusal's range included.
        {',', {"--measured", "0,455311757025905", "--probe", "1049", "--temp", "800"}, ExitSuccess, "0,315\n", ""},
        {',', {"--measured", "0,3", "--probe", "1049", "--temp", "800", "--co", "0,20"}, ExitSuccess,
         "CO partial pressure 0,198319007260683 (the current 0,20 reads 0,00234011674758826 %C high)\n", ""},
        {',', {"--measured", "4", "--probe", "1049", "--temp", "800"}, ExitFailure, "",
         "above 0 and below 3,792"},
        {',', {"--measured", "0.3", "--probe", "1049", "--temp", "800"}, ExitFailure, "",
         "measured: '0.3' is not a valid floating point value"},
        // Refusals name the range that can be reached.
        {'.', {"--measured", "0", "--probe", "1049", "--temp", "800"}, ExitFailure, "",
         "no CO partial pressure gives a carbon potential of 0: under these conditions the model gives only "
         "values above 0 and below 3.792"},
        {'.', {"--measured", "3.792", "--probe", "1049", "--temp", "800"}, ExitFailure, "", "below 3.792"},
        {'.', {"--measured", "-0.1", "--probe", "1049", "--temp", "800"}, ExitFailure, "", "below 3.792"},
        {'.', {"--measured", "0.5", "--probe", "1049", "--temp", "800", "--alloy", "Vanadium", "--percent", "10"},
         ExitFailure, "", "with a negative alloy factor the model gives only values below 0 or above 3.792"},
        {'.', {"--measured", "0.5", "--probe", "-1000000", "--temp", "800"}, ExitFailure, "",
         "e^x is 0 and the model gives 0 at every pressure"},
        // The arithmetic, charged to its input.
        {'.', {"--measured", "0.5", "--probe", "1049", "--temp", "-273.15"}, ExitFailure, "",
         "temp: -273.15 degrees C is at or below absolute zero"},
        {'.', {"--measured", "0.5", "--probe", "1000000", "--temp", "800"}, ExitFailure, "",
         "probe 1000000 at temp 800 gives an overflow of e^x"},
        {'.', {"--measured", "0.5", "--probe", "1049", "--temp", "800", "--co", "0"}, ExitFailure, "",
         "co: 0 atm is not above 0"},
        {'.', {"--measured", "0.5", "--probe", "1049", "--temp", "hot"}, ExitFailure, "",
         "temp: 'hot' is not a valid floating point value"},
        // A percentage the user did not give is named.
        {'.', {"--measured", "0.5", "--probe", "1049", "--temp", "800", "--alloy", "Chromium"}, ExitSuccess,
         NumberToText(kilnwise::CoPressureForPotential(0.5L, 3, 0.15L, 1049, 800).value, Point) + "\n",
         "percent: not given, the start-up 0.15 is used"},
        // Usage.
        {'.', {"--probe", "1049", "--temp", "800"}, ExitUsageError, "", "option '--measured' is required"},
        {'.', {"--measured", "0.5", "--temp", "800"}, ExitUsageError, "", "option '--probe' is required"},
        {'.', {"--measured", "0.5", "--probe", "1049"}, ExitUsageError, "", "option '--temp' is required"},
        {'.', {"--measured", "0.5", "--probe", "1049", "--temp", "800", "--target", "1"}, ExitUsageError, "",
         "--target"},
    };
    for (const Case& c : cases) {
        const Report report = Calibrate(c.arguments, {c.decimalSymbol});
        EXPECT_EQ(report.status, c.status) << Describe(c.arguments);
        // Stdout is compared whole, so a refused case must print nothing there, not even part of
        // an answer.
        EXPECT_EQ(report.out, c.out) << Describe(c.arguments);
        // An empty errPart needs its own branch: searching for an empty string succeeds in any
        // text, so the find below would let an unexpected message through.
        if (c.errPart.empty()) {
            EXPECT_EQ(report.err, "") << Describe(c.arguments);
        } else {
            // Only a part is matched, which leaves the wording around it free to change without
            // touching this table.
            EXPECT_NE(report.err.find(c.errPart), std::string::npos) << Describe(c.arguments) << ": " << report.err;
        }
    }
}

// pO2 = 0.2095 atm * exp(-4 F E / (R T)), F and R from CODATA 2018, written
// out here rather than taken from the code under test.
long double Nernst(long double millivolts, long double celsius) {
    // Coulombs per mole. Together with joules per mole and kelvin for the gas constant, this makes
    // the exponent a pure number once the voltage is in volts.
    const long double faraday = 96485.33212L;
    const long double gasConstant = 8.314462618L;
    // Millivolts become volts and Celsius becomes kelvin before the division. For 1049 mV at 800
    // degrees C the exponent is about -404852 / 8922.67 = -45.37, which gives about 4.128E-21 atm.
    // At 0 mV the exponential is 1 and the result is 0.2095.
    return 0.2095L * std::exp(-4 * faraday * (millivolts / 1000) / (gasConstant * (celsius + 273.15L)));
}

// Checks the printed oxygen pressure against Nernst in the three units, on both sides of 0 mV.
TEST_F(ProbeCommandsTest, OxygenFollowsTheNernstEquation) {
    struct Case {
        std::string_view probe, temp, unit;
        // The same readings as numbers, so that the expected value does not pass through the
        // program's own parsing. The scale turns atm into the case's unit: 1E6 for ppm, 100 for
        // percent.
        long double millivolts, celsius, scale;
    };
    // The results run from about 3E-21 atm to about 3E16 atm, which is why the comparison below
    // uses a relative error; no fixed tolerance would suit both ends.
    const Case cases[] = {
        {"1049", "800", "atm", 1049, 800, 1},
        {"1000", "780", "atm", 1000, 780, 1},
        {"1250", "1000", "ppm", 1250, 1000, 1E6L},
        {"1100.5", "930", "percent", 1100.5L, 930, 100},
        {"50", "700", "ppm", 50, 700, 1E6L},
        // Below 0 mV the furnace holds more oxygen than the reference air.
        {"-1", "800", "atm", -1, 800, 1},
        {"-100", "850", "percent", -100, 850, 100},
        {"-1000", "900", "atm", -1000, 900, 1},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> arguments = {"--probe", c.probe, "--temp", c.temp, "--unit", c.unit};
        const Report report = Oxygen(arguments);
        // Below 0 mV: computed, and marked.
        ASSERT_EQ(report.status, c.millivolts < 0 ? ExitOutsideModel : ExitSuccess) << Describe(arguments) << report.err;
        ASSERT_EQ(report.out.back(), '\n');
        // The number is parsed without its line end, whose presence was asserted just before.
        const long double printed = TextToNumber(report.out.substr(0, report.out.size() - 1), Point);
        const long double expected = Nernst(c.millivolts, c.celsius) * c.scale;
        // Fifteen significant digits are printed.
        EXPECT_LT(std::fabs(printed - expected) / expected, 1E-14L) << Describe(arguments) << ": " << report.out;
        // The sign of the voltage decides the side of the reference air: -1 mV at 800 degrees C
        // gives about 0.2188 atm, above 0.2095, while positive voltages give less.
        EXPECT_EQ(printed > 0.2095L * c.scale, c.millivolts < 0) << Describe(arguments);
    }
    // The start-up reading: about 4E-21 atm.
    EXPECT_EQ(Oxygen({"--probe", "1049", "--temp", "800"}).out, "4.12789660912887E-21\n");
}

// Covers the limits of the oxygen command: exact values at 0 mV, results too small or too large to
// hold, readings that are refused, and usage errors.
TEST_F(ProbeCommandsTest, OxygenEdgesAndFailures) {
    struct Case {
        char decimalSymbol;
        std::vector<std::string_view> arguments;
        int status;
        std::string out;
        std::string errPart;
    };
    // At 800 degrees C, 300000 mV makes an exponent of about -12976 and -300000 mV one of about
    // +12976. The x87 extended type ends near e^11356, so the first becomes 0 with a warning and
    // the second must fail. At -273.15 degrees C the divisor R T is 0, and with 0 mV the equation
    // would be 0/0, so the temperature has to be refused even when there is no voltage.
    const std::vector<Case> cases = {
        // No voltage: the reference air's own oxygen, exactly.
        {'.', {"--probe", "0", "--temp", "800"}, ExitSuccess, "0.2095\n", ""},
        // Outside where a probe is read: computed, and marked.
        {'.', {"--probe", "-0", "--temp", "1200"}, ExitOutsideModel, "0.2095\n", "warning: temp: 1200 degrees C lies outside"},
        {'.', {"--probe", "0", "--temp", "20", "--unit", "percent"}, ExitOutsideModel, "20.95\n", "warning: temp: 20 degrees C"},
        {'.', {"--probe", "0", "--temp", "20", "--unit", "ppm"}, ExitOutsideModel, "209500\n", "warning: temp: 20 degrees C"},
        {',', {"--probe", "0", "--temp", "800"}, ExitSuccess, "0,2095\n", ""},
        {',', {"--probe", "1049,0", "--temp", "800"}, ExitSuccess, "4,12789660912887E-21\n", ""},
        // A high voltage underflows quietly to 0.
        {'.', {"--probe", "300000", "--temp", "800"}, ExitOutsideModel, "0\n", "warning: probe: 300000 mV lies outside"},
        // An exponent beyond the extended exponential.
        {'.', {"--probe", "-300000", "--temp", "800"}, ExitFailure, "",
         "probe -300000 at temp 800 gives an oxygen partial pressure beyond the extended range"},
        {'.', {"--probe", "-1E4000", "--temp", "800"}, ExitFailure, "", "beyond the extended range"},
        {'.', {"--probe", "1049", "--temp", "-273.15"}, ExitFailure, "", "temp: -273.15 degrees C is at or below absolute zero"},
        {'.', {"--probe", "0", "--temp", "-273.15"}, ExitFailure, "", "temp: -273.15 degrees C is at or below absolute zero"},
        {'.', {"--probe", "n/a", "--temp", "800"}, ExitFailure, "",
         "probe: 'n/a' is not a valid floating point value"},
        {',', {"--probe", "1049.0", "--temp", "800"}, ExitFailure, "", "probe: '1049.0' is not"},
        // Usage.
        {'.', {"--temp", "800"}, ExitUsageError, "", "option '--probe' is required"},
        {'.', {"--probe", "1049"}, ExitUsageError, "", "option '--temp' is required"},
        {'.', {"--probe", "1049", "--temp", "800", "--unit", "bar"}, ExitUsageError, "",
         "unit 'bar' is not atm, ppm or percent"},
        {'.', {"--probe", "1049", "--temp", "800", "--co", "0.2"}, ExitUsageError, "", "--co"},
    };
    for (const Case& c : cases) {
        const Report report = Oxygen(c.arguments, {c.decimalSymbol});
        // ExitOutsideModel still comes with a value on stdout, whereas ExitFailure and
        // ExitUsageError leave stdout empty. Checking the status alone would miss a value printed
        // beside a refusal.
        EXPECT_EQ(report.status, c.status) << Describe(c.arguments);
        EXPECT_EQ(report.out, c.out) << Describe(c.arguments);
        if (c.errPart.empty()) {
            EXPECT_EQ(report.err, "") << Describe(c.arguments);
        } else {
            EXPECT_NE(report.err.find(c.errPart), std::string::npos) << Describe(c.arguments) << ": " << report.err;
        }
    }
}

// Every row's oxygen_partial_pressure is what the oxygen command prints for
// that row's probe and temperature, empty where the command fails; the
// column sits right after carbon_potential, in both decimal symbols.
TEST_F(ProbeCommandsTest, BatchOxygenColumnEqualsTheOxygenCommand) {
    // Written with '.' and converted for each pass. Ordinary readings are mixed with a word, an
    // empty cell and voltages too extreme to compute, and each is paired with each temperature: 14
    // by 7, or 98 rows.
    const std::vector<std::string> probes = {"0", "-0", "1", "49.5", "820.7", "1049", "1123.25", "1250",
                                             "-5",  "-2600", "300000", "-300000", "x", ""};
    const std::vector<std::string> temps = {"20", "780", "800", "912.5", "1000", "-273.15", "t"};
    for (const char decimalSymbol : {'.', ','}) {
        // With decimal commas the fields are split by ';', or a value such as 912,5 would fall
        // into two fields.
        const char separator = decimalSymbol == ',' ? ';' : ',';
        std::string input = std::string("temp") + separator + "probe\n";
        std::vector<std::pair<std::string, std::string>> rows;
        // Both loops copy their strings, because the replacement below changes them and the lists
        // must keep their '.' for the other decimal symbol.
        for (std::string probe : probes) {
            for (std::string temp : temps) {
                std::replace(probe.begin(), probe.end(), '.', decimalSymbol);
                std::replace(temp.begin(), temp.end(), '.', decimalSymbol);
                input += temp + separator + probe + "\n";
                // Keeps the row's texts as the log has them, in input order, so that output line i
                // + 1 can be matched with rows[i].
                rows.emplace_back(probe, temp);
            }
        }
        kilnwise::testing::TextSource source(input, 97);
        kilnwise::testing::TextSink sink;
        BatchOptions options;
        options.columns.withOxygen = true;
        options.columns.numberFormat = {decimalSymbol};
        options.workerThreads = 2;
        // Far smaller than the input, so that the rows are not handled as one block; with two
        // workers, the comparison by index below also demands that the output keeps the input's
        // order.
        options.blockBytes = 64;
        RunBatchPipeline(source, sink, options);

        std::vector<std::string> lines;
        for (std::size_t start = 0; start < sink.text.size();) {
            const std::size_t end = sink.text.find('\n', start);
            lines.push_back(sink.text.substr(start, end - start));
            start = end + 1;
        }
        // Stops here on a mismatch, since the loop below indexes lines by row. The extra line is
        // the header: 99 lines for 98 rows.
        ASSERT_EQ(lines.size(), rows.size() + 1) << decimalSymbol;
        EXPECT_EQ(lines[0], std::string("temp") + separator + "probe" + separator + "carbon_potential" + separator +
                                "oxygen_partial_pressure" + separator + "warning" + separator + "error");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& [probe, temp] = rows[i];
            const std::vector<std::string> fields = SplitFields(lines[i + 1], separator);
            // The fields are temp, probe, carbon potential, oxygen, warning and error. Indexes 2,
            // 3 and 5 are read below, so a short line must end the test first.
            ASSERT_EQ(fields.size(), 6U) << lines[i + 1];
            const Report single = Oxygen({"--probe", probe, "--temp", temp}, {decimalSymbol});
            // A reading outside the model still has an answer, so both statuses count as printed.
            // Taking success alone would wrongly expect an empty field for 0 mV at 20 degrees C.
            const bool printed = single.status == ExitSuccess || single.status == ExitOutsideModel;
            const std::string expected = printed ? single.out.substr(0, single.out.size() - 1) : std::string();
            EXPECT_EQ(fields[3], expected) << "probe '" << probe << "', temp '" << temp << "': " << single.err;
            // A row whose oxygen pressure fails says why, unless its carbon
            // potential failed first.
            if (!printed && !fields[2].empty()) {
                // The command's message starts with the program's name, where the batch error
                // field has "oxygen: " instead. The name is cut off before comparing, and the
                // field gets the line end that the message carries.
                const std::string prefix = "kilnwise-calc: ";
                ASSERT_EQ(single.err.rfind(prefix, 0), 0U) << single.err;
                EXPECT_EQ(fields[5] + "\n", "oxygen: " + single.err.substr(prefix.size())) << lines[i + 1];
            }
        }
    }
}

// An unknown column name for --with must be a usage error, not a column silently left out.
TEST_F(ProbeCommandsTest, BatchWithTakesOnlyOxygen) {
    const std::vector<std::string_view> arguments = {"--with", "nitrogen"};
    // RunBatchCommand is called with a fifth argument, so the lambda supplies it and keeps the
    // four-parameter shape that Run calls.
    const Report report = test_support::Run([](std::span<const std::string_view> a, std::ostream& out,
                                 std::ostream& err, NumberFormat format) { return RunBatchCommand(a, out, err, format, -1); },
                              arguments);
    EXPECT_EQ(report.status, ExitUsageError);
    // Other mistakes give the same status, so the message shows that it was --with that was
    // refused.
    EXPECT_NE(report.err.find("option '--with' takes oxygen"), std::string::npos) << report.err;
}

} // namespace
