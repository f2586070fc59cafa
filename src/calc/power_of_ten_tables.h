#pragma once
// Powers of ten that scale a decimal significand by its exponent.
//
// Any exponent magnitude m below 5120 is covered by at most three factors:
//   10^m = A[m mod 32] * B[(m div 32) mod 16] * C[m div 512]
// where B and C are used only when their index is not zero (their arrays
// start at index 1, so entry i is stored at [i - 1]). Every entry is its power
// of ten with the significand rounded to 64 bits, to nearest, ties to even;
// 10^0 to 10^27 are exact.

#include "calc/internal_header.h"

#include <array>

namespace kilnwise::detail {

// 10^0, 10^1, ..., 10^31.
extern const std::array<long double, 32> PowersOfTenA;
// 10^32, 10^64, ..., 10^480: 10^(32k) for k = 1..15 at [k - 1].
extern const std::array<long double, 15> PowersOfTenB;
// 10^512, 10^1024, ..., 10^4608: 10^(512j) for j = 1..9 at [j - 1].
extern const std::array<long double, 9> PowersOfTenC;

} // namespace kilnwise::detail
