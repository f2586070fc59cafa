#include "calc/setpoint_inversion.h"

#include "calc/carbon_potential.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"
#include "calc/model_steps.h"

#include <cmath>

namespace kilnwise {

namespace {

using detail::CoTermFactor;
using detail::KelvinOffset;
using detail::ResultScale;
using detail::TemperatureFactor;
using detail::VoltageOffset;

// What a positive, negative or zero CO term lets the model reach, and
// whether the target lies within it.
ReachableRange ReachOfCoTerm(long double coTerm) {
    if (coTerm > 0) return ReachableRange::BetweenZeroAndScale;
    if (coTerm < 0) return ReachableRange::OutsideZeroToScale;
    return ReachableRange::ScaleEverywhere;
}

// The model divides by the temperature term first, then by the CO pressure:
// a division by zero is charged to the input that is zero there.
CalculationStep ZeroDivisionStep(long double kelvin, long double coPressure) {
    if (kelvin == 0) return CalculationStep::Temperature;
    if (coPressure == 0) return CalculationStep::CoPressure;
    return CalculationStep::None;
}

} // namespace

CalculationResult ProbeVoltageForPotential(long double target, int alloyIndex, long double alloyPercent,
                                           long double temperature, long double coPressure) noexcept {
    ExtendedPrecisionScope scope;

    // The same operations in the same order as the model, so that the
    // voltage found is the one for the k and c the model will compute.
    long double q = AlloyFactor(alloyIndex, alloyPercent);
    long double kelvin = temperature + KelvinOffset;
    long double k = kelvin * TemperatureFactor;
    long double c = (CoTermFactor * q) / coPressure;
    detail::Pin(q);
    detail::Pin(kelvin);
    detail::Pin(k);
    detail::Pin(c);
    if (const CalculationFailure f = detail::FailureOfFlags(detail::RaisedFlags()); f != CalculationFailure::None) {
        return CalculationResult::Failed(f, f == CalculationFailure::DivisionByZero ? ZeroDivisionStep(kelvin, coPressure)
                                                                : CalculationStep::None);
    }
    // The model divides the voltage offset by k; with k = 0 no voltage
    // computes, although the inversion's product with k would.
    if (k == 0) return CalculationResult::Failed(CalculationFailure::DivisionByZero, CalculationStep::Temperature);
    const ReachableRange reach = ReachOfCoTerm(c);
    if (!detail::InReach(reach, target)) {
        CalculationResult result = CalculationResult::Failed(CalculationFailure::OutOfReach, CalculationStep::Target);
        result.reach = reach;
        return result;
    }
    // Pinned again after the tests, so the optimiser cannot start the
    // steps below before them: a failure of those steps would be reported
    // in place of the reason the test gives.
    detail::Pin(target);
    detail::Pin(c);

    // Inside the reachable range both factors of y have the same sign, so
    // y > 0; it can still overflow, or underflow to 0 for a target next to
    // a limit, where logl raises the division by zero.
    long double y = (target * c) / (ResultScale - target);
    long double x = std::log(y);
    long double voltage = VoltageOffset + x * k;
    detail::Pin(voltage);
    CalculationResult result;
    result.reach = reach;
    result.failure = detail::FailureOfFlags(detail::RaisedFlags());
    if (result.failure == CalculationFailure::None) result.value = voltage;
    return result;
}

long double PotentialScale() { return ResultScale; }

} // namespace kilnwise
