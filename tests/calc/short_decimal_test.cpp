// The quick reading of short decimals against the full reader. The full
// reader skips leading spaces whatever the decimal symbol, and the quick one
// refuses them, so " " + text is always read in full and must give what text
// gives: the same bits, or the same refusal. Texts are generated near the
// short form (signs, digits up to and past the 18-digit limit, the symbol)
// with stray characters mixed in, under symbols that are also signs, letters,
// spaces, digits or NUL, where the order of the tests decides the meaning.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/number_reader.h"
#include "calc/short_decimal.h"
#include "same_bits.h"

namespace kilnwise::detail {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr int TextsPerSymbol = 40000;

class NearShortText {
public:
    NearShortText(std::mt19937_64::result_type seed, char symbol) : random_(seed), symbol_(symbol) {}

    std::string Next() {
        std::string text;
        if (Chance(3)) text += Chance(2) ? '-' : '+';
        text += Digits(Uniform(0, 12));
        if (Chance(2)) {
            text += symbol_;
            text += Digits(Uniform(0, 12));
        }
        for (int strays = Chance(4) ? Uniform(1, 2) : 0; strays > 0; --strays) {
            const std::string_view pool = " \0.,+-eEx9"sv;
            const char stray = pool[static_cast<std::size_t>(Uniform(0, static_cast<int>(pool.size()) - 1))];
            text.insert(static_cast<std::size_t>(Uniform(0, static_cast<int>(text.size()))), 1, stray);
        }
        return text;
    }

private:
    // Leading zeros now and then: they count towards the limit.
    std::string Digits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) {
            digits += Chance(5) ? '0' : static_cast<char>('0' + Uniform(0, 9));
        }
        return digits;
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }

    std::mt19937_64 random_;
    char symbol_;
};

struct Reading {
    bool converted = false;
    long double value = 0;
};

Reading InFull(std::string_view text, char symbol) {
    Reading reading;
    ExtendedPrecisionScope scope;
    reading.converted = ReadNumberText(text, symbol, reading.value) &&
                        (RaisedFlags() & (FlagOverflow | FlagInvalid)) == 0;
    return reading;
}

Reading Quickly(const ShortDecimal& number) {
    Reading reading;
    ExtendedPrecisionScope scope;
    reading.converted = true;
    reading.value = ValueOf(number);
    Pin(reading.value);
    return reading;
}

std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) shown += c == '\0' ? "\\0"s : std::string(1, c);
    return shown;
}

TEST(ShortDecimalReading, ReadsWhatTheFullReaderReadsAndLeavesItTheRest) {
    const std::array<char, 8> symbols = {'.', ',', ' ', '\0', '+', '-', 'e', '5'};
    for (const char symbol : symbols) {
        SCOPED_TRACE("symbol '" + Printable(std::string_view(&symbol, 1)) + "'");
        NearShortText texts(20261215 + static_cast<unsigned char>(symbol), symbol);
        int quick = 0;
        int differing = 0;
        for (int i = 0; i < TextsPerSymbol; ++i) {
            const std::string text = texts.Next();
            ShortDecimal refused;
            ASSERT_FALSE(ReadShortDecimal(" " + text, symbol, refused));
            ShortDecimal number;
            const bool accepted = ReadShortDecimal(text, symbol, number);
            quick += accepted ? 1 : 0;
            // Both readings of text, the quick one where it applies, against
            // the full reading of " " + text.
            const Reading expected = InFull(" " + text, symbol);
            for (const Reading& actual : {InFull(text, symbol), accepted ? Quickly(number) : InFull(text, symbol)}) {
                const bool same = actual.converted == expected.converted &&
                                  (!expected.converted || testing::HaveSameBits(actual.value, expected.value));
                if (!same && differing++ < 10) {
                    ADD_FAILURE() << "text '" << Printable(text) << "' (" << (accepted ? "quick" : "full") << ")";
                    EXPECT_EQ(actual.converted, expected.converted);
                    if (expected.converted && actual.converted) {
                        EXPECT_SAME_BITS(actual.value, expected.value);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0);
        // Most texts have the short form, so the comparison covers the quick
        // reading under every symbol.
        EXPECT_GT(quick, TextsPerSymbol / 4);
    }
}

TEST(ShortDecimalReading, LimitIsEighteenDigitsLeadingZerosIncluded) {
    const std::string eighteen(18, '9');
    ShortDecimal number;
    EXPECT_TRUE(ReadShortDecimal(eighteen, '.', number));
    EXPECT_EQ(number.digits, 999'999'999'999'999'999);
    EXPECT_TRUE(ReadShortDecimal("-." + eighteen, '.', number));
    EXPECT_EQ(number.fractionLength, 18);
    for (const std::string& text : {eighteen + "9", "0" + eighteen, eighteen.substr(0, 9) + "." + eighteen.substr(0, 10)}) {
        EXPECT_FALSE(ReadShortDecimal(text, '.', number)) << text;
    }
}

} // namespace
} // namespace kilnwise::detail
