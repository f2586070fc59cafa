#include "cli/commands/setpoint.h"

#include "atmosphere/workflows/setpoint.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/number_text.h"
#include "cli/shell/command_runner.h"
#include "cli/shell/flag_table.h"
#include "cli/shell/condition_flags.h"

#include <array>
#include <optional>
#include <ostream>

namespace kilnwise::cli {

using atmosphere::FailureText;
using atmosphere::LocalisedStartup;
using atmosphere::SetpointOutcome;

namespace {

} // namespace

// What "kilnwise-calc setpoint --help" and the full help say about setpoint.
const CommandHelp SetpointHelp = {
    .synopsis = "setpoint --target CP [OPTION]...\n",
    .section = std::string(
        "kilnwise-calc setpoint --target CP [--alloy --percent --temp --co]\n"
        "                       [--unit probe=V]\n"
        "  The probe voltage in mV (in V with --unit probe=V) at which the model gives\n"
        "  the carbon potential CP,\n"
        "  solved from the model in extended precision and printed like any result.\n"
    ) + FlagLines(CommandId::Setpoint, {"--target"}) + std::string(
        "  With a positive CO term only targets above 0 and below 3.792 can be\n"
        "  reached, with a negative one only targets below 0 or above 3.792; another\n"
        "  target is refused with the range that can be reached. A target at or\n"
        "  above the soot limit (carbon activity 1, see check) is warned of on\n"
        "  standard error; the voltage is still printed.\n"
        "  Exit status: 0 voltage printed, 5 printed but a reading (or the voltage)\n"
        "  lies outside where the probe and the model hold, said on standard error,\n"
        "  1 an input did not convert or was refused, the target is out of reach or\n"
        "  the arithmetic failed, 2 usage error.\n"
        "  Example: kilnwise-calc setpoint --target 0.8 --temp 925 --co 0.2\n"),
    .usageHint =
        "Usage: kilnwise-calc setpoint --target CP [--alloy NAME|INDEX] [--percent TEXT]\n"
        "                              [--temp TEXT] [--co TEXT]\n"
        "Try 'kilnwise-calc setpoint --help' for more information.\n",
};

ParsedSetpoint ParseSetpointArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {FlagsOf(CommandId::Setpoint)});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    SetpointRequest request;
    static_cast<Conditions&>(request) = LocalisedStartup(format);
    bool targetGiven = false;
    std::optional<UsageError> error;
    const auto& flags = std::get<ParsedFlags>(parse).flags;
    if (auto unitError = ReadUnitFlags(flags, request.units)) return UsageError{std::move(*unitError)};
    for (const GivenFlag& given : flags) {
        if (given.flag == UnitFlag.name) continue;
        if (given.flag == "--target") {
            request.target = given.value;
            targetGiven = true;
        } else {
            ApplyConditionFlag(given, request, error, request.units);
        }
    }
    if (error) return *error;
    if (!targetGiven) return UsageError{"option '--target' is required (the carbon potential to reach)"};
    return request;
}

int RunSetpoint(const SetpointRequest& request, std::ostream& out, std::ostream& err) {
    const Unit probeUnit = request.units.OutputOf(Input::Probe);
    const SetpointOutcome outcome = SolveSetpoint(request, request.target, probeUnit);
    if (!outcome) return ReportFailure(err, FailureText(outcome.Fault()));
    if (outcome->sootWarning) ReportNotice(err, *outcome->sootWarning);
    out << atmosphere::TextInUnit(outcome->voltage, probeUnit, request.numberFormat) << '\n';
    return ReportWarnings(err, outcome.warnings);
}

int RunSetpointCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format) {
    return RunParsedCommand(ParseSetpointArguments(arguments, format), SetpointHelp, out, err,
                            [&](const SetpointRequest& request) { return RunSetpoint(request, out, err); });
}

} // namespace kilnwise::cli
