#include "cli/commands/calibrate.h"

#include "atmosphere/workflows/calibration.h"
#include "atmosphere/wording/failure_text.h"
#include "cli/shell/command_runner.h"
#include "cli/shell/flag_table.h"

#include <array>
#include <optional>
#include <ostream>

namespace kilnwise::cli {

using atmosphere::FailureText;
using atmosphere::CalibrationOutcome;
using atmosphere::LocalisedStartup;

namespace {

} // namespace

const CommandHelp CalibrateHelp = {
    .synopsis = "calibrate --measured CP --probe MV --temp C [OPTION]...\n",
    .section = std::string(
        "kilnwise-calc calibrate --measured CP --probe MV --temp C\n"
        "                        [--alloy --percent --co] [--unit co=UNIT]\n"
        "  The CO partial pressure at which the model gives the measured carbon\n"
        "  potential CP (a shim-stock analysis) for this probe reading, solved from\n"
        "  the model in extended precision and printed like any result. With --co,\n"
        "  the pressure in use, it also says how far that setting reads off.\n"
    ) + FlagLines(CommandId::Calibrate, {"--measured", "--probe", "--temp", "--co", "--unit"}) + std::string(
        "  With a positive alloy factor only values above 0 and below 3.792 can be\n"
        "  had; another value is refused with the range that can be reached.\n"
        "  Exit status: 0 pressure printed, 5 printed but a reading lies outside\n"
        "  where the probe and the model hold, said on standard error, 1 an input\n"
        "  did not convert or was refused, the value is out of reach, the pressure\n"
        "  found is above 1 atm (no CO setting a furnace holds; the figure is said)\n"
        "  or the arithmetic failed, 2 usage error.\n"
        "  Example: kilnwise-calc calibrate --measured 0.3 --probe 1049 --temp 800\n"
        "           --co 0.20\n"
        "           CO partial pressure 0.198319007260683 (the current 0.20 reads\n"
        "           0.00234011674758826 %C high)\n"
        "  prints that line; without --co only the pressure is printed.\n"),
    .usageHint =
        "Usage: kilnwise-calc calibrate --measured CP --probe MV --temp C\n"
        "                               [--alloy NAME|INDEX] [--percent TEXT] [--co P]\n"
        "Try 'kilnwise-calc calibrate --help' for more information.\n",
};

ParsedCalibrate ParseCalibrateArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {FlagsOf(CommandId::Calibrate)});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    CalibrateRequest request;
    static_cast<Conditions&>(request) = LocalisedStartup(format);
    bool measuredGiven = false, probeGiven = false, temperatureGiven = false;
    std::optional<UsageError> error;
    const auto& flags = std::get<ParsedFlags>(parse).flags;
    if (auto unitError = ReadUnitFlags(flags, request.units)) return UsageError{std::move(*unitError)};
    for (const GivenFlag& given : flags) {
        if (given.flag == UnitFlag.name) continue;
        if (given.flag == "--measured") {
            request.measured = given.value;
            measuredGiven = true;
            continue;
        }
        ApplyConditionFlag(given, request, error, request.units);
        probeGiven |= given.flag == "--probe";
        temperatureGiven |= given.flag == "--temp";
        request.coGiven |= given.flag == "--co";
        request.percentGiven |= given.flag == "--percent";
    }
    if (error) return *error;
    if (!measuredGiven) return UsageError{"option '--measured' is required (the measured carbon potential)"};
    if (!probeGiven) return UsageError{"option '--probe' is required (the probe voltage in mV)"};
    if (!temperatureGiven) return UsageError{"option '--temp' is required (the furnace temperature)"};
    return request;
}

int RunCalibrate(const CalibrateRequest& request, std::ostream& out, std::ostream& err) {
    const CalibrationOutcome outcome = CalibrateCo(request, request.measured, request.coGiven, request.percentGiven,
                                                    request.units.OutputOf(Input::Co));
    for (const std::string& notice : outcome.notices) ReportNotice(err, notice);
    if (!outcome) return ReportFailure(err, FailureText(outcome.Fault()));
    out << *outcome << '\n';
    return ReportWarnings(err, outcome.warnings);
}

int RunCalibrateCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format) {
    return RunParsedCommand(ParseCalibrateArguments(arguments, format), CalibrateHelp, out, err,
                            [&](const CalibrateRequest& request) { return RunCalibrate(request, out, err); });
}

} // namespace kilnwise::cli
