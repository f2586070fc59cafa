// kilnwise-calc setpoint in-process: the voltage found gives the target
// back through the model, targets out of reach are refused with the range
// that can be reached, and every argument error is reported.

#include "support/number_formats.h"
#include "cli/commands/setpoint.h"
#include "cli/commands/calculate.h"
#include "calc/setpoint_inversion.h"

#include "calc/carbon_potential.h"
#include "calc/number_text.h"

#include "command_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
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

// Checks the setpoint command by going both ways through the model: a known carbon potential must
// give its voltage, and a printed voltage must give its target back. Setpoint runs the command
// through Run, and the voltage is cut from the Report's stdout and handed to
// ComputeCarbonPotential as text. How close the result must be follows from the fifteen digits
// printed; one test calls ProbeVoltageForPotential directly to check the value before rounding.
// The remaining tests cover refusals, arithmetic failures, usage errors, help and the decimal
// comma. No state passes from one test to another.
Report Setpoint(const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    return Run(RunSetpointCommand, arguments, format);
}

// An empty fixture: each test builds its own cases and can run alone.
class SetpointTest : public testing::Test {
protected:
};

// The model's own reference results, read backwards: each was computed at
// 1049 mV (820.7 mV for the last), so that is the voltage to find.
TEST_F(SetpointTest, FindsTheVoltageOfTheModelsReferenceResults) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view out;
        std::string_view errPart = {};  // empty: stderr is empty
    };
    const std::vector<Case> cases = {
        {{"--target", "0.455311757025905"}, "1049\n"},
        {{"--target", "0.443630152012705", "--alloy", "Silicon"}, "1049\n"},
        {{"--target", "0.453128760452497", "--alloy", "Manganese"}, "1049\n"},
        {{"--target", "0.463209342628062", "--alloy", "Chromium"}, "1049\n"},
        {{"--target", "0.453483338679628", "--alloy", "Nickel"}, "1049\n"},
        {{"--target", "0.456909897687233", "--alloy", "Molybdenum"}, "1049\n"},
        {{"--target", "0.45730360932143", "--alloy", "Aluminium"}, "1049\n"},
        {{"--target", "0.456288006087554", "--alloy", "Copper"}, "1049\n"},
        {{"--target", "0.468832729389533", "--alloy", "Vanadium"}, "1049\n"},
        {{"--target", "0.511328326163295", "--alloy", "3", "--percent", "1.0"}, "1049\n"},
        // Right, but a CO of 1 atm at 800 degrees C soots from 0.92 %C.
        {{"--target", "1.14616185963173", "--co", "1"}, "1049\n", "lies above the soot limit"},
        {{"--target=0.223901725804575", "--temp=1000"}, "1049\n"},
        {{"--target", "0.00367968208493138"}, "820.7\n"},
        // A negative CO term (a CO at or below 0 is refused, but an alloy
        // factor below 0 gives one) reaches targets below 0.
        {{"--target", "-0.599207424320349", "--alloy", "Manganese", "--percent", "-54.79452054794520548"}, "1049\n"},
    };
    for (const Case& c : cases) {
        const Report report = Setpoint(c.arguments);
        EXPECT_EQ(report.status, ExitSuccess) << Describe(c.arguments);
        EXPECT_EQ(report.out, c.out) << Describe(c.arguments);
        if (c.errPart.empty()) {
            EXPECT_EQ(report.err, "") << Describe(c.arguments);
        } else {
            EXPECT_NE(report.err.find(c.errPart), std::string::npos) << Describe(c.arguments) << ": " << report.err;
        }
    }
}

// Realistic targets, temperatures, CO pressures and every alloy: the
// printed voltage, read back and put through the model, gives the target to
// at least 12 significant digits.
TEST_F(SetpointTest, PrintedVoltageGivesTheTargetBackOverARealisticGrid) {
    // Kept as texts so that the command and the model read exactly the same input, with no
    // conversion in between.
    const std::vector<std::string> percents = {"0", "0.15", "0.8", "2.5"};
    const std::vector<std::string> temperatures = {"780", "815.5", "850", "900", "925", "960", "1000"};
    const std::vector<std::string> pressures = {"0.15", "0.2", "0.25", "0.315", "0.4"};
    const std::vector<std::string> targets = {"0.1", "0.25", "0.4", "0.55", "0.65", "0.8",
                                              "0.95", "1.1", "1.25", "1.4", "1.5"};
    // Counts the combinations that got as far as the comparison, for the check after the loops.
    int checked = 0;
    for (int alloy = 0; alloy < static_cast<int>(kilnwise::AlloyNames.size()); ++alloy) {
        // The argument list only holds a view of this text, so it needs a variable that outlives
        // the inner loops.
        const std::string alloyText = std::to_string(alloy);
        for (const std::string& percent : percents) {
            for (const std::string& temperature : temperatures) {
                for (const std::string& pressure : pressures) {
                    for (const std::string& target : targets) {
                        const std::vector<std::string_view> arguments = {
                            "--target", target, "--alloy", alloyText, "--percent", percent,
                            "--temp", temperature, "--co", pressure};
                        const Report report = Setpoint(arguments);
                        // Asserts instead of expecting, because a failed run leaves no voltage to
                        // read back and thousands of combinations would repeat the same message.
                        ASSERT_EQ(report.status, ExitSuccess) << Describe(arguments) << report.err;
                        // Makes sure there is a last character to cut off in the next step.
                        ASSERT_TRUE(report.out.ends_with('\n'));
                        const std::string voltage = report.out.substr(0, report.out.size() - 1);
                        const long double potential =
                            ComputeCarbonPotential(alloy, percent, voltage, temperature, pressure, Point);
                        const long double wanted = TextToNumber(target, Point);
                        // Relative to the target: for 0.8 the result may be off by 4e-13. Half a
                        // unit in the twelfth digit is never a smaller share than 5e-13, so this
                        // bound holds for any leading digits. The printed voltage fits within it:
                        // near 1100 mV its rounding is at most 5e-12 mV, which moves the potential
                        // by a share of about 1e-13.
                        EXPECT_LE(std::fabs(potential - wanted), 5e-13L * wanted)
                            << Describe(arguments) << " -> " << voltage << " -> " << NumberToText(potential, Point);
                        ++checked;
                    }
                }
            }
        }
    }
    // Nine alloys and the lengths of the four lists make 13860. Anyone who adds an alloy or
    // changes a list must change this product too; it also shows that no loop was skipped.
    EXPECT_EQ(checked, 9 * 4 * 7 * 5 * 11);
}

// Before it is printed the voltage is good to the last few bits of the
// extended format, far beyond what double precision would give (about
// 1e-15 here).
TEST_F(SetpointTest, UnroundedVoltageIsExactToExtendedPrecision) {
    // Four alloys, three temperatures, three pressures and four targets make 144 combinations. The
    // target 3.5 lies close to the model's limit of 3.792.
    for (int alloy : {0, 1, 3, 8}) {
        for (long double temperature : {780.0L, 900.0L, 1000.0L}) {
            for (std::string_view pressure : {"0.15", "0.315", "0.4"}) {
                for (std::string_view target : {"0.1", "0.7", "1.5", "3.5"}) {
                    const long double wanted = TextToNumber(target, Point);
                    // Calls the inversion directly, because the command's output is already
                    // rounded to fifteen digits and would hide the precision tested here.
                    const long double voltage = kilnwise::ProbeVoltageForPotential(wanted, alloy, 0.5L, temperature,
                                                                         TextToNumber(pressure, Point)).value;
                    // 21 significant digits: TextToNumber reads them to within
                    // a few units of the last of the 64 bits.
                    char voltageText[64];
                    // One digit before the point and twenty after it. With sign, point and a
                    // four-digit exponent the text has at most 29 characters, so the buffer is
                    // large enough.
                    std::snprintf(voltageText, sizeof voltageText, "%.20Le", voltage);
                    const long double potential = ComputeCarbonPotential(
                        alloy, "0.5", voltageText, NumberToText(temperature, Point), pressure, Point);
                    // About 460 times the spacing of a 64-bit significand, 1.08e-19, which leaves
                    // room for the rounding of both calculations. It is still below the 2.2e-16
                    // spacing of double precision, so a step done in double would be likely to
                    // show.
                    EXPECT_LE(std::fabs(potential - wanted), 5e-17L * wanted)
                        << "alloy " << alloy << " T " << NumberToText(temperature, Point) << " p " << pressure
                        << " target " << target << " voltage " << voltageText;
                }
            }
        }
    }
}

TEST_F(SetpointTest, RefusesTargetsOutOfReachNamingTheReachableRange) {
    const std::string positive =
        "under these conditions the model gives only values above 0 and below 3.792\n";
    const std::string negative =
        "with a negative CO term the model gives only values below 0 or above 3.792\n";
    struct Case {
        std::vector<std::string_view> arguments;
        std::string err;
    };
    // Manganese at this percentage has an alloy factor of exactly 0.
    const std::string_view zeroFactor = "-27.39726027397260274";
    const std::vector<Case> cases = {
        {{"--target", "0"}, "kilnwise-calc: no probe voltage gives a carbon potential of 0: " + positive},
        {{"--target", "-0.1"}, "kilnwise-calc: no probe voltage gives a carbon potential of -0.1: " + positive},
        {{"--target", "3.792"}, "kilnwise-calc: no probe voltage gives a carbon potential of 3.792: " + positive},
        {{"--target", "4"}, "kilnwise-calc: no probe voltage gives a carbon potential of 4: " + positive},
        {{"--target", "0.5", "--alloy", "Manganese", "--percent", "-54.79452054794520548"},
         "kilnwise-calc: no probe voltage gives a carbon potential of 0.5: " + negative},
        {{"--target", "0", "--alloy", "Manganese", "--percent", "-54.79452054794520548"},
         "kilnwise-calc: no probe voltage gives a carbon potential of 0: " + negative},
        {{"--target", "3.792", "--alloy", "Manganese", "--percent", "-54.79452054794520548"},
         "kilnwise-calc: no probe voltage gives a carbon potential of 3.792: " + negative},
        // A negative alloy factor makes the CO term negative too.
        {{"--target", "1", "--alloy", "Manganese", "--percent", "-30"},
         "kilnwise-calc: no probe voltage gives a carbon potential of 1: " + negative},
        {{"--target", "3.792", "--alloy", "Manganese", "--percent", zeroFactor},
         "kilnwise-calc: no probe voltage gives a carbon potential of 3.792: "
         "with a CO term of zero the model gives 3.792 at every voltage\n"},
    };
    for (const Case& c : cases) {
        const Report report = Setpoint(c.arguments);
        EXPECT_EQ(report.status, ExitFailure) << Describe(c.arguments);
        EXPECT_EQ(report.out, "") << Describe(c.arguments);
        EXPECT_EQ(report.err, c.err);
    }
    // The zero factor is what the model computes too: 3.792 at any voltage.
    EXPECT_EQ(NumberToText(ComputeCarbonPotential(2, zeroFactor, "900", "800", ".315", Point), Point), "3.792");
}

// Just inside each end of the reachable ranges the voltage still gives the
// target back, as closely as a 15-digit voltage allows: rounding it by half
// a unit in its 15th digit moves the result by |Cp (1 - Cp / 3.792)| / k
// times that, which next to the pole of a negative CO term exceeds 1e-12.
TEST_F(SetpointTest, ReachesTargetsNextToTheLimitsAsCloselyAsThePrintedVoltageAllows) {
    // The negative CO term through a negative alloy factor, a CO at or
    // below 0 being refused.
    struct Case {
        std::string_view target, manganese;
    };
    const Case cases[] = {
        {"0.0001", "0"}, {"3.79", "0"}, {"3.7919", "0"},
        {"-0.0001", "-54.79452054794520548"}, {"-50", "-54.79452054794520548"},
        {"3.7921", "-54.79452054794520548"}, {"100", "-54.79452054794520548"},
    };
    const long double k = (800 + 273.15L) * 0.04302L;
    for (const Case& c : cases) {
        const Report report = Setpoint({"--target", c.target, "--alloy", "Manganese", "--percent", c.manganese});
        // Next to the limits the voltage lies beyond what a probe reads: marked.
        ASSERT_TRUE(report.status == ExitSuccess || report.status == ExitOutsideModel) << c.target << report.err;
        const std::string voltageText = report.out.substr(0, report.out.size() - 1);
        const long double voltage = TextToNumber(voltageText, Point);
        const long double potential = ComputeCarbonPotential(2, c.manganese, voltageText, "800", ".315", Point);
        const long double wanted = TextToNumber(c.target, Point);
        const long double halfDigit = 0.5L * std::pow(10.0L, std::floor(std::log10(std::fabs(voltage))) - 14);
        const long double bound = std::fabs(wanted * (1 - wanted / 3.792L)) / k * halfDigit * 1.01L;
        EXPECT_LE(std::fabs(potential - wanted), bound)
            << c.target << " -> " << voltageText << " -> " << NumberToText(potential, Point);
    }
}

TEST_F(SetpointTest, NamesTheTextOrTheArithmeticThatFailed) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view err;
    };
    const std::vector<Case> cases = {
        {{"--target", "0.8x"},
         "kilnwise-calc: target: '0.8x' is not a valid floating point value\n"},
        {{"--target", "0.8", "--temp", "hot"},
         "kilnwise-calc: temp: 'hot' is not a valid floating point value\n"},
        {{"--target", "0.8", "--co", ""},
         "kilnwise-calc: co: '' is not a valid floating point value\n"},
        {{"--target", "0.8", "--percent", "1,5"},
         "kilnwise-calc: percent: '1,5' is not a valid floating point value\n"},
        // Several bad texts: the first in the model's reading order.
        {{"--target", "t", "--temp", "x", "--percent", "p"},
         "kilnwise-calc: percent: 'p' is not a valid floating point value\n"},
        {{"--target", "t", "--co", "c", "--temp", "x"},
         "kilnwise-calc: target: 't' is not a valid floating point value\n"},
        // Where the model itself fails, so does its inversion.
        // Readings outside physics are refused before the model meets them.
        {{"--target", "0.8", "--co", "0"},
         "kilnwise-calc: co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere\n"},
        {{"--target", "0.8", "--temp", "-273.15"},
         "kilnwise-calc: temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no temperature "
         "(a controller's fault code?)\n"},
        {{"--target", "0.8", "--co", "1E-4931"},
         "kilnwise-calc: floating point overflow (result beyond the extended range)\n"},
        {{"--target", "0.8", "--co", "1E-20", "--temp", "1E4932"},
         "kilnwise-calc: floating point overflow (result beyond the extended range)\n"},
        // The 0 / 0 of a zero alloy factor over a CO of 0 is never reached:
        // the CO is refused first.
        {{"--target", "0.8", "--co", "0", "--percent", "0", "--alloy", "Manganese", "--percent",
          "-27.39726027397260274"},
         "kilnwise-calc: co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere\n"},
    };
    for (const Case& c : cases) {
        const Report report = Setpoint(c.arguments);
        EXPECT_EQ(report.status, ExitFailure) << Describe(c.arguments);
        EXPECT_EQ(report.out, "") << Describe(c.arguments);
        EXPECT_EQ(report.err, c.err) << Describe(c.arguments);
    }
}

TEST_F(SetpointTest, UsageErrorsPrintTheCommandsUsage) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view message;
    };
    // An alloy that is not in the list counts as a usage error, unlike a number that cannot be
    // read. The first row has no arguments at all, which shows that the target has no start-up
    // value.
    const std::vector<Case> cases = {
        {{}, "option '--target' is required (the carbon potential to reach)"},
        {{"--temp", "900"}, "option '--target' is required (the carbon potential to reach)"},
        {{"--target"}, "option '--target' needs a value"},
        {{"--target", "0.8", "--probe", "1000"}, "unknown option '--probe'"},
        {{"--target", "0.8", "0.9"}, "unexpected argument '0.9'"},
        {{"--target", "0.8", "--alloy", "Iron"},
         "unknown alloy 'Iron' (expected a list item such as 'Chromium', or an index 0 to 8)"},
    };
    for (const Case& c : cases) {
        const Report report = Setpoint(c.arguments);
        EXPECT_EQ(report.status, ExitUsageError) << Describe(c.arguments);
        EXPECT_EQ(report.out, "") << Describe(c.arguments);
        // The line feed makes the message the complete first line; the usage text follows it, so
        // the whole of stderr cannot be compared.
        EXPECT_TRUE(report.err.starts_with("kilnwise-calc: " + std::string(c.message) + "\n"))
            << report.err;
        EXPECT_NE(report.err.find("Usage: kilnwise-calc setpoint --target CP"), std::string::npos) << report.err;
    }
}

TEST_F(SetpointTest, FlagsTakeTheirValueEitherWayAndTheLastOneCounts) {
    // Names the alloy in lower case, while the other two runs give its index 4, so equal output
    // also shows that both forms pick the same alloy.
    const Report spaced = Setpoint({"--target", "0.9", "--temp", "900", "--co", "0.2", "--alloy", "nickel",
                                    "--percent", "2"});
    const Report joined = Setpoint({"--target=0.9", "--temp=900", "--co=0.2", "--alloy=4", "--percent=2"});
    // The first target of 0.1 and temperature of 1 must have no effect; if either counted, the
    // voltage would differ.
    const Report repeated = Setpoint({"--target", "0.1", "--temp", "1", "--target", "0.9", "--temp", "900",
                                      "--co=0.2", "--alloy=4", "--percent=2"});
    ASSERT_EQ(spaced.status, ExitSuccess) << spaced.err;
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_EQ(repeated.out, spaced.out);
    // Equal outputs could all be wrong in the same way, so the shared voltage is also put through
    // the model.
    const long double potential =
        ComputeCarbonPotential(4, "2", spaced.out.substr(0, spaced.out.size() - 1), "900", "0.2", Point);
    EXPECT_LE(std::fabs(potential - 0.9L), 5e-13L) << NumberToText(potential, Point);
}

TEST_F(SetpointTest, StatusOutputAndErrorOfTypicalRuns) {
    // The error texts are only beginnings: the one for '0,5' stops before the reason is given.
    ExpectRuns(RunSetpointCommand, {
        {{"--target", "0.455311757025905"}, ExitSuccess, "1049\n", ""},
        {{"--target=0.443630152012705", "--alloy=silicon"}, ExitSuccess, "1049\n", ""},
        {{"--target", "4"}, ExitFailure, "", "kilnwise-calc: no probe voltage gives a carbon potential of 4: "},
        {{"--target", "0,5"}, ExitFailure, "", "kilnwise-calc: target: '0,5'"},
        {{}, ExitUsageError, "", "kilnwise-calc: option '--target' is required"},
    });
}

TEST_F(SetpointTest, HelpWinsOverEverythingElse) {
    // The type is written out for the first list only, because plain braces would not tell the
    // loop what its elements are. An unknown flag and an unreadable target would each fail alone,
    // so these lists show that help is found even after them.
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--help"}, {"-h"}, {"--bogus", "--help"}, {"--target", "x", "-h"}}) {
        const Report report = Setpoint(arguments);
        EXPECT_EQ(report.status, ExitSuccess) << Describe(arguments);
        EXPECT_TRUE(report.out.starts_with("Usage: kilnwise-calc setpoint --target CP")) << report.out;
        EXPECT_NE(report.out.find("Example: kilnwise-calc setpoint"), std::string::npos);
        EXPECT_EQ(report.err, "");
    }
}

TEST_F(SetpointTest, ReadsAndWritesTheDecimalSymbol) {
    // Leaves out the digit before the comma in ",315", which has to be read as 0,315.
    const Report comma = Setpoint({"--target", "0,455311757025905", "--percent", "0,15", "--co", ",315"}, Comma);
    EXPECT_EQ(comma.status, ExitSuccess) << comma.err;
    EXPECT_EQ(comma.out, "1049\n");
    // The voltage above is a whole number and shows no decimal symbol; this target gives one with
    // a fraction, so the comma in the output is seen.
    const Report fraction = Setpoint({"--target", "0,00367968208493138", "--percent", "0,15", "--co", ",315"}, Comma);
    EXPECT_EQ(fraction.out, "820,7\n");
    // The comma has to appear in both numbers of the refusal, the target and the limit of the
    // range.
    const Report refused = Setpoint({"--target", "4,5", "--percent", "0", "--co", "1"}, Comma);
    EXPECT_EQ(refused.err, "kilnwise-calc: no probe voltage gives a carbon potential of 4,5: under these "
                           "conditions the model gives only values above 0 and below 3,792\n");
    // The defaults the user did not type are written with the comma too.
    const Report defaults = Setpoint({"--target", "0,455311757025905"}, Comma);
    // A default handed over with a point, such as 0.15, would not be readable in this format and
    // the run would fail.
    EXPECT_EQ(defaults.status, ExitSuccess) << defaults.err;
    EXPECT_EQ(defaults.out, "1049\n");
}

} // namespace
