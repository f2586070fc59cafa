// The oxygen partial pressure a probe voltage means, against the Nernst
// equation evaluated here on its own from the published constants.

#include "support/number_formats.h"
#include "calc/oxygen_pressure.h"

#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using kilnwise::OxygenPartialPressure;
using kilnwise::CalculationFailure;
using kilnwise::CalculationResult;

// pO2 = 0.2095 atm * exp(-4 F E / (R T)), F and R from CODATA 2018, written
// out here rather than taken from the header under test.
long double Nernst(long double millivolts, long double celsius) {
    const long double faraday = 96485.33212L;
    const long double gasConstant = 8.314462618L;
    return 0.2095L * std::exp(-4 * faraday * (millivolts / 1000) / (gasConstant * (celsius + 273.15L)));
}

TEST(OxygenPressure, MatchesTheNernstEquation) {
    struct Case {
        long double millivolts, celsius;
    };
    const Case cases[] = {
        {1049, 800}, {1000, 780}, {1250, 1000}, {1100, 930}, {1180, 870},
        {500, 600},  {50, 700},   {1, 25},      {0.001L, 1200},
        // Below 0 mV the furnace holds more oxygen than the reference air.
        {-1, 800},   {-100, 800}, {-1000, 900},
    };
    for (const Case& c : cases) {
        const CalculationResult result = OxygenPartialPressure(c.millivolts, c.celsius);
        const long double expected = Nernst(c.millivolts, c.celsius);
        ASSERT_EQ(result.failure, CalculationFailure::None) << c.millivolts << " mV, " << c.celsius << " C";
        // A few hundred units in the last place: both sides round the
        // exponent (its size up to about 55 here) in their own order, and
        // its rounding error is magnified by that size. A constant wrong in
        // its last digit is off by more than 1E-10.
        EXPECT_LT(std::fabs(result.value - expected) / expected, 5e-17L)
            << c.millivolts << " mV, " << c.celsius << " C: " << kilnwise::NumberToText(result.value, Point) << " against "
            << kilnwise::NumberToText(expected, Point);
        EXPECT_EQ(result.value > 0.2095L, c.millivolts < 0) << c.millivolts << " mV, " << c.celsius << " C";
    }
}

TEST(OxygenPressure, KnownPoints) {
    // The start-up reading: about 4E-21 atm.
    const CalculationResult startUp = OxygenPartialPressure(1049, 800);
    ASSERT_EQ(startUp.failure, CalculationFailure::None);
    EXPECT_GT(startUp.value, 3.5E-21L);
    EXPECT_LT(startUp.value, 4.5E-21L);
    // No voltage: the reference air's own oxygen, exactly, at any temperature.
    for (long double celsius : {-200.0L, 0.0L, 800.0L, 1E6L}) {
        for (long double zero : {0.0L, -0.0L}) {
            const CalculationResult air = OxygenPartialPressure(zero, celsius);
            ASSERT_EQ(air.failure, CalculationFailure::None) << celsius;
            EXPECT_EQ(kilnwise::NumberToText(air.value, Point), "0.2095") << celsius;
            EXPECT_EQ(air.value, 0.2095L) << celsius;
        }
    }
}

TEST(OxygenPressure, FailuresAndUnderflow) {
    struct Case {
        long double millivolts, celsius;
        CalculationFailure failure;
    };
    const Case cases[] = {
        // The exponent is about 11700: beyond the extended exponential.
        {-270000, 800, CalculationFailure::Overflow},
        {-1E4000L, 800, CalculationFailure::Overflow},
        // Absolute zero divides the voltage term by zero, or 0 by 0.
        {1049, -273.15L, CalculationFailure::DivisionByZero},
        {0, -273.15L, CalculationFailure::InvalidOperation},
        // A pressure below the extended range is 0, as the model's
        // underflows are.
        {1E7L, 800, CalculationFailure::None},
        {300000, 800, CalculationFailure::None},
    };
    for (const Case& c : cases) {
        const CalculationResult result = OxygenPartialPressure(c.millivolts, c.celsius);
        EXPECT_EQ(result.failure, c.failure) << c.millivolts << " mV, " << c.celsius << " C";
        if (c.failure == CalculationFailure::None) {
            EXPECT_EQ(result.value, 0) << c.millivolts << " mV";
        }
    }
}

} // namespace
