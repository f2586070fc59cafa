#include "calc/nearest_extended.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "calc/big_unsigned.h"
#include "calc/extended_bits.h"
#include "calc/fp_environment.h"

namespace kilnwise {

namespace {

using detail::BigUnsigned;
using detail::UInt128;

constexpr UInt128 TwoToThe64 = static_cast<UInt128>(1) << 64;

int BitWidth(UInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value)));
}

// dividend / divisor and its remainder, for a quotient known to fit in 64
// bits: one hardware division of 128 bits by 64 on x86-64, where the
// general 128-bit division of the runtime library costs several times more.
std::uint64_t DivideToWord(UInt128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
#if defined(__x86_64__)
    std::uint64_t quotient;
    asm("divq %[divisor]"
        : "=a"(quotient), "=d"(remainder)
        : [divisor] "rm"(divisor), "a"(static_cast<std::uint64_t>(dividend)),
          "d"(static_cast<std::uint64_t>(dividend >> 64))
        : "cc");
    return quotient;
#else
    remainder = static_cast<std::uint64_t>(dividend % divisor);
    return static_cast<std::uint64_t>(dividend / divisor);
#endif
}

// A 64-bit significand m and the shift s of the value m * 2^-s.
struct Scaled {
    std::uint64_t significand;
    int shift;
};

// An integer below 2^63 in magnitude loaded onto the x87 stack, exactly:
// from an asm volatile, so that the load is ordered after the caller's
// switch to the calculation settings.
long double LoadExactInteger(std::int64_t value) {
    long double loaded;
    asm volatile("fildll %1" : "=t"(loaded) : "m"(value));
    return loaded;
}

// The quickest way, for the readings of a log: numerator and denominator
// below 2^63 once the power of ten is applied load exactly, and the one
// extended division of the two is the exact quotient rounded once, to
// nearest with ties to even, under the calculation settings.
bool TryDivideInExtended(const ExactRational& value, long double& out) {
    constexpr UInt128 Limit = static_cast<UInt128>(1) << 63;
    UInt128 numerator = value.numerator;
    UInt128 denominator = value.denominator;
    if (numerator >= Limit || denominator >= Limit) return false;
    for (int i = 0; i < value.powerOfTen; ++i) {
        numerator *= 10;
        if (numerator >= Limit) return false;
    }
    for (int i = 0; i > value.powerOfTen; --i) {
        denominator *= 10;
        if (denominator >= Limit) return false;
    }
    long double quotient = LoadExactInteger(static_cast<std::int64_t>(numerator)) /
                           LoadExactInteger(static_cast<std::int64_t>(denominator));
    detail::Pin(quotient);
    out = value.negative ? -quotient : quotient;
    return true;
}

// Without the x87: numerator and denominator below 2^64 and 2^63 once the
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
    std::uint64_t remainder = 0;
    UInt128 quotient = DivideToWord(scaled, static_cast<std::uint64_t>(denominator), remainder);
    const UInt128 twiceRemainder = static_cast<UInt128>(remainder) * 2;
    if (twiceRemainder > denominator || (twiceRemainder == denominator && (quotient & 1) != 0)) ++quotient;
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

// The value of an encoding, written in place: FromBits's result, without
// its call on a path a log takes three times a row.
long double Encoded(bool negative, std::uint16_t exponentField, std::uint64_t significand) {
    long double value = 0;
    const auto top = static_cast<std::uint16_t>(exponentField | (negative ? 0x8000 : 0));
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &top, sizeof top);
    return value;
}

} // namespace

long double NearestExtended(const ExactRational& value) {
    assert(value.denominator != 0 && value.powerOfTen >= -400 && value.powerOfTen <= 400);
    if (value.numerator == 0) return Encoded(value.negative, 0, 0);
    long double quick = 0;
    if (TryDivideInExtended(value, quick)) return quick;
    Scaled scaled{};
    if (!TryScaleInWords(value, scaled)) scaled = ScaleInBigIntegers(value);
    // m * 2^-s with m in [2^63, 2^64) is (m / 2^63) * 2^(63 - s).
    const int exponent = 63 - scaled.shift + ExtendedBits::ExponentBias;
    return Encoded(value.negative, static_cast<std::uint16_t>(exponent), scaled.significand);
}

} // namespace kilnwise
