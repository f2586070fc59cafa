// Accepted forms, failures and the exact value of number texts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/number_formats.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "same_bits.h"

namespace kilnwise {
namespace {


struct ValueCase {
    std::string text;
    long double expected;
};

void ExpectValues(const std::vector<ValueCase>& cases, NumberFormat format = Point) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        long double actual = 0.0L;
        ASSERT_NO_THROW(actual = TextToNumber(c.text, format));
        EXPECT_SAME_BITS(actual, c.expected);
        // And without the exception, as a loop over a log's rows reads.
        long double tried = 0.0L;
        EXPECT_TRUE(TryTextToNumber(c.text, format, tried));
        EXPECT_SAME_BITS(tried, c.expected);
    }
}

void ExpectFailures(const std::vector<std::string>& texts, NumberFormat format = Point) {
    for (const std::string& text : texts) {
        SCOPED_TRACE("text '" + text + "'");
        EXPECT_THROW(TextToNumber(text, format), EConvertError);
        long double tried = 0.0L;
        EXPECT_FALSE(TryTextToNumber(text, format, tried));
    }
}

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

TEST(TextToNumberForm, AcceptsSpacesSignsAndOptionalParts) {
    ExpectValues({
        {"12", 12.0L},
        {" 12 ", 12.0L},
        {"     12", 12.0L},
        {"12     ", 12.0L},
        {"+5", 5.0L},
        {"-5", -5.0L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"-2.25", -2.25L},
        {"1e3", 1000.0L},
        {"1E3", 1000.0L},
        {"1E+3", 1000.0L},
        {"0001E0003", 1000.0L},
        {"1.5e+3", 1500.0L},
        {"15e-1", 1.5L},
        {"1E", 1.0L},
        {"1E+", 1.0L},
        {"1E-", 1.0L},
        {"5.E1", 50.0L},
        {" -.5e1 ", -5.0L},
    });
}

TEST(TextToNumberForm, ZeroKeepsTheSignOfTheText) {
    ExpectValues({
        {".", +0.0L},
        {"+.", +0.0L},
        {"0", +0.0L},
        {".E3", +0.0L},
        {"0E4999", +0.0L},
        {"-.", -0.0L},
        {"-0", -0.0L},
        {"-0.000", -0.0L},
        {"-0E-4999", -0.0L},
    });
}

TEST(TextToNumberForm, RejectsTextsWithoutDigits) {
    ExpectFailures({"", " ", "   ", "+", "-", "E5", "-E5", "e", "+E1", "\t12"});
}

TEST(TextToNumberForm, RejectsAnythingLeftOver) {
    ExpectFailures({
        "--5", "+-5", "-+5", "- 5", "1 E3", "1E 3", "1E+ 3", "1E++3", "1E3E3",
        "12\t", "\xA0" "12", "12\xA0", "12\n", "\v12",
        "1,5", "1 000", "1.5.2", "12abc", "0x10", "INF", "NAN", "inf", "1e3.5",
        "1E5000", "1E-5000", "1E05000", "1E+50000", "1E00005000",
    });
}

TEST(TextToNumberForm, OnlyTheCharactersBeforeTheFirstNulTakePart) {
    using namespace std::string_literals;
    ExpectValues({
        {"12\0abc"s, 12.0L},
        {"-3\0"s, -3.0L},
        {"1.5\0.5"s, 1.5L},
    });
    ExpectFailures({"\0"s, "\0" "12"s, " \0 1"s});
}

TEST(TextToNumberForm, ExponentIsReadInFullUpToMagnitude4999) {
    ExpectValues({
        {"1E-4999", +0.0L},
        {"1E-04999", +0.0L},
        {"-1E-4999", -0.0L},
        {"5E-500", 0xa.40990a804d28120p-1662L},
        {"1E499", 0xc.7c265ea160544acp+1654L},
        {"0.001E4935", 0xd.72cb2a95c7ef6cdp+16380L},
    });
    // Magnitudes from 4932 to 4999 are read in full and then overflow.
    ExpectFailures({"1E4999", "1E04999", "1E4933", "10E4932", "2E4932"});
}

TEST(TextToNumberValue, ExactWhereOnlyOneStepRounds) {
    ExpectValues({
        {"0.1", 0xc.ccccccccccccccdp-7L},
        {"0.15", 0x9.99999999999999ap-6L},
        {".315", 0xa.147ae147ae147aep-5L},
        {"820.7", 0xc.d2ccccccccccccdp+6L},
        {"1E-3", 0x8.3126e978d4fdf3bp-13L},
        {"18446744073709551615", 0xf.fffffffffffffffp+60L},
        {"18446744073709551616", 0x8.000000000000000p+61L},
        {"1E4932", 0xd.72cb2a95c7ef6cdp+16380L},
    });
}

TEST(TextToNumberValue, LongTextsKeepTheRoundingOfEachStep) {
    // Each is one ulp below the value nearest to the decimal number: the
    // accumulation or the table scaling rounds more than once.
    ExpectValues({
        {"123456789012345678901", 0xd.629d3f025e6cd86p+63L},
        {"1E300", 0xb.f21e44003acdd2cp+993L},
        {"1E4931", 0xa.c23c22116cbf8a3p+16377L},
    });
}

TEST(TextToNumberValue, BelowTheNormalRangeGivesDenormalsOrZero) {
    ExpectValues({
        {"1E-4940", 0xc.c64f1cc40000000p-16414L},
        {"1E-4950", 0xc.000000000000000p-16447L},
        {"-1E-4950", -0xc.000000000000000p-16447L},
        {"1E-4951", +0.0L},
        {"0." + Repeated('0', 5000) + "1", +0.0L},
    });
}

TEST(TextToNumberValue, AccumulatorOverflowFailsWhateverTheScale) {
    ExpectFailures({
        "1." + Repeated('0', 5000),
        "1." + Repeated('0', 5200), // scaled to zero, but the accumulation overflowed
        "1" + Repeated('0', 4933),
        "-1" + Repeated('0', 4933) + "E-4999",
        "1" + Repeated('0', 5000) + "E-4999",
    });
    // The accumulator stays in range just below: 4932 zeros after the 1.
    ExpectValues({{"1" + Repeated('0', 4932) + "E-4932", 1.0L}});
}

TEST(TextToNumberValue, ExponentBelowMinus5119ScalesToZero) {
    // Both accumulate 10^4920; -5119 still divides by the three tables, -5120
    // gives zero although the value of the text is 1E-200.
    const std::string tenTo4920 = "1." + Repeated('0', 4920);
    ExpectValues({
        {tenTo4920 + "E-199", 0xf.4f1b4d515acb940p-665L},
        {tenTo4920 + "E-200", +0.0L},
        {"-" + tenTo4920 + "E-200", -0.0L},
    });
}

TEST(TextToNumberSymbol, CommaReplacesThePoint) {
    ExpectValues({
        {"1,5", 1.5L},
        {"1,000", 1.0L},
        {",5", 0.5L},
        {"-,", -0.0L},
        {"2,5E1", 25.0L},
    }, Comma);
    ExpectFailures({"1.5", "0.15", ".315", "1,5,2", "1.000"}, Comma);
}

TEST(TextToNumberSymbol, NulSymbolNeverMatchesTheEndOfTheText) {
    constexpr NumberFormat nul{'\0'};
    using namespace std::string_literals;
    ExpectValues({
        {"1", 1.0L},
        {"-25", -25.0L},
        {"1\0" "5"s, 1.0L},
        {"3E1", 30.0L},
    }, nul);
    ExpectFailures({"", "\0"s, "+\0"s, "1.5", "."}, nul);
}

TEST(TextToNumberSymbol, SymbolIsTheOnePassedToEachCall) {
    EXPECT_SAME_BITS(TextToNumber("2,5", Comma), 2.5L);
    EXPECT_SAME_BITS(TextToNumber("2.5", Point), 2.5L);
    EXPECT_THROW(TextToNumber("2,5", Point), EConvertError);
}

TEST(TextToNumberFailure, MessageQuotesTheWholeText) {
    const std::vector<std::string> texts = {"", " 12x ", "  ", "1E5000", "2E4932", "'a'", "%s"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("text '" + text + "'");
        try {
            TextToNumber(text, Point);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
        }
    }
}

TEST(TextToNumberFailure, ErrorIsAKilnwiseError) {
    EXPECT_THROW(TextToNumber("x", Point), EKilnwiseError);
}

} // namespace
} // namespace kilnwise
