#include "atmosphere/workflows/setpoint.h"

#include "atmosphere/named_number.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/setpoint_inversion.h"

namespace kilnwise::atmosphere {

SetpointOutcome SolveSetpoint(const Conditions& conditions, std::string_view targetText) {
    SetpointOutcome outcome;
    const NumberFormat format = conditions.numberFormat;
    long double percent = 0, target = 0, temperature = 0, pressure = 0;
    try {
        percent = ReadFlagNumber("percent", conditions.alloyPercent, format);
        target = ReadFlagNumber("target", targetText, format);
        temperature = ReadFlagNumber("temp", conditions.temperature, format);
        pressure = ReadFlagNumber("co", conditions.coPressure, format);
    } catch (const EConvertError& e) {
        outcome.failure = e.what();
        return outcome;
    }
    if (auto failure = CoWithoutUnitFailure(conditions, pressure)) {
        outcome.failure = std::move(*failure);
        return outcome;
    }
    const CalculationResult result =
        ProbeVoltageForPotential(target, conditions.alloyIndex, percent, temperature, pressure);
    if (!result.Computed()) {
        outcome.failure = DescribeSetpointFailure(result, conditions.AsWritten(), target);
        return outcome;
    }
    outcome.voltage = result.value;
    return outcome;
}

} // namespace kilnwise::atmosphere
