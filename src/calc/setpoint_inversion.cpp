#include "calc/setpoint_inversion.h"

#include "calc/carbon_potential.h"
#include "calc/failure_flags.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"

#include <cmath>

namespace kilnwise {

namespace {

using detail::CoTermFactor;
using detail::KelvinOffset;
using detail::ResultScale;
using detail::TemperatureFactor;
using detail::VoltageOffset;

void ThrowIfOutOfReach(long double target, long double coTerm) {
    if (coTerm > 0) {
        if (!(target > 0 && target < ResultScale)) throw EUnreachablePotential(ReachableRange::BetweenZeroAndScale);
    } else if (coTerm < 0) {
        if (!(target < 0 || target > ResultScale)) throw EUnreachablePotential(ReachableRange::OutsideZeroToScale);
    } else {
        throw EUnreachablePotential(ReachableRange::ScaleEverywhere);
    }
}

} // namespace

long double ProbeVoltageForPotential(long double target, int alloyIndex, long double alloyPercent,
                                     long double temperature, long double coPressure) {
    detail::CalculationScope scope;

    // The same operations in the same order as the model, so that the
    // voltage found is the one for the k and c the model will compute.
    long double q = AlloyFactor(alloyIndex, alloyPercent);
    long double k = (temperature + KelvinOffset) * TemperatureFactor;
    long double c = (CoTermFactor * q) / coPressure;
    detail::Pin(q);
    detail::Pin(k);
    detail::Pin(c);
    detail::ThrowForFailureFlags(detail::RaisedFlags());
    // The model divides the voltage offset by k; with k = 0 no voltage
    // computes, although the inversion's product with k would.
    if (k == 0) throw EZeroDivide();
    ThrowIfOutOfReach(target, c);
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
    detail::ThrowForFailureFlags(detail::RaisedFlags());
    return voltage;
}

long double PotentialScale() { return ResultScale; }

CalculationStep ZeroDivisionInput(long double temperature, long double coPressure) {
    detail::CalculationScope scope;
    long double kelvin = temperature + KelvinOffset;
    detail::Pin(kelvin);
    if (kelvin == 0) return CalculationStep::Temperature;
    if (coPressure == 0) return CalculationStep::CoPressure;
    return CalculationStep::None;
}

} // namespace kilnwise
