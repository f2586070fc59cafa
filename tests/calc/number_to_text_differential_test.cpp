// NumberToText against an exact reference of the test's own over seeded
// random encodings across the whole extended range, and over values chosen
// where a fault would hide: the 0.4995 threshold, the notation boundaries
// and the neighbourhoods of powers of ten.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/number_formats.h"
#include "calc/extended_bits.h"
#include "calc/number_text.h"
#include "reference_number_text.h"

namespace kilnwise {
namespace {

using Random = std::mt19937_64;

void AddWithNeighbours(std::vector<long double>& values, long double value, int steps) {
    long double below = value;
    long double above = value;
    values.push_back(value);
    for (int i = 0; i < steps; ++i) {
        below = NextDown(below);
        above = NextUp(above);
        values.push_back(below);
        values.push_back(above);
    }
}

// Any sign, any exponent field (specials included), any significand; one
// in sixteen has its integer bit left to chance (unnormals), and one in four
// has its low bits cleared so that short, exactly halving expansions occur.
std::vector<long double> RandomEncodings(Random& random, int count) {
    std::vector<long double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bool negative = (random() & 1) != 0;
        const auto exponentField = static_cast<std::uint16_t>(random() & 0x7FFF);
        std::uint64_t significand = random();
        if (random() % 16 != 0) {
            significand |= ExtendedBits::IntegerBit;
        }
        if (random() % 4 == 0) {
            const auto cleared = static_cast<int>(random() % 64);
            significand &= ~std::uint64_t{0} << cleared;
        }
        values.push_back(FromBits(negative, exponentField, significand));
    }
    return values;
}

// Nineteen-digit integers whose digits 16 to 19 straddle the point where the
// two roundings part (…4995) and the 18-digit ties, held exactly and also
// scaled by powers of ten across the range (inexactly, which only moves
// them by a unit or so of the 20th digit: still next to the threshold).
std::vector<long double> NearTheRoundingThreshold(Random& random) {
    const int tails[] = {4985, 4994, 4995, 4996, 4999, 5000, 5005, 9995};
    std::vector<long double> values;
    for (int decimalExponent = -4950; decimalExponent <= 4913; decimalExponent += 7) {
        const long double scale = std::pow(10.0L, static_cast<long double>(decimalExponent));
        const std::uint64_t leading = 100'000'000'000'000ULL + random() % 900'000'000'000'000ULL;
        for (const int tail : tails) {
            const auto exact = static_cast<long double>(leading * 10'000 + static_cast<std::uint64_t>(tail));
            values.push_back(exact);
            AddWithNeighbours(values, exact * scale, 1);
        }
    }
    return values;
}

// Around 10^-5, 10^-4 and 10^-3, 1, 10^14, 10^15 and 10^16: neighbouring
// encodings, and values within a few units of the 15th digit below and
// above, where a carry moves the value across a notation boundary.
std::vector<long double> NearTheNotationBoundaries(Random& random) {
    const int exponents[] = {-5, -4, -3, 0, 14, 15, 16};
    std::uniform_real_distribution<double> offset(-2e-15, 2e-15);
    std::vector<long double> values;
    for (const int exponent : exponents) {
        const long double boundary = std::pow(10.0L, static_cast<long double>(exponent));
        AddWithNeighbours(values, boundary, 200);
        for (int i = 0; i < 2000; ++i) {
            values.push_back(boundary * (1.0L + static_cast<long double>(offset(random))));
        }
    }
    return values;
}

std::vector<long double> NearEveryPowerOfTen() {
    std::vector<long double> values;
    for (int exponent = -4951; exponent <= 4932; ++exponent) {
        AddWithNeighbours(values, std::pow(10.0L, static_cast<long double>(exponent)), 2);
    }
    return values;
}

std::string Hex(long double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

void ExpectSameTextsAsTheReference(const std::vector<long double>& values) {
    const std::vector<std::string> expected = testing::ReferenceNumberTexts(values, '.');
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string actual = NumberToText(values[i], Point);
        if (actual != expected[i] && ++mismatches <= 10) {
            ADD_FAILURE() << Hex(values[i]) << ": got " << actual << ", reference " << expected[i];
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

TEST(NumberToTextDifferential, AgreesWithTheExactReferenceOnRandomEncodings) {
    Random random(20261215);
    const auto values = RandomEncodings(random, 150'000);
    ExpectSameTextsAsTheReference(values);
}

TEST(NumberToTextDifferential, AgreesNearTheRoundingThreshold) {
    Random random(4995);
    ExpectSameTextsAsTheReference(NearTheRoundingThreshold(random));
}

TEST(NumberToTextDifferential, AgreesNearTheNotationBoundaries) {
    Random random(15);
    ExpectSameTextsAsTheReference(NearTheNotationBoundaries(random));
}

TEST(NumberToTextDifferential, AgreesNearEveryPowerOfTen) {
    ExpectSameTextsAsTheReference(NearEveryPowerOfTen());
}

} // namespace
} // namespace kilnwise
