#pragma once
// The exact 18-significant-digit decimal rounding of a binary value, the
// intermediate from which number texts are laid out.
//
// For value = significand * 2^binaryExponent (significand != 0) it gives S
// and E with 10^17 <= S < 10^18 and S = value * 10^(18 - E) rounded to the
// nearest integer, a tie going to the even one. A rounding that carries into
// a nineteenth digit gives S = 10^17 with E one higher. Examples:
//   1     -> S = 100000000000000000, E = 1   (1 = 0.1 x 10^1)
//   0.75  -> S = 750000000000000000, E = 0
//   2^-27 = 7.450580596923828125E-9 -> S = 745058059692382812, E = -8 (tie to even)
//   1 - 2^-64 -> S = 100000000000000000, E = 1 (carry into a 19th digit)

#include "calc/internal_header.h"

#include <cstdint>

namespace kilnwise::detail {

struct EighteenDigits {
    std::uint64_t significand = 0;  // 10^17 <= significand < 10^18
    int exponent = 0;               // value ~= 0.significand x 10^exponent
};

EighteenDigits RoundToEighteenDigits(std::uint64_t significand, int binaryExponent);

// floor(log10(2^binaryExponent)) for |binaryExponent| <= 16500, which covers
// every extended value; picks the scale so that one try, or two when the
// rounding adds a digit, gives 18 digits.
int FloorLog10OfPowerOfTwo(int binaryExponent);

} // namespace kilnwise::detail
