// Every command on readings no furnace gives and on readings outside where
// the probe and the model hold: the first refused (status 1, nothing
// printed, the input named with its value and unit), the second computed and
// printed with a warning on stderr and status 5. The same rule as a log's
// rows (batch_process_test).

#include "cli/commands/calculate.h"
#include "cli/commands/calibrate.h"
#include "cli/commands/check.h"
#include "cli/commands/oxygen.h"
#include "cli/commands/setpoint.h"
#include "cli/commands/table.h"
#include "cli/shell/exit_status.h"
#include "command_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kilnwise::cli {
namespace {

using test_support::Describe;
using test_support::Report;

using Entry = std::function<int(std::span<const std::string_view>, std::ostream&, std::ostream&, NumberFormat)>;

struct Case {
    Entry command;
    std::vector<std::string_view> arguments;
    int status;
    std::string errPart;  // a part of stderr
};

TEST(ReadingRange, EveryCommandRefusesTheImpossibleAndMarksWhatLiesOutsideTheModel) {
    const Entry single = RunCalculationCommand, setpoint = RunSetpointCommand, calibrate = RunCalibrateCommand,
                oxygen = RunOxygenCommand, check = RunCheckCommand, table = RunTableCommand;
    const std::string absoluteZero = "is at or below absolute zero (-273.15 degrees C)";
    const std::vector<Case> cases = {
        // The single calculation, as check refuses the same temperature.
        {single, {"--temp=-500F"}, ExitFailure, "temp: -500 °F (-295.555555555556 degrees C) " + absoluteZero},
        {single, {"--temp=-999"}, ExitFailure, "temp: -999 degrees C " + absoluteZero},
        {single, {"--temp=0K"}, ExitFailure, "temp: 0 K (-273.15 degrees C) " + absoluteZero},
        {single, {"--temp=0"}, ExitOutsideModel, "warning: temp: 0 degrees C lies outside 700 to 1100 degrees C"},
        {single, {"--temp=1200"}, ExitOutsideModel, "warning: temp: 1200 degrees C lies outside"},
        {single, {"--probe=-999"}, ExitOutsideModel, "warning: probe: -999 mV lies outside 0 to 1400 mV"},
        {single, {"--probe=99999"}, ExitOutsideModel, "warning: probe: 99999 mV lies outside"},
        {single, {"--probe=1.5V"}, ExitOutsideModel, "warning: probe: 1.5 V (1500 mV) lies outside"},
        {single, {"--co=-0.315"}, ExitFailure, "co: -0.315 atm is not above 0"},
        {single, {"--co=0"}, ExitFailure, "co: 0 atm is not above 0"},
        {single, {"--co=150%"}, ExitFailure, "co: 150% (1.5 atm) is above 1 atm"},
        {single, {"--co=2.37atm"}, ExitOutsideModel, "warning: co: 2.37 atm is above 1 atm"},
        {single, {"--temp=700", "--probe=0"}, ExitSuccess, ""},
        {single, {"--temp=1100", "--probe=1400"}, ExitSuccess, ""},
        // The setpoint's conditions, and the voltage it finds.
        {setpoint, {"--target", "0.8", "--temp", "-999"}, ExitFailure, "temp: -999 degrees C " + absoluteZero},
        {setpoint, {"--target", "0.3", "--temp", "650"}, ExitOutsideModel, "warning: temp: 650 degrees C lies outside"},
        {setpoint, {"--target", "3.79"}, ExitOutsideModel, "warning: setpoint probe: "},
        {calibrate, {"--measured", "0.5", "--probe", "1049", "--temp", "-300"}, ExitFailure,
         "temp: -300 degrees C " + absoluteZero},
        {calibrate, {"--measured", "0.3", "--probe", "1049", "--temp", "650"}, ExitOutsideModel,
         "warning: temp: 650 degrees C lies outside"},
        {oxygen, {"--probe", "1049", "--temp", "-300"}, ExitFailure, "temp: -300 degrees C " + absoluteZero},
        {oxygen, {"--probe", "1049", "--temp", "0"}, ExitOutsideModel, "warning: temp: 0 degrees C lies outside"},
        {oxygen, {"--probe", "-999", "--temp", "800"}, ExitOutsideModel, "warning: probe: -999 mV lies outside"},
        {check, {"--probe", "1130", "--temp=-500F", "--co", "0.2", "--h2", "0.4"}, ExitFailure,
         "temp: -500 °F (-295.555555555556 degrees C) " + absoluteZero},
        {check, {"--probe", "1130", "--temp", "0", "--co", "0.2", "--h2", "0.4"}, ExitOutsideModel,
         "warning: temp: 0 degrees C lies outside"},
        // A table's cells at absolute zero fail; a range beyond the model's is said once.
        {table, {"--probe", "1049", "--temp", "-300:800:1100", "--csv"}, ExitPartial,
         "1 of 2 cells failed; first: probe 1049, temp -300: temp: -300 degrees C " + absoluteZero},
        {table, {"--probe", "1049", "--temp", "-273.15:800:1073.15", "--csv"}, ExitPartial,
         "1 of 2 cells failed; first: probe 1049, temp -273.15: temp: -273.15 degrees C " + absoluteZero},
        {table, {"--probe", "1000:1500:250", "--temp", "600:800:100", "--csv"}, ExitOutsideModel,
         "warning: temp: 600 degrees C lies outside"},
        {table, {"--probe", "1000:1500:250", "--temp", "800", "--csv"}, ExitOutsideModel,
         "warning: probe: 1500 mV lies outside"},
        {table, {"--co", "0", "--probe", "1049"}, ExitFailure, "co: 0 atm is not above 0"},
    };
    for (const Case& c : cases) {
        const Report report = test_support::Run(c.command, c.arguments);
        EXPECT_EQ(report.status, c.status) << Describe(c.arguments) << "\n" << report.err;
        // Refused: nothing printed; computed: the result printed.
        EXPECT_EQ(report.out.empty(), c.status == ExitFailure) << Describe(c.arguments) << "\n" << report.out;
        if (c.errPart.empty()) {
            EXPECT_EQ(report.err, "") << Describe(c.arguments);
        } else {
            EXPECT_NE(report.err.find(c.errPart), std::string::npos) << Describe(c.arguments) << "\n" << report.err;
        }
    }
}

// A CO setting above 1 atm is no setting: calibrate says the figure with its
// unit and refuses; typed back with its unit, the calculation takes it (and
// marks it), giving the measured carbon potential again.
TEST(ReadingRange, CalibrateRefusesACoAboveOneAtmAndTheCalculationTakesItBack) {
    const Report calibrated = test_support::Run(RunCalibrateCommand, {"--measured", "1.31", "--probe", "1041", "--temp", "924"});
    EXPECT_EQ(calibrated.status, ExitFailure);
    EXPECT_EQ(calibrated.out, "");
    EXPECT_EQ(calibrated.err, "kilnwise-calc: the CO partial pressure that gives this carbon potential is "
                              "2.3751895918384 atm, above the 1 atm of the whole furnace atmosphere: no CO setting "
                              "can hold it; check the measured carbon potential, the probe voltage and the "
                              "temperature\n");
    const Report inPercent = test_support::Run(
        RunCalibrateCommand, {"--measured", "1.31", "--probe", "1041", "--temp", "924", "--unit", "co=%"});
    EXPECT_EQ(inPercent.status, ExitFailure);
    EXPECT_NE(inPercent.err.find("is 237.51895918384% (2.3751895918384 atm), above the 1 atm"), std::string::npos)
        << inPercent.err;

    const Report back = test_support::Run(RunCalculationCommand, {"--co", "2.3751895918384atm", "--probe", "1041", "--temp", "924"});
    EXPECT_EQ(back.status, ExitOutsideModel);
    EXPECT_EQ(back.out, "1.31\n");
    EXPECT_NE(back.err.find("warning: co: 2.3751895918384 atm is above 1 atm"), std::string::npos) << back.err;
    // Below 1 atm calibrate prints as before.
    const Report possible = test_support::Run(RunCalibrateCommand, {"--measured", "0.455311757025905", "--probe", "1049", "--temp", "800"});
    EXPECT_EQ(possible.status, ExitSuccess) << possible.err;
    EXPECT_EQ(possible.out, "0.315\n");
}

// "1049e+" is refused in every unit and by every command that reads it, as a
// log's row refuses it; "1049e3" and "1049" are numbers.
TEST(ReadingRange, AnExponentMarkerWithoutDigitsIsNoNumber) {
    for (std::string_view text : {"1049e+", "1049E", "1049e-", "1049e+ "}) {
        const Report report = test_support::Run(RunCalculationCommand, {"--probe", text});
        EXPECT_EQ(report.status, ExitFailure) << text << report.err;
        EXPECT_NE(report.err.find("is not a valid floating point value"), std::string::npos) << text << report.err;
    }
    EXPECT_EQ(test_support::Run(RunOxygenCommand, {"--probe", "1049", "--temp", "800e"}).status, ExitFailure);
    EXPECT_EQ(test_support::Run(RunCalculationCommand, {"--probe", "1.049e3"}).status, ExitSuccess);
}

} // namespace
} // namespace kilnwise::cli
