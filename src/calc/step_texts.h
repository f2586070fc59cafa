#pragma once
// Which input text a step of the calculation reads, and the short name the
// command line and the logs know that input by.

#include "calc/internal_header.h"

#include "calc/carbon_potential.h"

#include <string_view>

namespace kilnwise::detail {

// The text of the input a step belongs to; empty for the model's last steps.
inline std::string_view TextOfStep(const CalculationInputs& inputs, CalculationStep step) {
    switch (step) {
    case CalculationStep::AlloyPercent: return inputs.alloyPercent;
    case CalculationStep::ProbeVoltage: return inputs.probeVoltage;
    case CalculationStep::Temperature: return inputs.temperature;
    case CalculationStep::CoPressure: return inputs.coPressure;
    default: return {};
    }
}

// "percent", "probe", "temp", "co"; empty for the model's last steps.
inline std::string_view NameOfStep(CalculationStep step) {
    switch (step) {
    case CalculationStep::AlloyPercent: return "percent";
    case CalculationStep::ProbeVoltage: return "probe";
    case CalculationStep::Temperature: return "temp";
    case CalculationStep::CoPressure: return "co";
    default: return {};
    }
}

} // namespace kilnwise::detail
