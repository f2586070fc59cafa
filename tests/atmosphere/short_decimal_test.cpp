// A short plain decimal's double, read without extended arithmetic: it must
// be the double of TextToNumber's value to the bit (the sign of a zero
// included), and say nothing for every text outside its form.

#include "atmosphere/chart/short_decimal.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using atmosphere::ShortDecimalValue;

// The value as the engine reads the text, as a double; the text must read.
double EngineValue(const std::string& text, char decimalSymbol) {
    return static_cast<double>(TextToNumber(text, NumberFormat{decimalSymbol}));
}

void ExpectEngineValue(const std::string& text, char decimalSymbol) {
    const std::optional<double> value = ShortDecimalValue(text, decimalSymbol);
    ASSERT_TRUE(value.has_value()) << "'" << text << "'";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(EngineValue(text, decimalSymbol)))
        << "'" << text << "': " << *value;
}

TEST(ShortDecimalTest, ReadsPlainDecimalsAsTheEngineDoes) {
    struct Case {
        std::string text;
        char decimalSymbol;
    };
    const std::vector<Case> cases = {
        {"894.0", '.'},  {"-273.15", '.'},          {"1100", '.'},          {"-0", '.'},
        {"-0.000", '.'}, {" 5. ", '.'},             {".25", '.'},           {"+7", '.'},
        {"0.0001", '.'}, {"999999999999999", '.'},  {"12345678901.2345", '.'}, {"00000000000001.5", '.'},
        {"1,5", ','},    {"-1652,4444", ','},       {"  925 ", ','},
    };
    for (const Case& c : cases) ExpectEngineValue(c.text, c.decimalSymbol);
}

// Texts outside the form: the engine may read them (an exponent, more
// digits) or not; either way they are left to it.
TEST(ShortDecimalTest, LeavesEveryOtherTextToTheEngine) {
    struct Case {
        std::string text;
        char decimalSymbol;
    };
    const std::vector<Case> cases = {
        {"1E3", '.'},   {"0.00001", '.'}, {"1234567890123456", '.'}, {"1,5", '.'}, {"1.5", ','},
        {".", '.'},     {"+", '.'},       {"", '.'},                 {" ", '.'},   {"\t12", '.'},
        {"12a", '.'},   {"INF", '.'},     {"1.5.2", '.'},            {"--1", '.'}, {"0x10", '.'},
        {"1 2", '.'},   {std::string("12\0x", 4), '.'},    {"1.5", ' '},              {"1'5", '\''},
    };
    for (const Case& c : cases) EXPECT_FALSE(ShortDecimalValue(c.text, c.decimalSymbol).has_value()) << c.text;
}

std::string DecimalText(std::uint64_t digits, int fraction, char decimalSymbol) {
    std::string text = std::to_string(digits);
    if (fraction == 0) return text;
    if (text.size() <= static_cast<std::size_t>(fraction)) {
        text.insert(0, static_cast<std::size_t>(fraction) + 1 - text.size(), '0');
    }
    text.insert(text.size() - static_cast<std::size_t>(fraction), 1, decimalSymbol);
    return text;
}

// Seeded texts of every length and scale, and the hardest ones: the
// decimals nearest to a midpoint between two doubles, where rounding to
// extended first can round the double the other way (it does, now and
// then, from six places on): those of more than four places must be left
// to the engine.
TEST(ShortDecimalTest, AgreesWithTheEngineOverSeededTextsAndNearMidpoints) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 50000; ++i) {
        const int length = 1 + static_cast<int>(random() % 15);
        std::uint64_t digits = random() % 1000000000000000ULL;
        for (int cut = 15; cut > length; --cut) digits /= 10;
        const int fraction = static_cast<int>(random() % 5);
        const char symbol = random() % 2 == 0 ? '.' : ',';
        std::string text = (random() % 2 == 0 ? "-" : "") + DecimalText(digits, fraction, symbol);
        ExpectEngineValue(text, symbol);
    }
    for (int i = 0; i < 40000; ++i) {
        const int exponent = -20 + static_cast<int>(random() % 70);
        const double x = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
        const long double midpoint = static_cast<long double>(x) + std::ldexp(0.5L, exponent - 52);
        for (int fraction = 0; fraction <= 8; ++fraction) {
            const long double scaled = std::nearbyint(midpoint * std::pow(10.0L, fraction));
            if (scaled < 1 || scaled >= 1e15L) continue;
            const std::string text = DecimalText(static_cast<std::uint64_t>(scaled), fraction, '.');
            if (fraction <= 4) {
                ExpectEngineValue(text, '.');
            } else {
                EXPECT_FALSE(ShortDecimalValue(text, '.').has_value()) << text;
            }
        }
    }
}

} // namespace
} // namespace kilnwise::testing
