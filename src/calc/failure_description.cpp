/*
 * Words a failed calculation as one sentence: the failed step picks the sentence and the kind of
 * failure picks the condition named in it. Unreadable number texts are handled before the choice
 * by step, because their message quotes the text instead of naming a condition.
 */
#include "calc/carbon_potential.h"
#include "calc/number_reader.h"
#include "calc/step_texts.h"

namespace kilnwise {

namespace {

std::string_view ConditionText(CalculationFailure failure) {
    switch (failure) {
    case CalculationFailure::DivisionByZero: return "a division by zero";
    case CalculationFailure::Overflow: return "an overflow";
    case CalculationFailure::InvalidOperation: return "an invalid operation";
    // Also taken for NotANumber, whose early return in DescribeFailure never uses this text.
    default: return "a failure";
    }
}

} // namespace

std::string DescribeFailure(const CalculationResult& result, const CalculationInputs& inputs) {
    std::string text;
    const std::string_view name = detail::NameOfStep(result.step);
    const std::string_view condition = ConditionText(result.failure);
    if (result.failure == CalculationFailure::NotANumber) {
        return text.append(name).append(": ").append(detail::NotAValidNumberText(detail::TextOfStep(inputs, result.step)));
    }
    switch (result.step) {
    case CalculationStep::AlloyPercent:
    case CalculationStep::ProbeVoltage:
    case CalculationStep::Temperature:
    case CalculationStep::CoPressure:
        // With the input text 0 and DivisionByZero, the part after the name reads "0 gives a
        // division by zero".
        return text.append(name).append(": ").append(detail::TextOfStep(inputs, result.step)).append(" gives ").append(condition);
    // The exponential is described by two inputs, so both texts are quoted as entered.
    case CalculationStep::Exponential:
        return text.append("probe ").append(inputs.probeVoltage).append(" at temp ").append(inputs.temperature)
            .append(" gives ").append(condition).append(" of e^x");
    case CalculationStep::Sum:
        return text.append("e^x + 324.3 q / co gives ").append(condition);
    case CalculationStep::Result:
        return text.append("3.792 e^x / (e^x + 324.3 q / co) gives ").append(condition);
    case CalculationStep::None: break;
    }
    // Reached for step None, and for a value matching no case, so the caller still gets a text.
    return "the calculation failed";
}

} // namespace kilnwise
