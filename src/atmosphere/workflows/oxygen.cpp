#include "atmosphere/workflows/oxygen.h"

#include "atmosphere/wording/failure_text.h"
#include "calc/carbon_potential.h"
#include "calc/number_text.h"

namespace kilnwise::atmosphere {

OxygenOutcome OxygenPressureText(std::string_view probeVoltage, std::string_view temperature, OxygenUnit unit,
                                 NumberFormat format) {
    const CalculationInputs inputs{0, {}, probeVoltage, temperature, {}, format};
    const CalculationResult result = TryComputeOxygenPressure(inputs, unit);
    OxygenOutcome outcome;
    if (result.Computed()) {
        outcome.text = NumberToText(result.value, format);
    } else if (result.step == CalculationStep::Exponential) {
        outcome.failure = "probe " + std::string(probeVoltage) + " at temp " + std::string(temperature) +
                          " gives an oxygen partial pressure beyond the extended range";
    } else {
        outcome.failure = DescribeFailure(result, inputs);
    }
    return outcome;
}

} // namespace kilnwise::atmosphere
