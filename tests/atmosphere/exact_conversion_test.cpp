// The exact conversion of a decimal text to the model's unit. Each
// expected text is the conversion worked by hand as a fraction, written to
// 19 significant digits: 1700 °F = 8340/9 °C = 926.666..., 0 K = -273.15 °C.

#include "atmosphere/units/exact_conversion.h"
#include "support/number_formats.h"

#include <gtest/gtest.h>

namespace kilnwise::atmosphere {
namespace {

struct ExactCase {
    const char* text;
    Unit unit;
    const char* expected;  // empty: left to the extended-precision conversion
};

constexpr ExactCase ExactCases[] = {
    {"1700", Unit::Fahrenheit, "9266666666666666667E-16"},
    {"212", Unit::Fahrenheit, "100"},
    {"32", Unit::Fahrenheit, "0"},
    {"-40", Unit::Fahrenheit, "-40"},
    {"1.7E3", Unit::Fahrenheit, "9266666666666666667E-16"},
    {" +1700.0 ", Unit::Fahrenheit, "9266666666666666667E-16"},
    {"0", Unit::Kelvin, "-27315E-2"},
    {"1200", Unit::Kelvin, "92685E-2"},
    {"1.102", Unit::Volt, "1102"},
    {"-0", Unit::Volt, "-0"},
    {"20", Unit::Percent, "20E-2"},
    {"200000", Unit::Ppm, "200000E-6"},
    {"101.325", Unit::KiloPascal, "1000E-3"},
    {"0.20265", Unit::Bar, "20000E-5"},
    // 19 significant digits or more, or no number: not handled here.
    {"1234567890123456789", Unit::Fahrenheit, ""},
    {"n/a", Unit::Fahrenheit, ""},
    {"1E40", Unit::Volt, ""},
};

TEST(ExactConversion, WritesTheConvertedValueToNineteenDigits) {
    for (const ExactCase& c : ExactCases) {
        std::string out = "untouched";
        const bool handled = ExactModelText(c.text, c.unit, Point, out);
        EXPECT_EQ(handled, *c.expected != '\0') << c.text;
        EXPECT_EQ(out, handled ? c.expected : "untouched") << c.text;
    }
    std::string comma;
    ASSERT_TRUE(ExactModelText("1700,0", Unit::Fahrenheit, Comma, comma));
    EXPECT_EQ(comma, "9266666666666666667E-16");
}

} // namespace
} // namespace kilnwise::atmosphere
