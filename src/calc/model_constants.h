#pragma once
// The carbon potential model's constants, shared by the model and by
// whatever solves it backwards, so that both compute with the same values.
// Each is the extended value nearest to its decimal literal; GCC rounds
// long double literals correctly.

#include "calc/internal_header.h"

namespace kilnwise::detail {

inline constexpr long double VoltageOffset = 820.7L;     // mV subtracted from the probe voltage
inline constexpr long double KelvinOffset = 273.15L;     // degrees Celsius to kelvin
inline constexpr long double TemperatureFactor = 0.04302L;
inline constexpr long double CoTermFactor = 324.3L;
inline constexpr long double ResultScale = 3.792L;       // the limit of the result for a positive CO term

} // namespace kilnwise::detail
