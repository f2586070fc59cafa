// The x87 exponential against glibc's expl, at its exact points, and at the
// edges of the extended range where it must overflow or underflow quietly.

#include "calc/extended_exp.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

namespace {

using kilnwise::ExtendedPrecisionScope;
using kilnwise::detail::ExtendedExp;
using kilnwise::detail::FlagInvalid;
using kilnwise::detail::FlagOverflow;
using kilnwise::detail::FlagZeroDivide;
using kilnwise::detail::Pin;
using kilnwise::detail::RaisedFlags;

constexpr std::uint16_t FailureFlags = FlagInvalid | FlagZeroDivide | FlagOverflow;

struct Outcome {
    long double value;
    std::uint16_t flags;
};

// Evaluates under the calculation settings with the flags of this one call.
// The operand is volatile so that no constant folding can stand in for the
// instructions under test.
Outcome Evaluate(long double x) {
    ExtendedPrecisionScope scope;
    volatile long double operand = x;
    long double value = ExtendedExp(operand);
    Pin(value);
    return {value, RaisedFlags()};
}

// Distance in units in the last place, for two finite values of one sign.
long double UlpDistance(long double a, long double b) {
    const long double ulp = nextafterl(std::fabs(b), LDBL_MAX) - std::fabs(b);
    return std::fabs(a - b) / ulp;
}

TEST(ExtendedExp, ExactPoints) {
    struct Case {
        long double x;
        long double expected;
    };
    const Case cases[] = {
        {0.0L, 1.0L},
        {-0.0L, 1.0L},
        // Far below the denormal range e^x is a plain zero.
        {-12000.0L, 0.0L},
        {-LDBL_MAX / 2, 0.0L},
    };
    for (const Case& c : cases) {
        const Outcome out = Evaluate(c.x);
        EXPECT_EQ(out.value, c.expected) << "x = " << c.x;
        EXPECT_EQ(out.flags & FailureFlags, 0) << "x = " << c.x;
    }
}

TEST(ExtendedExp, AgreesWithExplWithinTheErrorOfTheSplit) {
    // Real furnaces give exponents of a few tens; the wide range reaches
    // the edges of the extended range.
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> wide(-11000.0, 11000.0);
    std::uniform_real_distribution<double> narrow(-40.0, 40.0);
    for (int i = 0; i < 20000; ++i) {
        const long double x = i % 2 ? wide(rng) : narrow(rng);
        const Outcome out = Evaluate(x);
        const long double reference = expl(x);
        ASSERT_EQ(out.flags & FailureFlags, 0) << "x = " << x;
        // t = x * log2(e) carries |t| * 2^-64 from its own rounding and as
        // much again from the rounded log2(e); 2^t turns an absolute error
        // in t into a relative one times ln 2. Both together stay below
        // 2|x| units in the last place of the result, whatever the split.
        const long double bound = 4 + 2 * std::fabs(x);
        ASSERT_LE(UlpDistance(out.value, reference), bound) << "x = " << x;
    }
}

TEST(ExtendedExp, OverflowRaisesTheOverflowFlag) {
    // e^x exceeds the extended range above about 11356.52; a product
    // x * log2(e) beyond the range overflows before the scaling does.
    const long double cases[] = {11357.0L, 20000.0L, LDBL_MAX / 2, LDBL_MAX};
    for (long double x : cases) {
        const Outcome out = Evaluate(x);
        EXPECT_TRUE(std::isinf(out.value) || std::isnan(out.value)) << "x = " << x;
        EXPECT_TRUE(out.flags & FlagOverflow) << "x = " << x;
    }
}

TEST(ExtendedExp, LargestResultsStayFinite) {
    const Outcome out = Evaluate(11356.0L);
    EXPECT_TRUE(std::isfinite(out.value));
    EXPECT_EQ(out.flags & FailureFlags, 0);
    EXPECT_LE(UlpDistance(out.value, expl(11356.0L)), 4 + 2 * 11356.0L);
}

TEST(ExtendedExp, UnderflowIsQuietAndGradual) {
    struct Case {
        long double x;
        bool denormal;
    };
    // Normal results end near -11355.14, denormals near -11399.5.
    const Case cases[] = {
        {-11350.0L, false},
        {-11360.0L, true},
        {-11390.0L, true},
    };
    for (const Case& c : cases) {
        const Outcome out = Evaluate(c.x);
        EXPECT_GT(out.value, 0.0L) << "x = " << c.x;
        EXPECT_EQ(out.value < LDBL_MIN, c.denormal) << "x = " << c.x;
        EXPECT_EQ(out.flags & FailureFlags, 0) << "x = " << c.x;
    }
}

} // namespace
