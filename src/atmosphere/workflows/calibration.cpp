#include "atmosphere/workflows/calibration.h"

#include "atmosphere/named_number.h"
#include "atmosphere/wording/reachable_range_text.h"
#include "calc/co_calibration.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace kilnwise::atmosphere {

namespace {

std::string_view ConditionText(CalculationFailure failure) {
    switch (failure) {
    case CalculationFailure::DivisionByZero: return "a division by zero";
    case CalculationFailure::Overflow: return "an overflow";
    default: return "an invalid operation";
    }
}

struct CalibrationNumbers {
    long double percent = 0, probe = 0, temperature = 0, measured = 0;
};

std::string CalibrationFailureText(const CoCalibration& result, const Conditions& request, std::string_view measured,
                                   const CalibrationNumbers& numbers) {
    const std::string condition(ConditionText(result.failure));
    if (result.failure == CalculationFailure::OutOfReach) {
        return "no CO partial pressure gives a carbon potential of " + NumberToText(numbers.measured, request.numberFormat) + ": " +
               ReachableRangeText(result.reach, "alloy factor", "pressure", request.numberFormat);
    }
    switch (result.failedInput) {
    case CalibrationInput::AlloyPercent:
        return "percent: " + request.alloyPercent + " gives " + condition + " of the alloy factor";
    case CalibrationInput::Temperature:
        if (result.failure == CalculationFailure::DivisionByZero) {
            return "temp: " + request.temperature + " gives a division by zero";
        }
        return "probe " + request.probeVoltage + " at temp " + request.temperature + " gives " + condition +
               " of e^x";
    case CalibrationInput::Measured:
    case CalibrationInput::ProbeVoltage:
    case CalibrationInput::NoInput: break;
    }
    if (result.failure == CalculationFailure::Underflow) {
        return "measured: " + std::string(measured) +
               " asks for a CO partial pressure too small for the model to compute with";
    }
    return "measured: " + std::string(measured) + " gives " + condition +
           " (no CO partial pressure within the extended range gives it)";
}

// " (the current 0.20 reads 0.0427 %C high)"
std::string OffsetText(std::string_view current, long double offset, NumberFormat format) {
    std::string text = " (the current " + std::string(current);
    if (offset == 0) return text + " gives the measured carbon potential)";
    const bool high = offset > 0;
    return text + " reads " + NumberToText(high ? offset : -offset, format) + " %C " + (high ? "high)" : "low)");
}

} // namespace

CalibrationOutcome CalibrateCo(const Conditions& request, std::string_view measuredText, bool coGiven,
                               bool percentGiven) {
    CalibrationOutcome outcome;
    const NumberFormat format = request.numberFormat;
    CalibrationNumbers numbers;
    long double coPressure = 0;
    try {
        // The model's reading order, the measured value in the CO pressure's place.
        numbers.percent = ReadFlagNumber("percent", request.alloyPercent, format);
        numbers.probe = ReadFlagNumber("probe", request.probeVoltage, format);
        numbers.temperature = ReadFlagNumber("temp", request.temperature, format);
        numbers.measured = ReadFlagNumber("measured", measuredText, format);
        if (coGiven) coPressure = ReadFlagNumber("co", request.coPressure, format);
    } catch (const EConvertError& e) {
        outcome.failure = e.what();
        return outcome;
    }
    if (request.alloyIndex > 0 && !percentGiven) {
        outcome.notices.push_back("percent: not given, the start-up " + request.alloyPercent + " is used");
    }
    const CoCalibration result = CoPressureForPotential(numbers.measured, request.alloyIndex, numbers.percent,
                                                        numbers.probe, numbers.temperature);
    if (result.failure != CalculationFailure::None) {
        outcome.failure = CalibrationFailureText(result, request, measuredText, numbers);
        return outcome;
    }
    std::string line = NumberToText(result.pressure, format);
    if (coGiven) {
        const ValueResult offset = CoSettingOffset(numbers.measured, request.alloyIndex, numbers.percent,
                                                   numbers.probe, numbers.temperature, coPressure);
        if (offset.failure != CalculationFailure::None) {
            outcome.failure = "co: " + request.coPressure + " gives " + std::string(ConditionText(offset.failure));
            return outcome;
        }
        if (auto warning = CoUnitsWarning(coPressure, format)) outcome.notices.push_back(std::move(*warning));
        line = "CO partial pressure " + line + OffsetText(request.coPressure, offset.value, format);
    }
    outcome.line = std::move(line);
    return outcome;
}

} // namespace kilnwise::atmosphere
