#include "cli/setpoint_command.h"

#include "cli/calculation_command.h"
#include "cli/failure_text.h"
#include "calc/setpoint_inversion.h"
#include "cli/subcommand_flags.h"
#include "cli/usage_text.h"

#include "calc/errors.h"
#include "calc/model_constants.h"
#include "calc/number_text.h"

#include <array>
#include <ostream>

namespace kilnwise::cli {

namespace {

constexpr std::array<std::string_view, 5> ValueFlags = {"--target", "--temp", "--co", "--alloy", "--percent"};

std::string UnreachableMessage(long double target, ReachableRange range) {
    const std::string scale = NumberToText(detail::ResultScale);
    const std::string zero = NumberToText(0);
    const std::string start = "no probe voltage gives a carbon potential of " + NumberToText(target) + ": ";
    switch (range) {
    case ReachableRange::BetweenZeroAndScale:
        return start + "under these conditions the model gives only values above " + zero + " and below " + scale;
    case ReachableRange::OutsideZeroToScale:
        return start + "with a negative CO term the model gives only values below " + zero + " or above " + scale;
    case ReachableRange::ScaleAtEveryVoltage:
        break;
    }
    return start + "with a CO term of zero the model gives " + scale + " at every voltage";
}

} // namespace

ParsedSetpoint ParseSetpointArguments(std::span<const std::string_view> arguments) {
    SplitFlags split = SplitSubcommandFlags(arguments, ValueFlags, {});
    if (auto* help = std::get_if<HelpRequest>(&split)) return *help;
    if (auto* error = std::get_if<UsageError>(&split)) return *error;

    SetpointRequest request;
    bool targetGiven = false;
    for (const GivenFlag& given : std::get<std::vector<GivenFlag>>(split)) {
        if (given.flag == "--target") {
            request.target = given.value;
            targetGiven = true;
        } else if (given.flag == "--temp") {
            request.temperature = given.value;
        } else if (given.flag == "--co") {
            request.coPressure = given.value;
        } else if (given.flag == "--percent") {
            request.alloyPercent = given.value;
        } else {
            const auto alloy = AlloyFromFlag(given.value);
            if (auto* error = std::get_if<UsageError>(&alloy)) return *error;
            request.alloyIndex = std::get<int>(alloy);
        }
    }
    if (!targetGiven) return UsageError{"option '--target' is required (the carbon potential to reach)"};
    return request;
}

int RunSetpoint(const SetpointRequest& request, std::ostream& out, std::ostream& err) {
    std::string failure;
    long double target = 0;
    try {
        // The model's reading order, the target in the probe voltage's place.
        const long double percent = ReadFlagNumber("alloy percentage", "--percent", request.alloyPercent);
        target = ReadFlagNumber("target carbon potential", "--target", request.target);
        const long double temperature = ReadFlagNumber("temperature", "--temp", request.temperature);
        const long double pressure = ReadFlagNumber("CO partial pressure", "--co", request.coPressure);
        const long double voltage = ProbeVoltageForPotential(target, request.alloyIndex, percent, temperature, pressure);
        out << NumberToText(voltage) << '\n';
        return ExitSuccess;
    } catch (const EUnreachablePotential& e) {
        failure = UnreachableMessage(target, e.Range());
    } catch (const EConvertError& e) {
        failure = e.what();
    } catch (const EMathError& e) {
        failure = ArithmeticFailureText(e);
    }
    err << "kilnwise-calc: " << failure << '\n';
    return ExitCalculationFailed;
}

int RunSetpointCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const ParsedSetpoint parsed = ParseSetpointArguments(arguments);
    if (std::holds_alternative<HelpRequest>(parsed)) {
        out << SetpointHelpText();
        return ExitSuccess;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        err << "kilnwise-calc setpoint: " << error->message << '\n' << SetpointUsageHint();
        return ExitUsageError;
    }
    return RunSetpoint(std::get<SetpointRequest>(parsed), out, err);
}

} // namespace kilnwise::cli
