#include "calc/extended_bits.h"

#include <cstring>

namespace kilnwise {

namespace {

// Byte layout of the x87 value in memory (little-endian): bytes 0-7 the
// significand, bytes 8-9 the sign and exponent field; the rest is padding.
constexpr std::size_t SignificandBytes = 8;
constexpr std::size_t EncodedBytes = 10;
static_assert(sizeof(long double) >= EncodedBytes);

bool IsNaN(const ExtendedBits& bits) {
    return bits.exponentField == ExtendedBits::ExponentMask &&
           (bits.significand & ~ExtendedBits::IntegerBit) != 0;
}

// One step away from zero in magnitude.
ExtendedBits StepAwayFromZero(ExtendedBits bits) {
    if (bits.exponentField == ExtendedBits::ExponentMask) {
        return bits;
    }
    if (bits.exponentField == 0) {
        // The largest denormal steps to the smallest normal, whose encoding
        // has the same significand pattern but exponent field 1.
        ++bits.significand;
        if (bits.significand == ExtendedBits::IntegerBit) {
            bits.exponentField = 1;
        }
        return bits;
    }
    if (bits.significand == ~std::uint64_t{0}) {
        bits.significand = ExtendedBits::IntegerBit;
        ++bits.exponentField;  // the largest finite value steps to infinity
        return bits;
    }
    ++bits.significand;
    return bits;
}

// One step towards zero in magnitude; zero itself is not passed here.
ExtendedBits StepTowardsZero(ExtendedBits bits) {
    if (bits.exponentField == ExtendedBits::ExponentMask) {
        // From infinity to the largest finite value.
        bits.exponentField = ExtendedBits::ExponentMask - 1;
        bits.significand = ~std::uint64_t{0};
        return bits;
    }
    if (bits.exponentField == 1 && bits.significand == ExtendedBits::IntegerBit) {
        bits.exponentField = 0;
        bits.significand = ExtendedBits::IntegerBit - 1;
        return bits;
    }
    if (bits.exponentField != 0 && bits.significand == ExtendedBits::IntegerBit) {
        --bits.exponentField;
        bits.significand = ~std::uint64_t{0};
        return bits;
    }
    --bits.significand;
    return bits;
}

ExtendedBits Step(ExtendedBits bits, bool upwards) {
    if (IsNaN(bits)) {
        return bits;
    }
    const bool isZero = bits.exponentField == 0 && bits.significand == 0;
    if (isZero) {
        return ExtendedBits{!upwards, 0, 1};
    }
    if (bits.negative == upwards) {
        return StepTowardsZero(bits);
    }
    if (bits.exponentField == ExtendedBits::ExponentMask) {
        return bits;  // already the infinity in that direction
    }
    return StepAwayFromZero(bits);
}

} // namespace

ExtendedBits ToBits(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, SignificandBytes);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, bytes + SignificandBytes, sizeof signAndExponent);
    bits.negative = (signAndExponent & 0x8000) != 0;
    bits.exponentField = static_cast<std::uint16_t>(signAndExponent & ExtendedBits::ExponentMask);
    return bits;
}

long double FromBits(const ExtendedBits& bits) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, SignificandBytes);
    const auto signAndExponent = static_cast<std::uint16_t>(
        (bits.negative ? 0x8000 : 0) | (bits.exponentField & ExtendedBits::ExponentMask));
    std::memcpy(bytes + SignificandBytes, &signAndExponent, sizeof signAndExponent);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

long double NextUp(long double value) { return FromBits(Step(ToBits(value), true)); }

long double NextDown(long double value) { return FromBits(Step(ToBits(value), false)); }

} // namespace kilnwise
