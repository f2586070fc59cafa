#pragma once
// The probe voltage at which the furnace reaches a target carbon potential,
// read from the user's texts and worded for the user.

#include "atmosphere/conditions.h"

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

struct SetpointOutcome {
    std::optional<long double> voltage;  // in mV
    std::string failure;                 // when there is no voltage
    std::optional<std::string> coWarning;
    // The target lies at or above the soot limit at this temperature and
    // CO: the voltage is right, but the gas soots before it holds it.
    std::optional<std::string> sootWarning;
};

// Reads the texts in the model's order, the target in the probe voltage's
// place (the conditions' probe voltage is not read), and solves the model
// for the voltage. A failure names its input: a text that does not convert,
// a target no voltage gives (with the range that can be reached), or the
// arithmetic failing.
SetpointOutcome SolveSetpoint(const Conditions& conditions, std::string_view target);

} // namespace kilnwise::atmosphere
