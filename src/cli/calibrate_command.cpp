/*
 * Finds the CO partial pressure that makes the model agree with a measured carbon potential. The
 * arguments become a request of texts, the texts become numbers, and the solver's answer becomes
 * one line on out. If the pressure in use was given too, the same numbers are used to tell how far
 * that setting reads off. All steps that can fail come before the line is written, so a failure
 * puts text on err only.
 */
#include "cli/calibrate_command.h"

#include "calc/co_calibration.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "cli/error_report.h"
#include "cli/flag_parser.h"
#include "cli/reachable_range_text.h"
#include "cli/subcommand_flags.h"

#include <array>
#include <optional>
#include <ostream>

namespace kilnwise::cli {

namespace {

constexpr std::array<FlagSpec, 6> Flags = {FlagSpec{"--measured"}, FlagSpec{"--probe"}, FlagSpec{"--temp"},
                                           FlagSpec{"--alloy"},    FlagSpec{"--percent"}, FlagSpec{"--co"}};

// Gives a noun phrase that the callers set into the middle of a sentence. Underflow and OutOfReach
// would fall under the default, so CalibrationFailureText words these two itself.
std::string_view ConditionText(CalculationFailure failure) {
    switch (failure) {
    case CalculationFailure::DivisionByZero: return "a division by zero";
    case CalculationFailure::Overflow: return "an overflow";
    default: return "an invalid operation";
    }
}

// The converted values, kept beside the request because the failure texts quote mostly what the
// user typed.
struct CalibrationNumbers {
    long double percent = 0, probe = 0, temperature = 0, measured = 0;
};

std::string CalibrationFailureText(const CoCalibration& result, const CalibrateRequest& request,
                                   const CalibrationNumbers& numbers) {
    const std::string condition(ConditionText(result.failure));
    // Tested before the failed input, because here no single input is to blame: the text gives the
    // whole range that can be reached.
    if (result.failure == CalculationFailure::OutOfReach) {
        return "no CO partial pressure gives a carbon potential of " + NumberToText(numbers.measured) + ": " +
               ReachableRangeText(result.reach, "alloy factor", "pressure");
    }
    switch (result.failedInput) {
    case CalibrationInput::AlloyPercent:
        return "percent: " + request.alloyPercent + " gives " + condition + " of the alloy factor";
    case CalibrationInput::Temperature:
        // A division by zero concerns the temperature alone. Other failures at this step come from
        // the exponent, which depends on the probe voltage as well, so that text names both.
        if (result.failure == CalculationFailure::DivisionByZero) {
            return "temp: " + request.temperature + " gives a division by zero";
        }
        return "probe " + request.probeVoltage + " at temp " + request.temperature + " gives " + condition +
               " of e^x";
    // These cases share the texts below, which put the failure down to the measured value.
    case CalibrationInput::Measured:
    case CalibrationInput::ProbeVoltage:
    case CalibrationInput::NoInput: break;
    }
    if (result.failure == CalculationFailure::Underflow) {
        return "measured: " + request.measured +
               " asks for a CO partial pressure too small for the model to compute with";
    }
    return "measured: " + request.measured + " gives " + condition +
           " (no CO partial pressure within the extended range gives it)";
}

// " (the current 0.20 reads 0.0427 %C high)"
std::string OffsetText(std::string_view current, long double offset) {
    std::string text = " (the current " + std::string(current);
    // An exact zero has no direction, so it gets its own wording instead of high or low.
    if (offset == 0) return text + " gives the measured carbon potential)";
    const bool high = offset > 0;
    // The word carries the direction, so the number is printed without its sign: an offset of -0.5
    // reads 0.5 %C low.
    return text + " reads " + NumberToText(high ? offset : -offset) + " %C " + (high ? "high)" : "low)");
}

} // namespace

// The sample line in the section follows the wording that RunCalibrate and OffsetText produce, so
// a change to either has to be made here as well. The usage hint is what a usage error prints
// after its message.
const CommandHelp CalibrateHelp = {
    .synopsis = "calibrate --measured CP --probe MV --temp C [OPTION]...\n",
    .section =
        "kilnwise-calc calibrate --measured CP --probe MV --temp C\n"
        "                        [--alloy --percent --co]\n"
        "  The CO partial pressure at which the model gives the measured carbon\n"
        "  potential CP (a shim-stock analysis) for this probe reading, solved from\n"
        "  the model in extended precision and printed like any result. With --co,\n"
        "  the pressure in use, it also says how far that setting reads off.\n"
        "  --measured TEXT     measured carbon potential in %C (required)\n"
        "  --probe TEXT        probe voltage in mV (required)\n"
        "  --temp TEXT         furnace temperature in degrees Celsius (required)\n"
        "  --co TEXT           the CO partial pressure in use, to compare\n"
        "  With a positive alloy factor only values above 0 and below 3.792 can be\n"
        "  had; another value is refused with the range that can be reached.\n"
        "  Exit status: 0 pressure printed, 1 an input did not convert, the value is\n"
        "  out of reach or the arithmetic failed, 2 usage error.\n"
        "  Example: kilnwise-calc calibrate --measured 0.3 --probe 1049 --temp 800\n"
        "           --co 0.20\n"
        "           CO partial pressure 0.198319007260683 (the current 0.20 reads\n"
        "           0.00234011674758826 %C high)\n"
        "  prints that line; without --co only the pressure is printed.\n",
    .usageHint =
        "Usage: kilnwise-calc calibrate --measured CP --probe MV --temp C\n"
        "                               [--alloy NAME|INDEX] [--percent TEXT] [--co P]\n"
        "Try 'kilnwise-calc calibrate --help' for more information.\n",
};

// Returns help or a flag error first, then a bad value, then a missing required flag. Only the
// texts are collected here; whether they are numbers is found out in RunCalibrate, which makes a
// bad number a failure and not a usage error.
ParsedCalibrate ParseCalibrateArguments(std::span<const std::string_view> arguments) {
    FlagParse parse = ParseFlags(arguments, {Flags});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    CalibrateRequest request;
    // Assigns only the Conditions part of the request, so the measured text and the given flags
    // keep their own defaults. Inputs the user leaves out then hold start-up texts.
    static_cast<Conditions&>(request) = LocalisedStartup();
    // The start-up texts make a missing probe or temperature look like a given one, so what was
    // really on the line has to be noted separately.
    bool measuredGiven = false, probeGiven = false, temperatureGiven = false;
    std::optional<UsageError> error;
    for (const GivenFlag& given : std::get<ParsedFlags>(parse).flags) {
        if (given.flag == "--measured") {
            request.measured = given.value;
            measuredGiven = true;
            continue;
        }
        ApplyConditionFlag(given, request, error);
        // The |= keeps a mark once it is set; a plain assignment would clear it at the next flag.
        probeGiven |= given.flag == "--probe";
        temperatureGiven |= given.flag == "--temp";
        request.coGiven |= given.flag == "--co";
        request.percentGiven |= given.flag == "--percent";
    }
    // Comes before the required flags, so a wrong alloy is reported even when --measured is
    // missing too.
    if (error) return *error;
    if (!measuredGiven) return UsageError{"option '--measured' is required (the measured carbon potential)"};
    if (!probeGiven) return UsageError{"option '--probe' is required (the probe voltage in mV)"};
    if (!temperatureGiven) return UsageError{"option '--temp' is required (the furnace temperature)"};
    return request;
}

int RunCalibrate(const CalibrateRequest& request, std::ostream& out, std::ostream& err) {
    CalibrationNumbers numbers;
    long double coPressure = 0;
    try {
        // The model's reading order, the measured value in the CO pressure's place.
        numbers.percent = ReadFlagNumber("percent", request.alloyPercent);
        numbers.probe = ReadFlagNumber("probe", request.probeVoltage);
        numbers.temperature = ReadFlagNumber("temp", request.temperature);
        numbers.measured = ReadFlagNumber("measured", request.measured);
        // The CO text is converted only if the user gave it. Otherwise it plays no part, since the
        // pressure is what is being solved for.
        if (request.coGiven) coPressure = ReadFlagNumber("co", request.coPressure);
    } catch (const EConvertError& e) {
        return ReportFailure(err, e.what());
    }
    // Index 0 gives no notice. For another alloy the percent changes the answer, so the user is
    // told when it was assumed, and this is said before the solving so that it also stands beside
    // a failure.
    if (request.alloyIndex > 0 && !request.percentGiven) {
        ReportNotice(err, "percent: not given, the start-up " + request.alloyPercent + " is used");
    }
    const CoCalibration result = CoPressureForPotential(numbers.measured, request.alloyIndex, numbers.percent,
                                                        numbers.probe, numbers.temperature);
    if (result.failure != CalculationFailure::None) {
        return ReportFailure(err, CalibrationFailureText(result, request, numbers));
    }
    std::string line = NumberToText(result.pressure);
    // With --co 0.20 and a solution of 0.1983 the setting in use is higher than the solved
    // pressure, and the line ends by saying how much higher the model then reads. Without --co the
    // line stays a bare number that a script can read.
    if (request.coGiven) {
        const ValueResult offset = CoSettingOffset(numbers.measured, request.alloyIndex, numbers.percent,
                                                   numbers.probe, numbers.temperature, coPressure);
        // The pressure is already known here but is not printed: a comparison that was asked for
        // and fails makes the whole command fail.
        if (offset.failure != CalculationFailure::None) {
            return ReportFailure(err, "co: " + request.coPressure + " gives " +
                                          std::string(ConditionText(offset.failure)));
        }
        if (const auto warning = CoUnitsWarning(coPressure)) ReportNotice(err, *warning);
        line = "CO partial pressure " + line + OffsetText(request.coPressure, offset.value);
    }
    out << line << '\n';
    return ExitSuccess;
}

int RunCalibrateCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const ParsedCalibrate parsed = ParseCalibrateArguments(arguments);
    if (std::holds_alternative<HelpRequest>(parsed)) {
        out << CommandHelpText(CalibrateHelp);
        return ExitSuccess;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return ReportUsageError(err, error->message, CalibrateHelp.usageHint);
    }
    // Help and usage errors have returned above, so a request is the one alternative left.
    return RunCalibrate(std::get<CalibrateRequest>(parsed), out, err);
}

} // namespace kilnwise::cli
