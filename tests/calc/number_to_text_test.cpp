/*
 * Checks the text NumberToText writes for chosen long double values: where fixed notation gives
 * way to scientific, how the digits are rounded, and what zeros, denormals, infinities, NaNs and
 * irregular encodings give. The cases sit in tables of value, expected text and reason, and
 * ExpectTexts runs a table through both the string and the buffer overload. The decimal symbol
 * travels with each call as a NumberFormat. The last test checks that a conversion leaves the
 * floating-point status flags clear.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "support/number_formats.h"
#include "calc/extended_bits.h"
#include "calc/fp_environment.h"
#include "calc/number_text.h"

namespace kilnwise {
namespace {

// Every test starts with '.' as the decimal symbol and leaves the symbol as
// it found it, whatever the test sets.
class NumberToTextTest : public ::testing::Test {
protected:

private:
};

struct TextCase {
    long double value;
    const char* text;
    // Shown only on failure. An E in these notes is the exponent with the point before the first
    // digit, so 10^15 = 0.1 * 10^16 has E = 16 although its text is 1E15.
    const char* why;
};

constexpr std::uint64_t IntegerBit = ExtendedBits::IntegerBit;
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

// Both forms: the string, and the buffer form, which must stay within its
// stated room and write the same characters.
void ExpectTexts(const TextCase* begin, const TextCase* end, NumberFormat format = Point) {
    for (const TextCase* c = begin; c != end; ++c) {
        EXPECT_EQ(NumberToText(c->value, format), c->text) << c->why;
        // The eight spare characters keep a small overrun inside the array, and '#' occurs in no
        // expected text, so a stray write after the text shows up.
        std::array<char, MaxNumberTextLength + 8> buffer;
        buffer.fill('#');
        const std::size_t length = NumberToText(c->value, buffer.data(), format);
        // This has to stop the helper before the length is used as a count and an index below. It
        // returns from ExpectTexts only, skipping the remaining rows of the table.
        ASSERT_LE(length, MaxNumberTextLength) << c->why;
        EXPECT_EQ(std::string(buffer.data(), length), c->text) << c->why;
        // The buffer form reports its length and adds no terminator, so even a null written here
        // would fail.
        EXPECT_EQ(buffer[length], '#') << c->why;
    }
}

// A decimal in a comment is the value whose nearest extended value the
// hex float is.
const TextCase FixedNotationCases[] = {
    {0x8p-4L, "0.5", "0.5"},
    {-0x8p-5L, "-0.25", "-0.25"},
    {0x8p-3L, "1", "1"},
    {0xC.8p+0L, "12.5", "12.5"},
    {0xC.CCCCCCCCCCCCCCDp-7L, "0.1", "0.1, hidden by the 18-digit rounding"},
    {0x9.6B43F20C49BA5E3p+17L, "1234567.891", "1234567.891"},
    {0xA.AAAAAAAAAAAAAABp-5L, "0.333333333333333", "1/3"},
    {0xA.AAAAAAAAAAAAAABp-4L, "0.666666666666667", "2/3"},
    {-0xA.AAAAAAAAAAAAAABp-4L, "-0.666666666666667", "-2/3"},
    {0xD.555555555555555p-2L, "3.33333333333333", "10/3"},
    {0xB.5E620F48p+43L, "100000000000000", "10^14 padded with zeros"},
    {0xE.35FA9319FFFCp+46L, "999999999999999", "fifteen nines"},
    {0x8.3126E978D4FDF3Bp-13L, "0.001", "0.001"},
    {0xD.1B71758E219652Cp-17L, "0.0001", "0.0001, lowest fixed exponent"},
    {0xF.BA8826AA8EB4635p-17L, "0.00012", "0.00012"},
    {0x8.1742DF0C05B9F9Ep-16L, "0.000123456789012346", "0.00012345678901234567"},
    {0xE.91E9F63D2351D8Ap-5L, "0.455311757025905", "0.4553117570259053"},
    {0xF.126D236E6ADA4FFp-12L, "0.00367968208493138", "0.003679682084931380"},
    {0xE.A23B2DCC1B098Ep-5L, "0.45730360932143", "0.4573036093214295: rounded 15th digit 0"},
};

// The exponent has no plus sign and no leading zeros, and trailing zeros of the fraction are
// dropped together with a symbol left bare: 10^15 gives 1E15, not 1.0E+15.
const TextCase ScientificNotationCases[] = {
    {0xE.35FA931Ap+46L, "1E15", "10^15, first scientific exponent above"},
    {0x8.E1BC9BF04p+50L, "1E16", "10^16"},
    {0xD.B4DA5D31879A7p+53L, "1.23456789012346E17", "123456789012345678"},
    {0xA.7C5AC471B478423p-20L, "1E-5", "0.00001, first scientific exponent below"},
    {0xC.F1D5F0B7E386A2Ap-20L, "1.2345E-5", "0.000012345"},
    {0xA.10FAFA06C1BB20Dp-26L, "1.5E-7", "1.5e-7"},
    {0x8.094BE91D5B41518p-999L, "1.5E-300", "1.5e-300"},
    {-0xA.2A15D09519BEp+66L, "-7.5E20", "-7.5e20"},
    {0x9.24D692CA61BE758p+329L, "1E100", "10^100"},
    {0x9.D949B6357FE621Ap-37L, "7.16593131226783E-11", "7.165931312267828e-11"},
    {-0x9.88128099898D6D3p-14357L, "-1.23456789012345E-4321", "the longest text, 23 characters"},
};

// Both roundings: exact to 18 digits (ties to even), then by the 16th digit.
const TextCase RoundingCases[] = {
    {0xB.5E620F47FFFFAE1p+43L, "100000000000000", "99999999999999.99 carries through 15 digits"},
    {0xE.35FA9319FFFEp+46L, "1E15", "999999999999999.5 carries E to 16"},
    {0xE.0910C1BBEF1p+43L, "123456789012345", "123456789012344.5: a 5 in the 16th place"},
    {-0xE.0910C1BBEF1p+43L, "-123456789012345", "-123456789012344.5: away from zero"},
    {0x9.E06521462CF9AEBp-3L, "1.23456789012346", "1.2345678901234549951: 0.4995 of a unit"},
    {0x9.E06521462CF9AE9p-3L, "1.23456789012345", "1.2345678901234549949: 0.4994 of a unit"},
    {0x8.91087A3EF4BD098p+57L, "1.23456789012346E18", "1234567890123454995: 18-digit tie to even"},
    {0xD.1B71758E21947A8p-17L, "0.0001", "0.00009999999999999995 lifts E from -4 to -3"},
    {0xF.FFFFFFFFFFFFFFFp-4L, "1", "1 - 2^-64 carries into a 19th digit"},
};

TEST_F(NumberToTextTest, WritesFixedNotationFromOneTenThousandthToFifteenDigits) {
    ExpectTexts(std::begin(FixedNotationCases), std::end(FixedNotationCases));
}

TEST_F(NumberToTextTest, WritesScientificNotationOutsideThatRange) {
    ExpectTexts(std::begin(ScientificNotationCases), std::end(ScientificNotationCases));
}

// The first rounding can decide the second. 1.2345678901234549951 becomes 1.23456789012345500 at
// 18 digits, its 16th digit is then 5, and the text ends in 346; rounding straight to 15 digits
// would end in 345. The value ending in 4949 stays at ...499 after the first step, so its 16th
// digit is 4 and it goes down. Notation follows the rounded value: 999999999999999.5 carries to
// 10^15 and is written 1E15.
TEST_F(NumberToTextTest, RoundsTwiceFirstToEighteenThenToFifteenDigits) {
    ExpectTexts(std::begin(RoundingCases), std::end(RoundingCases));
}

const long double Max = std::numeric_limits<long double>::max();
const long double Inf = std::numeric_limits<long double>::infinity();

// The sign is kept for infinities but dropped for zeros, NaNs and denormals, the last of which are
// written as plain 0. The smallest normal value is the first to show digits.
const TextCase ExtremeAndSpecialCases[] = {
    {0x0p+0L, "0", "zero"},
    {-0x0p+0L, "0", "negative zero has no sign"},
    {Max, "1.18973149535723E4932", "largest finite"},
    {-Max, "-1.18973149535723E4932", "lowest finite"},
    {std::numeric_limits<long double>::min(), "3.36210314311209E-4932", "smallest normal"},
    {std::numeric_limits<long double>::denorm_min(), "0", "smallest denormal"},
    {-std::numeric_limits<long double>::denorm_min(), "0", "negative denormal"},
    {FromBits(true, 0, IntegerBit - 1), "0", "largest negative denormal"},
    {Inf, "INF", "infinity"},
    {-Inf, "-INF", "negative infinity"},
    {std::numeric_limits<long double>::quiet_NaN(), "NAN", "quiet NaN"},
    {-std::numeric_limits<long double>::quiet_NaN(), "NAN", "negative NaN has no sign"},
    {FromBits(false, 0x7FFF, IntegerBit | 1), "NAN", "signalling NaN"},
    {FromBits(true, 0x7FFF, AllOnes), "NAN", "negative NaN, all significand bits"},
};

// Encodings the arithmetic never yields still get a text: all ones in the
// exponent field reads as NaN only with the integer bit and another bit set.
const TextCase UnusualEncodingCases[] = {
    {FromBits(false, 0x7FFF, 0), "INF", "pseudo-infinity"},
    {FromBits(true, 0x7FFF, 0), "-INF", "negative pseudo-infinity"},
    {FromBits(false, 0x7FFF, 0x4000000000000000), "INF", "pseudo-NaN, integer bit clear"},
    {FromBits(true, 0x7FFF, 0x7FFFFFFFFFFFFFFF), "-INF", "negative pseudo-NaN"},
    {FromBits(true, 0, IntegerBit), "0", "pseudo-denormal"},
    {FromBits(true, 0x3FFF, 0), "0", "pseudo-zero"},
    {FromBits(false, 0x3FFF, 0x4000000000000000), "0.5", "unnormal: its value, 0.5"},
    {FromBits(true, 0x0001, 1), "-3.64519953188247E-4951", "unnormal below the normal range"},
};

TEST_F(NumberToTextTest, WritesExtremesAndSpecialValues) {
    ExpectTexts(std::begin(ExtremeAndSpecialCases), std::end(ExtremeAndSpecialCases));
}

// The exponent field decides what counts as zero, not the magnitude. The smallest denormal and the
// unnormal {0x0001, 1} are both 2^-16445 in size, yet field 0 gives "0" while field 1 gives
// 3.64519953188247E-4951. A pseudo-denormal has field 0 as well, so it also reads as "0" despite
// its set integer bit.
TEST_F(NumberToTextTest, ReadsSpecialValuesFromTheEncoding) {
    ExpectTexts(std::begin(UnusualEncodingCases), std::end(UnusualEncodingCases));
}

TEST_F(NumberToTextTest, UsesTheDecimalSymbolPassedToEachCall) {
    const TextCase commaCases[] = {
        {0x8p-4L, "0,5", "0.5"},
        {0xA.10FAFA06C1BB20Dp-26L, "1,5E-7", "1.5e-7"},
        {-0x9.A522B6AE7D566CFp+7L, "-1234,5678", "-1234.5678, no thousands grouping"},
        {0x8.E1BC9BF04p+50L, "1E16", "no separator without a fraction"},
    };
    ExpectTexts(std::begin(commaCases), std::end(commaCases), Comma);
    // The same value as the first comma row, converted after the comma calls: a symbol remembered
    // from them would give "0,5" here.
    EXPECT_EQ(NumberToText(0x8p-4L, Point), "0.5");
}

// The conversion works on the encoding with integer arithmetic only: even a
// signalling NaN, an unnormal or a denormal (which would raise invalid or
// denormal in x87 arithmetic) leaves the status flags as they were.
TEST_F(NumberToTextTest, LeavesTheFloatingPointFlagsAlone) {
    // The last two are ordinary values, for which scaling by a power of ten in floating point
    // would be inexact.
    const long double operands[] = {
        FromBits(false, 0x7FFF, IntegerBit | 1),
        FromBits(false, 0x3FFF, 0x4000000000000000),
        std::numeric_limits<long double>::denorm_min(),
        Max,
        0xA.AAAAAAAAAAAAAABp-5L,
    };
    for (const long double operand : operands) {
        // Status flags are sticky, so they are cleared before each conversion; otherwise a flag
        // raised for one operand would be blamed on the next.
        detail::ClearFlags();
        const std::string text = NumberToText(operand, Point);
        EXPECT_EQ(detail::RaisedFlags(), 0) << text;
    }
}

} // namespace
} // namespace kilnwise
