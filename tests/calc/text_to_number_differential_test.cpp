// Seeded random texts of at most 19 digits with a decimal exponent from -27
// to 27: the accumulation is exact and only the one table step rounds, so
// the result must be the correctly rounded value, which glibc's strtold
// gives. Forms vary so that every path of the reader is exercised.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>

#include "support/number_formats.h"
#include "calc/number_text.h"
#include "same_bits.h"

namespace kilnwise {
namespace {

constexpr int TextCount = 100000;
constexpr int MaxDigits = 19;
constexpr int MaxDecimalExponent = 27;

class RandomNumberText {
public:
    explicit RandomNumberText(std::mt19937_64::result_type seed) : random_(seed) {}

    // A text whose digits (leading zeros included) number at most 19, whose
    // fraction length n and written exponent x satisfy |x - n| <= 27.
    std::string Next() {
        const int digitCount = Uniform(1, MaxDigits);
        const int leadingZeros = Chance(4) ? Uniform(0, digitCount - 1) : 0;
        std::string digits;
        for (int i = 0; i < digitCount; ++i) {
            digits += i < leadingZeros ? '0' : static_cast<char>('0' + Uniform(0, 9));
        }
        const int fractionLength = Chance(2) ? Uniform(0, digitCount) : 0;
        const int decimalExponent = Uniform(-MaxDecimalExponent, MaxDecimalExponent);
        const int writtenExponent = decimalExponent + fractionLength;

        std::string text(Chance(8) ? static_cast<std::size_t>(Uniform(1, 3)) : 0u, ' ');
        if (Chance(3)) {
            text += Chance(2) ? '-' : '+';
        }
        const std::size_t point = digits.size() - static_cast<std::size_t>(fractionLength);
        text += digits.substr(0, point);
        if (fractionLength > 0 || Chance(8)) {
            text += '.';
        }
        text += digits.substr(point);
        if (writtenExponent != 0 || Chance(8)) {
            text += Chance(2) ? 'e' : 'E';
            if (writtenExponent < 0) {
                text += '-';
            } else if (Chance(3)) {
                text += '+';
            }
            if (Chance(6)) {
                text += std::string(static_cast<std::size_t>(Uniform(1, 3)), '0');
            }
            text += std::to_string(std::abs(writtenExponent));
        }
        return text;
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }

    std::mt19937_64 random_;
};

TEST(TextToNumberDifferential, EqualsCorrectlyRoundedStrtold) {
    RandomNumberText texts(20261215);
    int mismatches = 0;
    for (int i = 0; i < TextCount; ++i) {
        const std::string text = texts.Next();
        errno = 0;
        char* end = nullptr;
        const long double reference = std::strtold(text.c_str(), &end);
        ASSERT_EQ(*end, '\0') << "strtold stopped early in '" << text << "'";
        ASSERT_EQ(errno, 0) << text;
        const long double actual = TextToNumber(text, Point);
        if (!testing::HaveSameBits(actual, reference)) {
            EXPECT_SAME_BITS(actual, reference) << " for '" << text << "'";
            if (++mismatches == 10) {
                FAIL() << "stopping after 10 mismatches";
            }
        }
    }
}

} // namespace
} // namespace kilnwise
