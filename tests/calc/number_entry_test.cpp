// The model's number entry beside its text entry, and the exact rational
// rounded once to the nearest extended value that feeds it for a converted
// reading.

#include "calc/carbon_potential.h"
#include "calc/extended_scope.h"
#include "calc/nearest_extended.h"
#include "calc/number_text.h"
#include "calc/oxygen_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "same_bits.h"

namespace kilnwise {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr U128 PowerOfTwo(int n) { return static_cast<U128>(1) << n; }

long double Extended(std::uint64_t significand, int exponent) {
    return std::ldexp(static_cast<long double>(significand), exponent);
}

// Each expected value is the fraction rounded by hand (exact rational
// arithmetic outside this program) to a 64-bit significand m, the value
// m * 2^e; ties to the even m.
struct RationalCase {
    const char* what;
    ExactRational value;
    std::uint64_t significand;
    int exponent;
};

const RationalCase RationalCases[] = {
    {"1/3", {false, 1, 3, 0}, 0xaaaaaaaaaaaaaaabu, -65},
    {"1700 F = 8340/9 C", {false, 8340, 9, 0}, 0xe7aaaaaaaaaaaaabu, -54},
    {"-1/3", {true, 1, 3, 0}, 0xaaaaaaaaaaaaaaabu, -65},
    // A tie between two significands goes to the even one, up or down.
    {"2^64 + 1, a tie down", {false, PowerOfTwo(64) + 1, 1, 0}, 0x8000000000000000u, 1},
    {"2^64 + 3, a tie up", {false, PowerOfTwo(64) + 3, 1, 0}, 0x8000000000000002u, 1},
    // Rounded up into the next binade.
    {"2^65 - 1", {false, PowerOfTwo(65) - 1, 1, 0}, 0x8000000000000000u, 2},
    // A numerator of 2^63 or more: beyond one extended division's exact
    // operands, the 128-bit way.
    {"(2^64 - 1)/7", {false, PowerOfTwo(64) - 1, 7, 0}, 0x9249249249249249u, -2},
    {"(2^64 - 5)/3", {false, PowerOfTwo(64) - 5, 3, 0}, 0xaaaaaaaaaaaaaaa7u, -1},
    // Beyond 64-bit words: the big-integer way.
    {"1/(2^63 + 1)", {false, 1, PowerOfTwo(63) + 1, 0}, 0xfffffffffffffffeu, -127},
    {"1E-40", {false, 1, 1, -40}, 0x8b61313bbabce2c6u, -196},
    {"1/3 E-30", {false, 1, 3, -30}, 0xd8587ff47d715042u, -165},
    {"(2^127 - 1)/7 E5", {false, PowerOfTwo(127) - 1, 7, 5}, 0xdf36db6db6db6db7u, 77},
    {"1E-400", {false, 1, 1, -400}, 0x95fe7e07c91efafau, -1392},
    {"12345678901234567890123/101325 E-20",
     {false, static_cast<U128>(12345678901234567890u) * 1000 + 123, 101325, -20},
     0x9fb3848891d7cf8bu,
     -73},
};

TEST(NearestExtended, RoundsTheExactFractionOnceToNearestTiesToEven) {
    ExtendedPrecisionScope calculationSettings;
    for (const RationalCase& c : RationalCases) {
        const long double expected = Extended(c.significand, c.exponent);
        EXPECT_SAME_BITS(NearestExtended(c.value), c.value.negative ? -expected : expected) << c.what;
    }
    EXPECT_SAME_BITS(NearestExtended({false, 0, 7, 3}), 0.0L);
    EXPECT_SAME_BITS(NearestExtended({true, 0, 7, 3}), -0.0L);
    // Where a decimal text of at most 19 digits is exact, the text entry's
    // nearest value is the same one.
    EXPECT_SAME_BITS(NearestExtended({false, 1, 10, 0}), TextToNumber("0.1", {'.'}));
    EXPECT_SAME_BITS(NearestExtended({false, 101325, 1, -3}), TextToNumber("101.325", {'.'}));
}

// The one division a log's short converted readings take: the value the
// rational's general way gives, over numerators and denominators up to 2^63,
// of both signs and zero.
TEST(NearestExtended, TheQuotientOfTwoIntegersIsTheRationalsNearestValue) {
    ExtendedPrecisionScope calculationSettings;
    std::uint64_t state = 20270103;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state;
    };
    constexpr std::uint64_t Below63 = (std::uint64_t{1} << 63) - 1;
    const std::uint64_t edges[] = {0, 1, 3, 9, 10, 101325, 9999999999999ULL, Below63};
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        // Numbers of every size up to 63 bits, and the edges.
        std::uint64_t numerator = (next() >> 1) >> (next() % 63);
        std::uint64_t denominator = ((next() >> 1) >> (next() % 63)) | 1;
        if (i < 64) {
            numerator = edges[i % 8];
            denominator = edges[i / 8] == 0 ? 1 : edges[i / 8];
        }
        for (const bool negative : {false, true}) {
            const long double quotient = NearestExtendedQuotient(numerator, denominator, negative);
            EXPECT_SAME_BITS(quotient, NearestExtended({negative, numerator, denominator, 0}))
                << numerator << " / " << denominator << (negative ? ", negative" : "");
            ++compared;
        }
    }
    EXPECT_EQ(compared, 40000);
}

struct Row {
    const char* percent;
    const char* probe;
    const char* temp;
    const char* co;
    int alloy;
};

// Rows that compute, and rows on which each step fails in turn.
const Row Rows[] = {
    {"0.15", "1049", "800", ".315", 0},       {"1.5", "1102.4", "927.5", "0.2", 3},
    {"2", "1085", "925", "0.21", 1},          {"0", "1049", "-273.15", "0.2", 0},
    {"0", "1049", "800", "0", 0},             {"0", "1e4000", "800", "0.2", 0},
    {"0", "1E4900", "1E-4900", "0.2", 0},     {"1E4000", "1049", "800", "0.2", 1},
    {"0", "820.7", "800", "-1E4932", 0},
};

void ExpectSameResult(const CalculationResult& a, const CalculationResult& b, const std::string& what) {
    EXPECT_EQ(a.failure, b.failure) << what;
    EXPECT_EQ(a.step, b.step) << what;
    EXPECT_SAME_BITS(a.value, b.value) << what;
    EXPECT_SAME_BITS(a.coPressure, b.coPressure) << what;
    EXPECT_SAME_BITS(a.probeVoltage, b.probeVoltage) << what;
    EXPECT_SAME_BITS(a.temperature, b.temperature) << what;
}

// The number of a text as the text entry reads it: the same value, so the
// two entries must agree on the value, the failure and its step.
TEST(NumberEntry, GivesWhatTheTextEntryGivesForTheSameValues) {
    const NumberFormat format{'.'};
    for (const Row& row : Rows) {
        const CalculationInputs texts{row.alloy, row.percent, row.probe, row.temp, row.co, format};
        const CalculationResult byText = TryComputeCarbonPotential(texts);
        auto number = [&](const char* text) { return std::optional(TextToNumber(text, format)); };
        const std::string what = std::string(row.probe) + " " + row.temp + " " + row.co;
        // Each input alone by number (its text then says nothing), then all.
        for (int given = 0; given < 5; ++given) {
            CalculationInputs inputs = texts;
            if (given == 0 || given == 4) inputs.numbers.alloyPercent = number(row.percent), inputs.alloyPercent = "x";
            if (given == 1 || given == 4) inputs.numbers.probeVoltage = number(row.probe), inputs.probeVoltage = "x";
            if (given == 2 || given == 4) inputs.numbers.temperature = number(row.temp), inputs.temperature = "x";
            if (given == 3 || given == 4) inputs.numbers.coPressure = number(row.co), inputs.coPressure = "x";
            ExpectSameResult(TryComputeCarbonPotential(inputs), byText, what + " given " + std::to_string(given));
            ExtendedPrecisionScope scope;
            ExpectSameResult(TryComputeCarbonPotentialInScope(inputs), byText, what + " in scope");
        }
    }
}

// A number that no text gives (infinite, NaN) fails as a text that is no
// number does, at its own step, and a text that is no number before it
// still fails first.
TEST(NumberEntry, ANumberThatIsNotFiniteFailsAtItsStep) {
    const NumberFormat format{'.'};
    for (long double bad : {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
                            std::numeric_limits<long double>::quiet_NaN()}) {
        CalculationInputs inputs{0, "0", "1049", "800", "0.2", format};
        inputs.numbers.temperature = bad;
        CalculationResult result = TryComputeCarbonPotential(inputs);
        EXPECT_EQ(result.failure, CalculationFailure::NotANumber);
        EXPECT_EQ(result.step, CalculationStep::Temperature);
        inputs.probeVoltage = "n/a";
        result = TryComputeCarbonPotential(inputs);
        EXPECT_EQ(result.step, CalculationStep::ProbeVoltage);
        // The oxygen pressure reads its two inputs the same way.
        CalculationInputs oxygen{0, {}, "1049", "800", {}, format};
        oxygen.numbers.temperature = bad;
        result = TryComputeOxygenPressure(oxygen, OxygenUnit::Atm);
        EXPECT_EQ(result.failure, CalculationFailure::NotANumber);
        EXPECT_EQ(result.step, CalculationStep::Temperature);
    }
}

TEST(NumberEntry, TheOxygenPressureTakesNumbersAsItsTexts) {
    const NumberFormat format{'.'};
    const CalculationInputs texts{0, {}, "1049", "800", {}, format};
    CalculationInputs numbers{0, {}, "x", "y", {}, format};
    numbers.numbers.probeVoltage = TextToNumber("1049", format);
    numbers.numbers.temperature = TextToNumber("800", format);
    for (OxygenUnit unit : {OxygenUnit::Atm, OxygenUnit::Ppm}) {
        ExpectSameResult(TryComputeOxygenPressure(numbers, unit), TryComputeOxygenPressure(texts, unit), "oxygen");
    }
}

} // namespace
} // namespace kilnwise
