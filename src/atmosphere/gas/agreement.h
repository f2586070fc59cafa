#pragma once
// How far apart the instruments may be, and what their disagreement points
// to. No published figure for "good agreement" exists; these bands come from
// the sensitivities at 925 degrees C near 0.8 %C: 1 mV of probe is about
// 0.012 %C, 1 degree C of dew point about 0.046 %C and 0.01 % of CO2 about
// 0.038 %C, while a wrong gas assumption (H2 0.40 for 0.36, CO 0.20 for
// 0.18) moves a reading by 0.06 to 0.13 %C.
//
//   |difference| <= 0.05 %C   agrees
//   |difference| <= 0.10 %C   look closer
//   beyond                    disagrees (burn-off, impedance test, reference air)
//
// A difference is a reading's equivalent carbon potential minus the
// probe's.

#include <cstdint>

namespace kilnwise::gas {

inline constexpr long double AgreementBand = 0.05L;     // %C
inline constexpr long double LookCloserBand = 0.10L;    // %C

enum class Agreement : std::uint8_t { Agrees, LookCloser, Disagrees };

// A difference that is not a number never agrees.
Agreement AgreementOf(long double differencePercentCarbon);

// What to suspect when both a dew point and a CO2 reading are at hand:
//   Probe       the two readings agree with each other (within the agreement
//               band) and neither agrees with the probe: the probe is the
//               odd one out (burn-off, impedance test, reference air);
//   AssumedGas  the two readings do not agree with each other, yet both
//               are off the probe the same way: a wrong CO or H2 moves
//               each reading by its own amount in the same direction;
//   Nothing     everything agrees, or the pattern points nowhere.
enum class Suspect : std::uint8_t { Nothing, Probe, AssumedGas };

Suspect SuspectOf(long double dewPointDifference, long double carbonDioxideDifference);

// How near the gas is to sooting, by its carbon activity against graphite.
inline constexpr long double SmallSootMargin = 0.9L;

enum class SootMargin : std::uint8_t {
    Clear,    // aC below 0.9
    Small,    // 0.9 <= aC < 1: the margin to sooting is small
    Sooting,  // aC >= 1: graphite deposits
};

// An activity that is not a number is reported as sooting, never as clear.
SootMargin SootMarginOf(long double carbonActivity);

} // namespace kilnwise::gas
