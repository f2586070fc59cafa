#pragma once
// The model solved for the probe voltage: the voltage E at which
//
//   Cp = 3.792 * e^x / (e^x + c),   x = (E - 820.7) / k,
//   k = (T + 273.15) * 0.04302,     c = 324.3 * q / p
//
// gives a target carbon potential. With y = e^x the model is y / (y + c)
// scaled, so y = Cp * c / (3.792 - Cp), x = ln y and E = 820.7 + x * k.
//
// Cp as a function of x is monotonic, and what it reaches depends on the
// sign of the CO term c:
//   c > 0  rises from 0 to 3.792: targets strictly between them;
//   c < 0  has a pole where e^x = -c, below 0 on its left and above 3.792
//          on its right: targets below 0 or above 3.792;
//   c = 0  is 3.792 at every voltage: no target picks out a voltage.
// The ends themselves are limits, never values.

#include "calc/carbon_potential.h"
#include "calc/reachable_range.h"

namespace kilnwise {

// The probe voltage in mV for the target, in extended precision, from the
// same numbers the model would read (the alloy factor, temperature and CO
// pressure taken exactly as ComputeCarbonPotential takes them).
//
// Fails with OutOfReach (charged to Target, reach saying what can be had)
// when no voltage gives the target; with DivisionByZero where the model
// itself divides by zero (a temperature of -273.15: Temperature; CO pressure
// 0: CoPressure), and InvalidOperation or Overflow when a step has no
// extended answer. On every return the caller's floating-point settings are
// restored and the status flags clear.
CalculationResult ProbeVoltageForPotential(long double target, int alloyIndex, long double alloyPercent,
                                           long double temperature, long double coPressure) noexcept;

// The carbon potential a positive CO term approaches (3.792): an end of
// every reachable range.
long double PotentialScale();

} // namespace kilnwise
