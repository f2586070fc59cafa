#include "atmosphere/wording/failure_text.h"

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/wording/quoted.h"
#include "atmosphere/wording/reachable_range_text.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace kilnwise::atmosphere {

std::string_view InputName(CalculationStep step) {
    // The model's inputs by the input table; the measured carbon potential
    // and the target are a calibration's and a setpoint's own.
    for (const InputDefinition& row : ModelInputTable) {
        if (step != CalculationStep::None && row.modelStep == step) return row.name;
    }
    switch (step) {
    case CalculationStep::Measured: return "measured";
    case CalculationStep::Target: return "target";
    default: return {};
    }
}

std::string_view ConditionText(CalculationFailure failure) {
    switch (failure) {
    case CalculationFailure::DivisionByZero: return "a division by zero";
    case CalculationFailure::Overflow: return "an overflow";
    case CalculationFailure::InvalidOperation: return "an invalid operation";
    default: return "a failure";
    }
}

std::string ArithmeticFailureText(CalculationFailure failure) {
    switch (failure) {
    case CalculationFailure::DivisionByZero: return "floating point division by zero";
    case CalculationFailure::Overflow: return "floating point overflow (result beyond the extended range)";
    default: return "invalid floating point operation (such as 0 / 0)";
    }
}

namespace {

constexpr std::string_view NotANumberWords = " is not a valid floating point value";

} // namespace

std::string NotANumberText(std::string_view text) {
    return Quoted(text).append(NotANumberWords);
}

std::string DescribeFailure(const CalculationResult& result, const CalculationInputs& inputs) {
    std::string text;
    const std::string_view name = InputName(result.step);
    const std::string_view condition = ConditionText(result.failure);
    if (result.failure == CalculationFailure::NotANumber) {
        // NotANumberText's words, built in the one string: a log's "n/a"
        // rows each pay for this message.
        const std::string_view written = inputs.TextOf(result.step);
        text.reserve(name.size() + written.size() + NotANumberWords.size() + 8);
        AppendQuoted(text.append(name).append(": "), written);
        return text.append(NotANumberWords);
    }
    switch (result.step) {
    case CalculationStep::AlloyPercent:
    case CalculationStep::ProbeVoltage:
    case CalculationStep::Temperature:
    case CalculationStep::CoPressure:
        return text.append(name).append(": ").append(inputs.TextOf(result.step)).append(" gives ").append(condition);
    case CalculationStep::Exponential:
        return text.append("probe ").append(inputs.probeVoltage).append(" at temp ").append(inputs.temperature)
            .append(" gives ").append(condition).append(" of e^x");
    case CalculationStep::Sum:
        return text.append("e^x + 324.3 q / co gives ").append(condition);
    case CalculationStep::Result:
        return text.append("3.792 e^x / (e^x + 324.3 q / co) gives ").append(condition);
    case CalculationStep::Measured:
    case CalculationStep::Target:
    case CalculationStep::None: break;
    }
    return "the calculation failed";
}

std::string DescribeCalibrationFailure(const CalculationResult& result, const Conditions& request,
                                       std::string_view measured, long double measuredValue) {
    const std::string condition(ConditionText(result.failure));
    if (result.failure == CalculationFailure::OutOfReach) {
        return "no CO partial pressure gives a carbon potential of " + NumberToText(measuredValue, request.numberFormat) + ": " +
               ReachableRangeText(result.reach, "alloy factor", "pressure", request.numberFormat);
    }
    switch (result.step) {
    case CalculationStep::AlloyPercent:
        return "percent: " + request.alloyPercent + " gives " + condition + " of the alloy factor";
    case CalculationStep::Temperature:
        if (result.failure == CalculationFailure::DivisionByZero) {
            return "temp: " + request.temperature + " gives a division by zero";
        }
        return "probe " + request.probeVoltage + " at temp " + request.temperature + " gives " + condition +
               " of e^x";
    default: break;
    }
    if (result.failure == CalculationFailure::Underflow) {
        return "measured: " + std::string(measured) +
               " asks for a CO partial pressure too small for the model to compute with";
    }
    return "measured: " + std::string(measured) + " gives " + condition +
           " (no CO partial pressure within the extended range gives it)";
}

std::string DescribeSetpointFailure(const CalculationResult& result, const Conditions& conditions,
                                    long double target) {
    const NumberFormat format = conditions.numberFormat;
    if (result.failure == CalculationFailure::OutOfReach) {
        return "no probe voltage gives a carbon potential of " + NumberToText(target, format) + ": " +
               ReachableRangeText(result.reach, "CO term", "voltage", format);
    }
    if (result.failure == CalculationFailure::DivisionByZero) {
        if (result.step == CalculationStep::Temperature) return "temp: " + conditions.temperature + " gives a division by zero";
        if (result.step == CalculationStep::CoPressure) return "co: " + conditions.coPressure + " gives a division by zero";
    }
    return ArithmeticFailureText(result.failure);
}

std::string UnknownAlloyText(std::string_view text) {
    return "unknown alloy " + Quoted(text) + " (expected a list item such as 'Chromium', or an index 0 to 8)";
}

std::string DescribeOxygenFailure(const CalculationResult& result, const CalculationInputs& inputs) {
    if (result.step != CalculationStep::Exponential) return DescribeFailure(result, inputs);
    return "probe " + std::string(inputs.TextOf(CalculationStep::ProbeVoltage)) + " at temp " +
           std::string(inputs.TextOf(CalculationStep::Temperature)) +
           " gives an oxygen partial pressure beyond the extended range";
}

std::string CoSettingFailureText(std::string_view co, CalculationFailure failure) {
    return "co: " + std::string(co) + " gives " + std::string(ConditionText(failure));
}

std::string FailureText(const Failure& failure) {
    if (!failure.words.empty()) return failure.words;
    switch (failure.what) {
    case FailureKind::NotANumber:
        return failure.input.empty() ? NotANumberText(failure.text) : failure.input + ": " + NotANumberText(failure.text);
    default: return failure.input;
    }
}

Failure NotANumberFailure(std::string_view input, std::string_view text) {
    return {FailureStep::Reading, FailureKind::NotANumber, std::string(input), std::string(text), {}};
}

Failure OutOfRangeFailure(std::string_view input, std::string words) {
    return {FailureStep::Reading, FailureKind::OutOfRange, std::string(input), {}, std::move(words)};
}

Failure CalculationFailureOf(const CalculationResult& result, std::string words) {
    const bool text = result.failure == CalculationFailure::NotANumber;
    const FailureKind what = text                                             ? FailureKind::NotANumber
                             : result.failure == CalculationFailure::OutOfReach ? FailureKind::NoAnswer
                                                                               : FailureKind::Arithmetic;
    return {text ? FailureStep::Reading : FailureStep::Model, what, std::string(InputName(result.step)), {},
            std::move(words)};
}

Failure RequestFailureOf(FailureKind what, std::string input, std::string words) {
    return {FailureStep::Request, what, std::move(input), {}, std::move(words)};
}

Failure GasFailureOf(gas::GasFailure failure, gas::ChargedInput input, std::string words) {
    using gas::GasFailure;
    const bool arithmetic = failure == GasFailure::InvalidOperation || failure == GasFailure::DivisionByZero ||
                            failure == GasFailure::Overflow || failure == GasFailure::Underflow;
    return {arithmetic ? FailureStep::Model : FailureStep::Reading,
            arithmetic ? FailureKind::Arithmetic : FailureKind::OutOfRange, std::string(gas::InputName(input)), {},
            std::move(words)};
}

} // namespace kilnwise::atmosphere
