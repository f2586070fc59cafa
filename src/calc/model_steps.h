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

// The alloy factor q of AlloyFactor (carbon_potential.h), inline: a call
// makes the model store every extended value it holds and load it back.
inline long double ModelAlloyFactor(int alloyIndex, long double percent) {
    const long double b = percent;
    switch (alloyIndex) {
    case 1: return ((0.15L * b) + 1) + ((0.33L * b) * b);        // Silicon
    case 2: return (0.0365L * b) + 1;                            // Manganese
    case 3: return (1 - (0.13L * b)) + ((0.0055L * b) * b);      // Chromium
    case 4: return ((0.03L * b) + 1) + ((0.00365L * b) * b);     // Nickel
    case 5: return (1 - (0.025L * b)) - ((0.01L * b) * b);       // Molybdenum
    case 6: return (1 - (0.03L * b)) - ((0.02L * b) * b);        // Aluminium
    case 7: return (1 - (0.016L * b)) - ((0.0014L * b) * b);     // Copper
    case 8: return (1 - (0.22L * b)) + ((0.01L * b) * b);        // Vanadium
    default: return 1;                                           // (None), no selection
    }
}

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
