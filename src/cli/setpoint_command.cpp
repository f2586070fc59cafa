#include "cli/setpoint_command.h"

#include "cli/error_report.h"
#include "cli/failure_text.h"
#include "cli/flag_parser.h"
#include "cli/reachable_range_text.h"
#include "calc/setpoint_inversion.h"
#include "cli/subcommand_flags.h"
#include "cli/usage_text.h"

#include "calc/errors.h"
#include "calc/number_text.h"

#include <array>
#include <optional>
#include <ostream>

namespace kilnwise::cli {

namespace {

constexpr std::array<FlagSpec, 5> Flags = {FlagSpec{"--target"}, FlagSpec{"--temp"}, FlagSpec{"--co"},
                                           FlagSpec{"--alloy"}, FlagSpec{"--percent"}};

std::string UnreachableMessage(long double target, ReachableRange range) {
    return "no probe voltage gives a carbon potential of " + NumberToText(target) + ": " +
           ReachableRangeText(range, "CO term", "voltage");
}

} // namespace

// What "kilnwise-calc setpoint --help" and the full help say about setpoint.
const CommandHelp SetpointHelp = {
    .synopsis = "setpoint --target CP [OPTION]...\n",
    .section =
        "kilnwise-calc setpoint --target CP [--alloy --percent --temp --co]\n"
        "  The probe voltage in mV at which the model gives the carbon potential CP,\n"
        "  solved from the model in extended precision and printed like any result.\n"
        "  --target TEXT       carbon potential to reach, in %C (required)\n"
        "  With a positive CO term only targets above 0 and below 3.792 can be\n"
        "  reached, with a negative one only targets below 0 or above 3.792; another\n"
        "  target is refused with the range that can be reached.\n"
        "  Exit status: 0 voltage printed, 1 an input did not convert, the target is\n"
        "  out of reach or the arithmetic failed, 2 usage error.\n"
        "  Example: kilnwise-calc setpoint --target 0.8 --temp 925 --co 0.2\n",
    .usageHint =
        "Usage: kilnwise-calc setpoint --target CP [--alloy NAME|INDEX] [--percent TEXT]\n"
        "                              [--temp TEXT] [--co TEXT]\n"
        "Try 'kilnwise-calc setpoint --help' for more information.\n",
};

ParsedSetpoint ParseSetpointArguments(std::span<const std::string_view> arguments) {
    FlagParse parse = ParseFlags(arguments, {Flags});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    SetpointRequest request;
    static_cast<Conditions&>(request) = LocalisedStartup();
    bool targetGiven = false;
    std::optional<UsageError> error;
    for (const GivenFlag& given : std::get<ParsedFlags>(parse).flags) {
        if (given.flag == "--target") {
            request.target = given.value;
            targetGiven = true;
        } else {
            ApplyConditionFlag(given, request, error);
        }
    }
    if (error) return *error;
    if (!targetGiven) return UsageError{"option '--target' is required (the carbon potential to reach)"};
    return request;
}

int RunSetpoint(const SetpointRequest& request, std::ostream& out, std::ostream& err) {
    std::string failure;
    long double target = 0, temperature = 0, pressure = 0;
    try {
        // The model's reading order, the target in the probe voltage's place.
        const long double percent = ReadFlagNumber("percent", request.alloyPercent);
        target = ReadFlagNumber("target", request.target);
        temperature = ReadFlagNumber("temp", request.temperature);
        pressure = ReadFlagNumber("co", request.coPressure);
        const long double voltage = ProbeVoltageForPotential(target, request.alloyIndex, percent, temperature, pressure);
        if (const auto warning = CoUnitsWarning(pressure)) ReportNotice(err, *warning);
        out << NumberToText(voltage) << '\n';
        return ExitSuccess;
    } catch (const EUnreachablePotential& e) {
        failure = UnreachableMessage(target, e.Range());
    } catch (const EConvertError& e) {
        failure = e.what();
    } catch (const EZeroDivide& e) {
        // The model divides by the temperature term first, then by the CO
        // pressure: name the input that is zero there.
        const CalculationStep input = ZeroDivisionInput(temperature, pressure);
        if (input == CalculationStep::Temperature) {
            failure = "temp: " + request.temperature + " gives a division by zero";
        } else if (input == CalculationStep::CoPressure) {
            failure = "co: " + request.coPressure + " gives a division by zero";
        } else {
            failure = ArithmeticFailureText(e);
        }
    } catch (const EMathError& e) {
        failure = ArithmeticFailureText(e);
    }
    return ReportFailure(err, failure);
}

int RunSetpointCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const ParsedSetpoint parsed = ParseSetpointArguments(arguments);
    if (std::holds_alternative<HelpRequest>(parsed)) {
        out << CommandHelpText(SetpointHelp);
        return ExitSuccess;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return ReportUsageError(err, error->message, SetpointHelp.usageHint);
    }
    return RunSetpoint(std::get<SetpointRequest>(parsed), out, err);
}

} // namespace kilnwise::cli
