// The CO calibration, the setting offset and the oxygen pressure under a
// caller's own floating-point settings: each computes under the calculation
// settings and returns with the caller's control words back and no flag
// raised, whatever the outcome. Built at -O2 like the release, where the
// optimiser could move arithmetic across the flag tests; inputs pass through
// volatile storage so that nothing is folded at compile time.

#include "support/caller_fp_settings.h"
#include "support/number_formats.h"
#include "calc/co_calibration.h"
#include "calc/oxygen_pressure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kilnwise;

using kilnwise::testing::CallerSettings;

struct Outcome {
    CalculationFailure failure = CalculationFailure::None;
    long double value = 0;
    std::uint16_t controlWordAfter = 0;
    std::uint16_t flagsAfter = 0;
    std::uint32_t mxcsrAfter = 0;
};

struct Call {
    const char* name;
    std::function<CalculationResult()> run;
};

CalculationResult Calibration(long double measured, int alloy, long double percent, long double probe, long double temp) {
    volatile long double m = measured, b = percent, e = probe, t = temp;
    return CoPressureForPotential(m, alloy, b, e, t);
}

CalculationResult CalibrationFromTexts(const char* probe, const char* temp, const char* measured) {
    return CoPressureForPotential(3, "1.5", probe, temp, measured, Point);
}

CalculationResult Offset(long double co) {
    volatile long double m = 0.5L, b = 1.5L, e = 1049, t = 800, p = co;
    return CoSettingOffset(m, 3, b, e, t, p);
}

CalculationResult Oxygen(long double millivolts, long double celsius) {
    volatile long double e = millivolts, t = celsius;
    return OxygenPartialPressure(e, t);
}

const Call Calls[] = {
    {"calibration", [] { return Calibration(0.8L, 3, 1.5L, 1100, 930); }},
    {"calibration out of reach", [] { return Calibration(4, 3, 1.5L, 1100, 930); }},
    {"calibration at -273.15", [] { return Calibration(0.8L, 3, 1.5L, 1100, -273.15L); }},
    {"calibration with e^x overflowing", [] { return Calibration(0.8L, 0, 0, 1000000, 800); }},
    {"calibration below the range", [] { return Calibration(1E-4940L, 0, 0, 1049, 800); }},
    {"calibration from texts", [] { return CalibrationFromTexts("1100", "930", "0.8"); }},
    {"calibration from a bad text", [] { return CalibrationFromTexts("1100", "2E4932", "0.8"); }},
    {"offset", [] { return Offset(0.2L); }},
    {"offset at CO 0", [] { return Offset(0); }},
    {"oxygen", [] { return Oxygen(1049, 800); }},
    {"oxygen underflowing", [] { return Oxygen(300000, 800); }},
    {"oxygen overflowing", [] { return Oxygen(-270000, 800); }},
    {"oxygen at -273.15", [] { return Oxygen(1049, -273.15L); }},
};

Outcome RunUnder(const CallerSettings& settings, const Call& call) {
    const auto run = kilnwise::testing::RunUnderCallerSettings(settings, call.run);
    Outcome outcome;
    outcome.failure = run.result.failure;
    outcome.value = run.result.value;
    outcome.controlWordAfter = run.after.controlWord;
    outcome.flagsAfter = run.after.x87Flags;
    outcome.mxcsrAfter = run.after.mxcsr;
    return outcome;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(ProbeSolversFloatingPointState, SameOutcomeUnderEveryCallerSettingAndNothingLeftBehind) {
    for (const Call& call : Calls) {
        const Outcome reference = RunUnder(kilnwise::testing::CallerSettingsTable()[0], call);
        // A caller with an exception pending would trap loading the long double arguments.
        for (const CallerSettings& settings : kilnwise::testing::CallerSettingsWithoutPending()) {
            SCOPED_TRACE(std::string(call.name) + ", " + settings.name);
            const Outcome outcome = RunUnder(settings, call);
            EXPECT_EQ(outcome.controlWordAfter, kilnwise::testing::ControlWordAsReadBack(settings.controlWord));
            EXPECT_EQ(outcome.flagsAfter, 0);
            EXPECT_EQ(outcome.mxcsrAfter, settings.mxcsr & ~kilnwise::testing::MxcsrFlagBits);
            EXPECT_EQ(outcome.failure, reference.failure);
            EXPECT_TRUE(SameBits(outcome.value, reference.value));
        }
    }
}

TEST(ProbeSolversFloatingPointState, ReferenceOutcomesAreTheExpectedOnes) {
    // So that the comparison above compares successes with successes and
    // each failure with itself.
    const CalculationFailure expected[] = {
        CalculationFailure::None,       CalculationFailure::OutOfReach, CalculationFailure::DivisionByZero, CalculationFailure::Overflow,
        CalculationFailure::Underflow, CalculationFailure::None,        CalculationFailure::NotANumber, CalculationFailure::None,
        CalculationFailure::DivisionByZero, CalculationFailure::None,       CalculationFailure::None,         CalculationFailure::Overflow,
        CalculationFailure::DivisionByZero,
    };
    static_assert(std::size(expected) == std::size(Calls));
    for (std::size_t i = 0; i < std::size(Calls); ++i) {
        EXPECT_EQ(RunUnder(kilnwise::testing::CallerSettingsTable()[0], Calls[i]).failure, expected[i]) << Calls[i].name;
    }
}

} // namespace

namespace {

// A caller that leaves unmasked exceptions pending: the first waiting x87
// instruction would trap. The text form does no x87 work before its
// bracket, which must clear them before its own arithmetic starts.
TEST(ProbeSolversFloatingPointState, TextCalibrationClearsACallersPendingExceptions) {
    const CalculationResult reference = CoPressureForPotential(3, "1.5", "1100", "930", "0.8", Point);
    ASSERT_EQ(reference.failure, CalculationFailure::None);

    for (const CallerSettings& settings : kilnwise::testing::CallerSettingsTable()) {
        if (!kilnwise::testing::HasPendingException(settings)) continue;
        SCOPED_TRACE(settings.name);
        // No x87 work from entering the settings to the call.
        const auto run = kilnwise::testing::RunUnderCallerSettings(
            settings, [] { return CoPressureForPotential(3, "1.5", "1100", "930", "0.8", Point); });
        EXPECT_EQ(run.after.controlWord, kilnwise::testing::ControlWordAsReadBack(settings.controlWord));
        EXPECT_EQ(run.after.x87Flags, 0);
        EXPECT_EQ(run.result.failure, CalculationFailure::None);
        EXPECT_TRUE(SameBits(run.result.value, reference.value));
    }
}

} // namespace
