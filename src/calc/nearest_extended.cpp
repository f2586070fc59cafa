#include "calc/nearest_extended.h"

#include <bit>
#include <cassert>

#include "calc/big_unsigned.h"
#include "calc/extended_bits.h"

namespace kilnwise {

namespace {

using detail::BigUnsigned;
using detail::UInt128;

constexpr UInt128 TwoToThe64 = static_cast<UInt128>(1) << 64;

int BitWidth(UInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value)));
}

// A 64-bit significand m and the shift s of the value m * 2^-s.
struct Scaled {
    std::uint64_t significand;
    int shift;
};

// The usual reading: numerator and denominator below 2^64 and 2^63 once the
// power of ten is applied, so the scaled numerator fits in 128 bits and one
// 128-bit division gives the quotient and the remainder that rounds it.
bool TryScaleInWords(const ExactRational& value, Scaled& out) {
    UInt128 numerator = value.numerator;
    UInt128 denominator = value.denominator;
    for (int i = 0; i < value.powerOfTen; ++i) {
        numerator *= 10;
        if (numerator >= TwoToThe64) return false;
    }
    for (int i = 0; i > value.powerOfTen; --i) {
        denominator *= 10;
        if (denominator >> 63 != 0) return false;
    }
    if (numerator >= TwoToThe64 || denominator >> 63 != 0) return false;
    // numerator / denominator lies in (2^(a-b-1), 2^(a-b+1)); scaled by 2^s
    // with s = 64 - (a - b) it lies in (2^63, 2^65), and halving it once
    // when it reaches 2^64 brings it into [2^63, 2^64).
    int shift = 64 - (BitWidth(numerator) - BitWidth(denominator));
    UInt128 scaled = numerator << shift;
    if (scaled >= denominator << 64) {
        --shift;
        scaled >>= 1;  // the bit shifted out is one of the zeros shifted in
    }
    UInt128 quotient = scaled / denominator;
    const UInt128 remainder = scaled % denominator;
    if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0)) ++quotient;
    if (quotient == TwoToThe64) {
        quotient >>= 1;
        --shift;
    }
    out = {static_cast<std::uint64_t>(quotient), shift};
    return true;
}

BigUnsigned BigOf(UInt128 value) {
    BigUnsigned big(static_cast<std::uint64_t>(value >> 64));
    big.ShiftLeft(64);
    big.AddWord(static_cast<std::uint64_t>(value));
    return big;
}

void MultiplyByPowerOfTen(BigUnsigned& value, int exponent) {
    value.MultiplyByPowerOfFive(exponent);
    value.ShiftLeft(exponent);
}

// Every other value, with the same steps in big integers.
Scaled ScaleInBigIntegers(const ExactRational& value) {
    BigUnsigned numerator = BigOf(value.numerator);
    BigUnsigned denominator = BigOf(value.denominator);
    if (value.powerOfTen > 0) MultiplyByPowerOfTen(numerator, value.powerOfTen);
    if (value.powerOfTen < 0) MultiplyByPowerOfTen(denominator, -value.powerOfTen);
    int shift = 64 - (numerator.BitLength() - denominator.BitLength());
    if (shift > 0) numerator.ShiftLeft(shift);
    if (shift < 0) denominator.ShiftLeft(-shift);
    BigUnsigned limit = denominator;
    limit.ShiftLeft(64);
    if (Compare(numerator, limit) >= 0) {
        --shift;
        denominator.ShiftLeft(1);
    }
    std::uint64_t quotient = detail::DivideRoundingToEven(numerator, denominator);
    // Only a quotient of 2^64 - 1 rounded up wraps to zero: the value is 2^64.
    if (quotient == 0) {
        quotient = std::uint64_t{1} << 63;
        --shift;
    }
    return {quotient, shift};
}

} // namespace

long double NearestExtended(const ExactRational& value) {
    assert(value.denominator != 0 && value.powerOfTen >= -400 && value.powerOfTen <= 400);
    if (value.numerator == 0) return FromBits(value.negative, 0, 0);
    Scaled scaled{};
    if (!TryScaleInWords(value, scaled)) scaled = ScaleInBigIntegers(value);
    // m * 2^-s with m in [2^63, 2^64) is (m / 2^63) * 2^(63 - s).
    const int exponent = 63 - scaled.shift + ExtendedBits::ExponentBias;
    return FromBits(value.negative, static_cast<std::uint16_t>(exponent), scaled.significand);
}

} // namespace kilnwise
