#include "calc/eighteen_digits.h"

#include <array>
#include <bit>
#include <cassert>

#include "calc/big_unsigned.h"

namespace kilnwise::detail {

namespace {

using u128 = UInt128;

constexpr int Digits = 18;
constexpr std::uint64_t LowestEighteenDigit = 100'000'000'000'000'000ULL;   // 10^17
constexpr std::uint64_t FirstNineteenDigit = 1'000'000'000'000'000'000ULL;  // 10^18

// Powers of five up to the largest that fits in one word. A significand
// (below 2^64) times any of them fits in 128 bits, which makes every scale
// 10^p with 0 <= p <= 27 exact in word arithmetic: that covers magnitudes
// from about 10^-10 to 10^18, where practically all results fall.
constexpr int WordPowerOfFiveLimit = 27;
constexpr std::array<std::uint64_t, WordPowerOfFiveLimit + 1> WordPowersOfFive = [] {
    std::array<std::uint64_t, WordPowerOfFiveLimit + 1> powers{};
    std::uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

// round(significand * 2^binaryExponent * 10^scale) in 128-bit arithmetic
// into result; false when the scale or the result leaves that range. A flag
// and an out parameter, not an optional: the optional came back through a
// byte store and a wider load of the stack, which waited on each other.
bool ScaleInWords(std::uint64_t significand, int binaryExponent, int scale, std::uint64_t& result) {
    if (scale < 0 || scale > WordPowerOfFiveLimit) {
        return false;
    }
    // 10^scale = 5^scale * 2^scale: the five part multiplies, the two part
    // joins the binary exponent as a shift.
    const u128 product = static_cast<u128>(significand) * WordPowersOfFive[static_cast<std::size_t>(scale)];
    const int shift = binaryExponent + scale;
    if (shift >= 0) {
        if (shift >= 64 || (product >> (64 - shift)) != 0) {
            return false;
        }
        result = static_cast<std::uint64_t>(product << shift);
        return true;
    }
    const int dropped = -shift;
    if (dropped >= 128) {
        return false;
    }
    const u128 quotient = product >> dropped;
    if ((quotient >> 64) != 0) {
        return false;
    }
    const u128 remainder = product & ((u128{1} << dropped) - 1);
    const u128 half = u128{1} << (dropped - 1);
    result = static_cast<std::uint64_t>(quotient);
    if (remainder > half || (remainder == half && (result & 1) != 0)) {
        ++result;
    }
    return true;
}

// The same rounding for any scale, as an exact fraction of big integers:
// value * 10^scale = significand * 5^scale * 2^(binaryExponent + scale),
// with negative powers moved to the denominator.
std::uint64_t ScaleExactly(std::uint64_t significand, int binaryExponent, int scale) {
    BigUnsigned numerator(significand);
    BigUnsigned denominator(1);
    if (scale >= 0) {
        numerator.MultiplyByPowerOfFive(scale);
    } else {
        denominator.MultiplyByPowerOfFive(-scale);
    }
    const int shift = binaryExponent + scale;
    if (shift >= 0) {
        numerator.ShiftLeft(shift);
    } else {
        denominator.ShiftLeft(-shift);
    }
    return DivideRoundingToEven(numerator, denominator);
}

std::uint64_t Scale(std::uint64_t significand, int binaryExponent, int scale) {
    std::uint64_t inWords = 0;
    if (ScaleInWords(significand, binaryExponent, scale, inWords)) {
        return inWords;
    }
    return ScaleExactly(significand, binaryExponent, scale);
}

} // namespace

int FloorLog10OfPowerOfTwo(int binaryExponent) {
    // 1292913986 = floor(log10(2) * 2^32): close enough that no multiple of
    // log10(2) up to 16500 lies between it and the true product and an
    // integer. The shift floors negative products as well.
    return static_cast<int>((static_cast<std::int64_t>(binaryExponent) * 1292913986) >> 32);
}

EighteenDigits RoundToEighteenDigits(std::uint64_t significand, int binaryExponent) {
    const int topBit = binaryExponent + static_cast<int>(std::bit_width(significand)) - 1;
    // value lies in [2^topBit, 2^(topBit+1)), inside [10^k, 2 * 10^(k+1)) for
    // k = floor(log10(2^topBit)): scaled by 10^(17 - k) it lies in
    // [10^17, 2 * 10^18). When it rounds to 19 digits, one digit less puts it
    // in [10^17, 2 * 10^17), so a second try always suffices.
    int scale = Digits - 1 - FloorLog10OfPowerOfTwo(topBit);
    std::uint64_t rounded = Scale(significand, binaryExponent, scale);
    if (rounded >= FirstNineteenDigit) {
        --scale;
        rounded = Scale(significand, binaryExponent, scale);
    }
    assert(rounded >= LowestEighteenDigit && rounded < FirstNineteenDigit);
    return EighteenDigits{rounded, Digits - scale};
}

} // namespace kilnwise::detail
