#pragma once
// The model's arithmetic steps after its inputs are read, as the model
// evaluates them, for code that computes the model from numbers or solves
// it backwards: the same rounded operations in the same order give the same
// bits.
//
//   x = d / ((T + 273.15) * 0.04302),   d = E - 820.7
//   c = (324.3 * q) / p
//   Cp = (e^x * 3.792) / (e^x + c)

#include "calc/model_constants.h"

namespace kilnwise::detail {

inline long double ModelExponent(long double probeVoltage, long double celsius) {
    const long double d = probeVoltage - VoltageOffset;
    return d / ((celsius + KelvinOffset) * TemperatureFactor);
}

inline long double ModelCoTerm(long double q, long double pressure) { return (CoTermFactor * q) / pressure; }

inline long double ModelPotential(long double ex, long double coTerm) {
    return (ex * ResultScale) / (ex + coTerm);
}

} // namespace kilnwise::detail
