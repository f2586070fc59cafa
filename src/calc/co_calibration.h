#pragma once
// The model solved for the CO partial pressure: the pressure p at which a
// probe reading gives a measured carbon potential Cp (from a shim-stock
// analysis, say). From
//
//   Cp = 3.792 * e^x / (e^x + c),   c = 324.3 * q / p
//
// the CO term the model must reach is c = e^x * (3.792 - Cp) / Cp, and
// p = 324.3 * q / c, i.e. p = 324.3 q Cp / (e^x (3.792 - Cp)), with x and q
// exactly as the model computes them.
//
// For p > 0 the CO term has the sign of q, and what the model can give
// depends on that sign alone:
//   q > 0  Cp rises with p from 0 towards 3.792: targets strictly between;
//   q < 0  Cp is below 0 or above 3.792 (a pole where e^x = -c);
//   q = 0  Cp is 3.792 at every pressure.
// A probe reading so low that e^x underflows to 0 gives 0 at every pressure.
// The ends themselves are limits, never values.
//
// Every function here computes in extended precision under the calculation
// settings and returns with the caller's floating-point settings restored
// and the status flags clear. None throws.

#include <string_view>

#include "calc/calculation_result.h"
#include "calc/number_format.h"
#include "calc/reachable_range.h"

namespace kilnwise {

// A calibration's result is the CO partial pressure, in value. A failure is
// charged to the text that did not convert, or, for an arithmetic failure,
// to the last input the failing step needed (alloy factor: AlloyPercent; x
// and e^x: Temperature; the pressure itself: Measured), as the model charges
// a failure to the text it read last; None with OutOfReach. reach is set
// whenever the alloy factor and e^x computed.

// The CO partial pressure at which the model gives `measured` for this probe
// reading. Fails with OutOfReach when no positive pressure gives it (see
// `reach`), DivisionByZero / InvalidOperation / Overflow when a step has no extended
// answer (a temperature of -273.15 divides by zero as in the model), and
// Underflow when the pressure is so small that the model's CO term would
// overflow on it. A pressure is returned only when the model computes at it:
// where the model overflows at every pressure (e^x * 3.792 beyond the range)
// or at the answer (e^x + c), the calibration fails with Overflow.
CalculationResult CoPressureForPotential(long double measured, int alloyIndex, long double alloyPercent,
                                     long double probeVoltage, long double temperature);

// The same from number texts in the given format, read in this order
// (the CO pressure text of ComputeCarbonPotential replaced by the measured
// potential); a text that does not convert fails with NotANumber and names
// the first such input, before any arithmetic.
CalculationResult CoPressureForPotential(int alloyIndex, std::string_view alloyPercent,
                                     std::string_view probeVoltage, std::string_view temperature,
                                     std::string_view measured, NumberFormat format);

// How far the CO pressure in use is off: the carbon potential the model gives
// with coPressure, minus the measured one. Positive when the current setting
// reads high. Fails as the model does (a CO pressure of 0 divides by zero);
// after a successful calibration of the same reading, a failure here can only
// come from coPressure.
CalculationResult CoSettingOffset(long double measured, int alloyIndex, long double alloyPercent,
                            long double probeVoltage, long double temperature, long double coPressure);

// The same, for a caller already inside an ExtendedPrecisionScope with no
// failure flag raised (the engine's gas equilibria, which compute the model
// at several voltages a row): the same operations in the same order, so the
// same bits, without switching the settings again. Leaves no failure flag
// raised.
CalculationResult CoSettingOffsetInScope(long double measured, int alloyIndex, long double alloyPercent,
                                         long double probeVoltage, long double temperature, long double coPressure);

} // namespace kilnwise
