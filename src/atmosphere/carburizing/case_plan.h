#pragma once
// A boost-diffuse cycle for a wanted case: at one temperature, the gas at
// the boost potential for the boost time, then at the wanted surface
// carbon for the diffuse time. The diffuse ends when no part of the case
// holds more than the wanted surface + 0.02 %C (the boost's excess has
// moved inward); the boost time is the root, found on the forward solver
// by regula falsi, for which the depth at that moment is the wanted depth
// (to 0.1 %).

#include "atmosphere/carburizing/case_solver.h"

#include <optional>
#include <string>

namespace kilnwise::atmosphere {

inline constexpr double PlanSurfaceTolerance = 0.02;  // %C

struct PlanRequest {
    CaseModel model;
    bool saturated = false;
    double celsius = 925;
    double boost = 1.1;    // %C
    double surface = 0.8;  // %C, wanted at the end
    double depth = 1e-3;   // m, wanted at the limit
    double limit = 0.35;   // %C
    bool fahrenheit = false;  // the failure's temperature in degrees F (CaseSettings::fahrenheit)
    bool windowWords = false;  // the failure names the window's fields (CaseSettings::windowWords)
};

struct PlanOutcome {
    std::optional<double> boostSeconds, diffuseSeconds;  // none: not reached
    double depth = 0, surface = 0, massIntake = 0;       // the planned cycle's
    std::string failure;  // why the case cannot be reached, in words
    std::size_t simulations = 0;
};

PlanOutcome PlanCycle(const PlanRequest& request, char decimalSymbol = '.');

} // namespace kilnwise::atmosphere
