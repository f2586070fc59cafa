/*
 * Checks that a long double converts to and from its sign, exponent field and significand, and
 * that stepping reaches the neighbouring representable value. One table of known values runs
 * through ToBits and FromBits in turn, and the step tests use ToBits on their results. Comparisons
 * are made on encodings, not with ==, which takes both zeros as equal and no NaN as equal to
 * itself.
 */
#include "calc/extended_bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>

namespace kilnwise {

// Failures show the fields in hex, where a one-bit difference is visible.
void PrintTo(const ExtendedBits& bits, std::ostream* out) {
    // The text takes 31 characters, as in {-, 0x7FFF, 0x8000000000000000}, so 48 leaves room for
    // the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "{%c, 0x%04X, 0x%016llX}", bits.negative ? '-' : '+',
                  static_cast<unsigned>(bits.exponentField),
                  static_cast<unsigned long long>(bits.significand));
    *out << text;
}

namespace {

constexpr std::uint64_t IntegerBit = ExtendedBits::IntegerBit;
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};
// The 80-bit value fills the first 10 bytes; the rest is padding.
constexpr std::size_t EncodedBytes = 10;

struct EncodingCase {
    long double value;
    // -12.5 is -1.5625 * 2^3: the exponent field is 0x3FFF + 3 = 0x4002, and the significand keeps
    // its leading one in bit 63, which makes the top byte 0xC8.
    ExtendedBits bits;
};

// The values come from hex-float literals and <limits>, which the compiler
// encodes: the bit view must agree with it in both directions.
const EncodingCase EncodingCases[] = {
    {0x0p+0L, {false, 0x0000, 0}},
    {-0x0p+0L, {true, 0x0000, 0}},
    {0x8p-3L, {false, 0x3FFF, IntegerBit}},                         // 1
    {-0xC.8p+0L, {true, 0x4002, 0xC800000000000000}},               // -12.5
    {0xC.CCCCCCCCCCCCCCDp-7L, {false, 0x3FFB, 0xCCCCCCCCCCCCCCCD}}, // nearest to 0.1
    {std::numeric_limits<long double>::max(), {false, 0x7FFE, AllOnes}},
    {std::numeric_limits<long double>::min(), {false, 0x0001, IntegerBit}},
    {std::numeric_limits<long double>::denorm_min(), {false, 0x0000, 1}},
    {-std::numeric_limits<long double>::denorm_min(), {true, 0x0000, 1}},
    {std::numeric_limits<long double>::infinity(), {false, 0x7FFF, IntegerBit}},
    {-std::numeric_limits<long double>::infinity(), {true, 0x7FFF, IntegerBit}},
    {std::numeric_limits<long double>::quiet_NaN(), {false, 0x7FFF, 0xC000000000000000}},
};

TEST(ExtendedBits, ReadsTheEncodingOfKnownValues) {
    for (const auto& c : EncodingCases) {
        EXPECT_EQ(ToBits(c.value), c.bits) << static_cast<double>(c.value);
    }
}

TEST(ExtendedBits, BuildsTheKnownValuesFromTheirEncoding) {
    for (const auto& c : EncodingCases) {
        const long double fromBits = FromBits(c.bits);
        // Comparing sizeof(long double) bytes could fail on padding that carries no value.
        EXPECT_EQ(std::memcmp(&c.value, &fromBits, EncodedBytes), 0) << ::testing::PrintToString(c.bits);
    }
}

// The fields must pass through untouched. Normalising the first entry, for instance, would keep
// its value of 0.5 but turn it into {0x3FFE, 0x8000000000000000}.
TEST(ExtendedBits, KeepsEncodingsTheArithmeticNeverProduces) {
    const ExtendedBits odd[] = {
        {false, 0x3FFF, 0x4000000000000000},  // unnormal
        {true, 0x1234, 0},                    // pseudo-zero
        {false, 0x0000, IntegerBit | 5},      // pseudo-denormal
        {true, 0x7FFF, 0},                    // pseudo-infinity
        {false, 0x7FFF, 0x4000000000000001},  // pseudo-NaN
        {false, 0x7FFF, IntegerBit | 1},      // signalling NaN
    };
    for (const auto& bits : odd) {
        EXPECT_EQ(ToBits(FromBits(bits)), bits) << bits.exponentField << ' ' << bits.significand;
    }
}

TEST(ExtendedBits, IgnoresExponentBitsAboveTheField) {
    // 0xBFFF is 0x3FFF with bit 15 set, the place of the sign in the encoding. If that bit leaked
    // through, the result would be -1 instead of 1.
    EXPECT_EQ(ToBits(FromBits(false, 0xBFFF, IntegerBit)), (ExtendedBits{false, 0x3FFF, IntegerBit}));
}

struct StepCase {
    const char* edge;
    long double below;
    long double above;  // the next representable value above `below`
};

const long double Max = std::numeric_limits<long double>::max();
const long double Inf = std::numeric_limits<long double>::infinity();
const long double SmallestNormal = std::numeric_limits<long double>::min();
const long double SmallestDenormal = std::numeric_limits<long double>::denorm_min();

// A step up from a positive significand of all ones carries into the exponent field: 2 - 2^-63
// becomes 2, and Max, {0x7FFE, all ones}, becomes {0x7FFF, IntegerBit}, which is infinity. For
// negative values a step up shrinks the magnitude, so it borrows from the exponent field instead.
const StepCase StepCases[] = {
    {"within a binade", 0x8p-3L, 0x8.000000000000001p-3L},
    {"up across a binade", 0xF.FFFFFFFFFFFFFFFp-3L, 0x8p-2L},
    {"negative within a binade", -0x8.000000000000001p-3L, -0x8p-3L},
    {"negative across a binade", -0x8p-2L, -0xF.FFFFFFFFFFFFFFFp-3L},
    {"zero to the smallest denormal", 0x0p+0L, SmallestDenormal},
    {"negative denormal to negative zero", -SmallestDenormal, -0x0p+0L},
    {"largest denormal to smallest normal", FromBits(false, 0, IntegerBit - 1), SmallestNormal},
    {"largest finite to infinity", Max, Inf},
    {"negative infinity to the lowest finite", -Inf, -Max},
};

TEST(ExtendedBits, NextUpAndNextDownStepOneRepresentableValue) {
    for (const auto& c : StepCases) {
        EXPECT_EQ(ToBits(NextUp(c.below)), ToBits(c.above)) << c.edge;
        EXPECT_EQ(ToBits(NextDown(c.above)), ToBits(c.below)) << c.edge;
    }
}

TEST(ExtendedBits, StepsAtTheEndsOfTheLine) {
    // Both zeros count as one point on the line: a step from either one leaves zero at once and
    // does not stop at the other.
    EXPECT_EQ(ToBits(NextUp(-0x0p+0L)), ToBits(SmallestDenormal));
    EXPECT_EQ(ToBits(NextDown(0x0p+0L)), ToBits(-SmallestDenormal));
    // Nothing lies beyond infinity, and adding one to its significand would make it a NaN.
    EXPECT_EQ(ToBits(NextUp(Inf)), ToBits(Inf));
    EXPECT_EQ(ToBits(NextDown(-Inf)), ToBits(-Inf));
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(ToBits(NextUp(nan)), ToBits(nan));
    EXPECT_EQ(ToBits(NextDown(nan)), ToBits(nan));
}

} // namespace
} // namespace kilnwise
