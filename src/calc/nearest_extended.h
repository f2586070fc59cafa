#pragma once
// The extended value nearest an exact rational, rounded once (to nearest, a
// tie to the even significand): for a reading converted from another unit,
// whose exact value is a fraction (°F: (v - 32) * 5 / 9, kPa: v * 1000 /
// 101325...) that no chain of extended operations, nor any decimal text of
// it, reaches without a second rounding.

#include <cstdint>

namespace kilnwise {

// (negative ? -1 : 1) * numerator / denominator * 10^powerOfTen
struct ExactRational {
    bool negative = false;
    __extension__ unsigned __int128 numerator = 0;
    __extension__ unsigned __int128 denominator = 1;  // never 0
    int powerOfTen = 0;                               // -400..400
};

// The nearest extended value; a zero numerator gives a zero of the sign.
// Call under the calculation settings (inside an ExtendedPrecisionScope):
// where numerator and denominator, scaled by the power of ten, stay below
// 2^63, as a log's readings do, the value is their one extended division,
// which rounds the exact quotient once (and may raise inexact, no other
// flag); every other value is found with integer work alone. Within the
// bounds above every value is far inside the normal range, so nothing
// overflows or underflows.
long double NearestExtended(const ExactRational& value);

// The same for (negative ? -1 : 1) * numerator / denominator with both
// below 2^63 (the short readings of a log, converted: the case of
// NearestExtended that is one extended division), without building the
// rational: the two load exactly and their one division under the
// calculation settings rounds the exact quotient once. Inline, so that the
// division overlaps the caller's next reading; the loads are ordered after
// the caller's switch to the settings by their asm volatile.
inline long double NearestExtendedQuotient(std::uint64_t numerator, std::uint64_t denominator, bool negative) {
    const auto signedNumerator = static_cast<std::int64_t>(numerator);
    const auto signedDenominator = static_cast<std::int64_t>(denominator);
    long double top, bottom;
    asm volatile("fildll %1" : "=t"(top) : "m"(signedNumerator));
    asm volatile("fildll %1" : "=t"(bottom) : "m"(signedDenominator));
    const long double quotient = top / bottom;
    return negative ? -quotient : quotient;
}

} // namespace kilnwise
