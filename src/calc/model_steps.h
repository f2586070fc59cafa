#pragma once
// The model's arithmetic steps after its inputs are read, shared by the
// model and by the code that solves it backwards: the same rounded
// operations in the same order give the same bits.
//
//   d = E - 820.7,   x = d / ((T + 273.15) * 0.04302)
//   c = (324.3 * q) / p
//   Cp = (e^x * 3.792) / s,   s = e^x + c

#include "calc/internal_header.h"

#include "calc/model_constants.h"
#include "calc/reachable_range.h"

namespace kilnwise::detail {

inline long double ModelExponent(long double d, long double celsius) {
    return d / ((celsius + KelvinOffset) * TemperatureFactor);
}

inline long double ModelCoTerm(long double q, long double pressure) { return (CoTermFactor * q) / pressure; }

inline long double ModelPotential(long double ex, long double sum) { return (ex * ResultScale) / sum; }

// Whether a carbon potential lies within what the model can reach; written
// so that a NaN never does.
inline bool InReach(ReachableRange reach, long double potential) {
    switch (reach) {
    case ReachableRange::BetweenZeroAndScale: return potential > 0 && potential < ResultScale;
    case ReachableRange::OutsideZeroToScale: return potential < 0 || potential > ResultScale;
    case ReachableRange::ScaleEverywhere:
    case ReachableRange::ZeroEverywhere: break;
    }
    return false;
}

} // namespace kilnwise::detail
