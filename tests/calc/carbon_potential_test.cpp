// The carbon potential model: published results, the alloy table, the
// order in which inputs are read, arithmetic failures, and the floating-point
// state every call leaves behind.

#include "support/caller_fp_settings.h"
#include "support/number_formats.h"
#include "calc/carbon_potential.h"
#include "calc/errors.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using kilnwise::AlloyFactor;
using kilnwise::ComputeCarbonPotential;
using kilnwise::NumberToText;

// The window's start-up inputs.
constexpr std::string_view Percent = "0.15";
constexpr std::string_view Probe = "1049";
constexpr std::string_view Temp = "800";
constexpr std::string_view Co = ".315";

struct Inputs {
    int alloy = 0;
    std::string_view percent = Percent;
    std::string_view probe = Probe;
    std::string_view temp = Temp;
    std::string_view co = Co;
};

long double Compute(const Inputs& in) {
    return ComputeCarbonPotential(in.alloy, in.percent, in.probe, in.temp, in.co, Point);
}

std::string Describe(const Inputs& in) {
    return "alloy " + std::to_string(in.alloy) + ", '" + std::string(in.percent) + "', '" +
           std::string(in.probe) + "', '" + std::string(in.temp) + "', '" + std::string(in.co) + "'";
}

class DecimalPoint : public testing::Test {
protected:
};

// ---------------------------------------------------------------------------
// Published results, to 15 significant digits as the window shows them.

using PublishedResults = DecimalPoint;

TEST_F(PublishedResults, ShownTextMatches) {
    struct Case {
        Inputs in;
        std::string_view text;
    };
    const Case cases[] = {
        {{}, "0.455311757025905"},
        {{.alloy = 1}, "0.443630152012705"},
        // Double arithmetic would give ...496 here.
        {{.alloy = 2}, "0.453128760452497"},
        {{.alloy = 3}, "0.463209342628062"},
        {{.alloy = 4}, "0.453483338679628"},
        {{.alloy = 5}, "0.456909897687233"},
        {{.alloy = 6}, "0.45730360932143"},
        {{.alloy = 7}, "0.456288006087554"},
        {{.alloy = 8}, "0.468832729389533"},
        {{.alloy = 3, .percent = "1.0"}, "0.511328326163295"},
        {{.probe = "820.7"}, "0.00367968208493138"},
        {{.co = "1"}, "1.14616185963173"},
        {{.temp = "1000"}, "0.223901725804575"},
        {{.probe = "1"}, "7.16593131226783E-11"},
        // Far below the double range, still returned by extended steps.
        {{.percent = "0", .probe = "-50000"}, "3.1141585299059E-481"},
        // No clamping of a negative pressure.
        {{.co = "-0.315"}, "-0.599207424320349"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberToText(Compute(c.in), Point), c.text) << Describe(c.in);
    }
}

TEST_F(PublishedResults, ExactBitsOfTheExtendedResult) {
    // The bits of the x87 evaluation; the 15-digit texts above leave the
    // last three or four bits free, these do not.
    struct Case {
        Inputs in;
        long double bits;
    };
    const Case cases[] = {
        {{}, 0xe.91e9f63d235265fp-5L},
        {{.alloy = 2}, 0xe.8007e2e0a7df08cp-5L},
        {{.alloy = 6}, 0xe.a23b2dcc1b0991fp-5L},
        {{.probe = "820.7"}, 0xf.126d236e6ada99dp-12L},
        {{.percent = "0", .probe = "-50000"}, 0xd.d8a7349ab6c58fdp-1600L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compute(c.in), c.bits) << Describe(c.in);
    }
}

TEST_F(PublishedResults, ZeroPercentGivesTheNoAlloyResultForEveryAlloy) {
    const long double none = Compute({.alloy = 0, .percent = "0"});
    for (int alloy = -1; alloy <= 9; ++alloy) {
        EXPECT_EQ(Compute({.alloy = alloy, .percent = "0"}), none) << "alloy " << alloy;
    }
}

TEST_F(PublishedResults, IndicesOutsideTheListActLikeNone) {
    const long double none = Compute({});
    for (int alloy : {-1, 9, 100, -100}) {
        EXPECT_EQ(Compute({.alloy = alloy, .percent = "7"}), none) << "alloy " << alloy;
    }
}

TEST_F(PublishedResults, ExponentialUnderflowGivesZeroNotFailure) {
    // x is about -21600: e^x is 0, and 0 / c is +0.
    const long double result = Compute({.probe = "-1000000"});
    EXPECT_EQ(result, 0.0L);
    EXPECT_FALSE(std::signbit(result));
}

// ---------------------------------------------------------------------------
// The alloy table: each polynomial in its exact order of evaluation. A
// different association ((0.33 b) b against 0.33 (b b), the square term
// added to the sum or the sum to it) changes the last bits for some of the
// percentages below.

TEST(AlloyTable, FactorsFollowTheTablesOrderOfEvaluation) {
    // Volatile so that each step below is one rounded x87 operation and
    // not a constant folded at some other precision.
    volatile long double c015 = 0.15L, c033 = 0.33L, c0365 = 0.0365L, c013 = 0.13L,
                         c00055 = 0.0055L, c003 = 0.03L, c000365 = 0.00365L, c0025 = 0.025L,
                         c001 = 0.01L, c002 = 0.02L, c0016 = 0.016L, c00014 = 0.0014L, c022 = 0.22L;
    // Percentages from -10 to 30 in uneven steps.
    for (int i = -100; i <= 300; ++i) {
        const long double b = i * 0.1013L;
        const long double expected[] = {
            1.0L,
            ((c015 * b) + 1) + ((c033 * b) * b),
            (c0365 * b) + 1,
            (1 - (c013 * b)) + ((c00055 * b) * b),
            ((c003 * b) + 1) + ((c000365 * b) * b),
            (1 - (c0025 * b)) - ((c001 * b) * b),
            (1 - (c003 * b)) - ((c002 * b) * b),
            (1 - (c0016 * b)) - ((c00014 * b) * b),
            (1 - (c022 * b)) + ((c001 * b) * b),
        };
        for (int alloy = 0; alloy < 9; ++alloy) {
            EXPECT_EQ(AlloyFactor(alloy, b), expected[alloy]) << "alloy " << alloy << ", b " << b;
        }
    }
}

TEST(AlloyTable, SignsAndSquareTermsAreTheTablesOwn) {
    // Rounded to four places these tell a swapped sign, a missing square
    // term or silicon's 0.33 written as 0.033 apart.
    struct Case {
        int alloy;
        long double expected;
    };
    const Case cases[] = {
        {1, 1 + 1.5L + 33},      // Silicon 1 + 0.15b + 0.33b^2 at b = 10
        {2, 1 + 0.365L},         // Manganese 1 + 0.0365b, no square term
        {3, 1 - 1.3L + 0.55L},   // Chromium
        {4, 1 + 0.3L + 0.365L},  // Nickel
        {5, 1 - 0.25L - 1},      // Molybdenum
        {6, 1 - 0.3L - 2},       // Aluminium
        {7, 1 - 0.16L - 0.14L},  // Copper
        {8, 1 - 2.2L + 1},       // Vanadium
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(static_cast<double>(AlloyFactor(c.alloy, 10.0L)), static_cast<double>(c.expected), 1e-12)
            << "alloy " << c.alloy;
    }
}

// ---------------------------------------------------------------------------
// Failures.

using Failures = DecimalPoint;

TEST_F(Failures, BadTextFailsInEveryBoxForEveryIndex) {
    for (int alloy : {-1, 0, 3, 8}) {
        EXPECT_THROW(Compute({.alloy = alloy, .percent = "abc"}), kilnwise::EConvertError) << alloy;
        EXPECT_THROW(Compute({.alloy = alloy, .probe = "10x4"}), kilnwise::EConvertError) << alloy;
        EXPECT_THROW(Compute({.alloy = alloy, .temp = ""}), kilnwise::EConvertError) << alloy;
        EXPECT_THROW(Compute({.alloy = alloy, .co = "1,5"}), kilnwise::EConvertError) << alloy;
    }
}

// The message of the exception, or "" when the call succeeded.
template <typename Error>
std::string MessageOf(const Inputs& in) {
    try {
        Compute(in);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST_F(Failures, FirstBadTextInReadingOrderIsReported) {
    struct Case {
        Inputs in;
        std::string_view quoted;
    };
    const Case cases[] = {
        {{.percent = "p?", .probe = "e?", .temp = "t?", .co = "c?"}, "p?"},
        {{.alloy = -1, .percent = "p?", .probe = "e?", .temp = "t?", .co = "c?"}, "p?"},
        {{.probe = "e?", .temp = "t?", .co = "c?"}, "e?"},
        {{.temp = "t?", .co = "c?"}, "t?"},
        {{.co = " c? "}, " c? "},
    };
    for (const Case& c : cases) {
        const std::string expected =
            std::string("'").append(c.quoted).append("' is not a valid floating point value");
        EXPECT_EQ(MessageOf<kilnwise::EConvertError>(c.in), expected)
            << Describe(c.in);
    }
}

enum class Failure { None, ConvertError, InvalidOp, ZeroDivide, Overflow };

std::string_view NameOf(Failure f) {
    switch (f) {
    case Failure::None: return "no failure";
    case Failure::ConvertError: return "EConvertError";
    case Failure::InvalidOp: return "EInvalidOp";
    case Failure::ZeroDivide: return "EZeroDivide";
    case Failure::Overflow: return "EOverflow";
    }
    return "?";
}

std::string_view FailureOf(const Inputs& in) {
    try {
        Compute(in);
    } catch (const kilnwise::EConvertError&) {
        return NameOf(Failure::ConvertError);
    } catch (const kilnwise::EInvalidOp&) {
        return NameOf(Failure::InvalidOp);
    } catch (const kilnwise::EZeroDivide&) {
        return NameOf(Failure::ZeroDivide);
    } catch (const kilnwise::EOverflow&) {
        return NameOf(Failure::Overflow);
    }
    return NameOf(Failure::None);
}

TEST_F(Failures, ArithmeticFailuresByKind) {
    struct Case {
        Inputs in;
        Failure expected;
    };
    const Case cases[] = {
        // c = 324.3 / 0.
        {{.co = "0"}, Failure::ZeroDivide},
        {{.co = "-0"}, Failure::ZeroDivide},
        // T + 273.15 is exactly 0, so x = d / 0.
        {{.temp = "-273.15"}, Failure::ZeroDivide},
        // ... and 0 / 0 when the probe reads the voltage offset.
        {{.probe = "820.7", .temp = "-273.15"}, Failure::InvalidOp},
        // x = 0 makes e^x exactly 1, and c = 324.3 / -324.3 exactly -1:
        // s = 0 divides the numerator.
        {{.probe = "820.7", .co = "-324.3"}, Failure::ZeroDivide},
        // x about 21600: e^x beyond the extended range.
        {{.probe = "1000000"}, Failure::Overflow},
        // x near 1E4932: x * log2(e) overflows, and the infinity then makes
        // the split into integer and fraction invalid; overflow came first.
        {{.probe = "6.5E4929", .temp = "-273"}, Failure::Overflow},
        // d / k beyond the range for a tiny k.
        {{.probe = "1E4932", .temp = "-273.1499999999"}, Failure::Overflow},
        // c = 324.3 / p for a denormal p.
        {{.co = "1E-4940"}, Failure::Overflow},
        // Silicon's 0.33 b^2 overflows in the alloy factor.
        {{.alloy = 1, .percent = "1E2470"}, Failure::Overflow},
        // The same b is harmless without an alloy.
        {{.alloy = 0, .percent = "1E2470"}, Failure::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureOf(c.in), NameOf(c.expected)) << Describe(c.in);
    }
}

TEST_F(Failures, ReadingOrderDecidesBetweenArithmeticAndText) {
    struct Case {
        Inputs in;
        Failure expected;
    };
    const Case cases[] = {
        // The alloy factor fails before the probe text is read.
        {{.alloy = 1, .percent = "1E2470", .probe = "bad"}, Failure::Overflow},
        // x fails before the CO text is read.
        {{.temp = "-273.15", .co = "bad"}, Failure::ZeroDivide},
        // The temperature text is read before c divides by zero.
        {{.temp = "bad", .co = "0"}, Failure::ConvertError},
        // The percentage text is read first of all.
        {{.percent = "bad", .temp = "-273.15"}, Failure::ConvertError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureOf(c.in), NameOf(c.expected)) << Describe(c.in);
    }
}

kilnwise::CalculationInputs InputsOf(const Inputs& in) {
    return {in.alloy, in.percent, in.probe, in.temp, in.co, Point};
}

TEST_F(Failures, TheNonThrowingEntryGivesTheSameValue) {
    for (const Inputs& in : {Inputs{}, Inputs{.alloy = 3, .percent = "1.0"}, Inputs{.percent = "0", .probe = "-50000"},
                             Inputs{.co = "-0.315"}}) {
        const kilnwise::CalculationResult result = kilnwise::TryComputeCarbonPotential(InputsOf(in));
        ASSERT_TRUE(result.Computed()) << Describe(in);
        const long double thrown = Compute(in);
        EXPECT_EQ(std::memcmp(&result.value, &thrown, 10), 0) << Describe(in);
    }
}

TEST_F(Failures, AllDeriveFromTheProjectBase) {
    for (const Inputs& in : {Inputs{.co = "0"}, Inputs{.probe = "x"}}) {
        EXPECT_THROW(Compute(in), kilnwise::EKilnwiseError) << Describe(in);
    }
}

// ---------------------------------------------------------------------------
// Floating-point state left to the caller.

using kilnwise::testing::CallerSettings;
using kilnwise::testing::CallerSettingsTable;
using kilnwise::testing::RunUnderCallerSettings;

class FloatingPointState : public DecimalPoint {
private:
    kilnwise::testing::FpSettingsGuard guard_;
};

const Inputs StateCases[] = {
    {},                          // success
    {.co = "0"},                 // arithmetic failure
    {.probe = "1000000"},        // overflow with an infinity left in flight
    {.temp = "x"},               // conversion failure
    {.percent = "0", .probe = "-50000"}, // underflow on the way
};

TEST_F(FloatingPointState, CallersSettingsAreRestoredAndFlagsCleared) {
    // Texts in: the calculation is reached with no x87 work of the caller's,
    // so even a caller with exceptions pending can call it.
    for (const CallerSettings& caller : CallerSettingsTable()) {
        for (const Inputs& in : StateCases) {
            SCOPED_TRACE(caller.name);
            const auto thrown = RunUnderCallerSettings(caller, [&] {
                try {
                    Compute(in);
                } catch (const kilnwise::EKilnwiseError&) {
                }
                return 0;
            });
            // The non-throwing entry under the same caller.
            const auto tried = RunUnderCallerSettings(caller, [&] {
                return kilnwise::TryComputeCarbonPotential(InputsOf(in));
            });
            const std::uint32_t callerMxcsr = caller.mxcsr & ~kilnwise::testing::MxcsrFlagBits;
            EXPECT_EQ(tried.after.controlWord, tried.before.controlWord) << Describe(in);
            EXPECT_EQ(tried.after.x87Flags, 0) << Describe(in);
            EXPECT_EQ(tried.after.mxcsr, callerMxcsr) << Describe(in);
            EXPECT_EQ(thrown.after.controlWord, thrown.before.controlWord) << Describe(in);
            EXPECT_EQ(thrown.after.x87Flags, 0) << Describe(in);
            EXPECT_EQ(thrown.after.mxcsr, callerMxcsr) << Describe(in);
        }
    }
}

TEST_F(FloatingPointState, ResultDoesNotDependOnTheCallersSettings) {
    const long double underDefaults = Compute({});
    for (const CallerSettings& caller : CallerSettingsTable()) {
        const long double result = RunUnderCallerSettings(caller, [] { return Compute({}); }).result;
        EXPECT_EQ(result, underDefaults) << caller.name;
    }
}

TEST_F(FloatingPointState, AFailedCallLeavesNothingForTheNext) {
    // A failure in mid-calculation must not poison the next call: the
    // start-up result must come out exactly as before.
    const long double before = Compute({});
    for (const Inputs& in : StateCases) {
        try {
            Compute(in);
        } catch (const kilnwise::EKilnwiseError&) {
        }
        EXPECT_EQ(Compute({}), before) << "after " << Describe(in);
    }
}

} // namespace
