// The CO calibration, the setting offset and the oxygen pressure under a
// caller's own floating-point settings: each computes under the calculation
// settings and returns with the caller's control words back and no flag
// raised, whatever the outcome. Built at -O2 like the release, where the
// optimiser could move arithmetic across the flag tests; inputs pass through
// volatile storage so that nothing is folded at compile time.

#include "support/number_formats.h"
#include "calc/co_calibration.h"
#include "calc/fp_environment.h"
#include "calc/oxygen_pressure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

using namespace kilnwise;

constexpr std::uint32_t MxcsrFlags = 0x3F;

struct CallerSettings {
    const char* name;
    std::uint16_t controlWord;
    std::uint32_t mxcsr;
    bool pendingFlags;  // only where the raised exceptions are masked
};

constexpr CallerSettings Settings[] = {
    {"calculation settings", 0x037F, 0x1F80, false},
    {"double precision, rounding upward, flags raised", 0x0A7F, 0x5F80, true},
    {"single precision, rounding toward zero, flags raised", 0x0C7F, 0x7F80, true},
    {"rounding downward, overflow, division by zero and invalid unmasked", 0x0772, 0x3F80, false},
};

// Raises x87 and SSE invalid, division-by-zero and inexact flags as the
// caller's own arithmetic could.
void RaiseCallerFlags() {
    volatile long double one = 1.0L, zero = 0.0L;
    volatile long double x87 = one / zero;
    x87 = zero / zero;
    volatile double sseOne = 1.0, sseZero = 0.0;
    volatile double sse = sseOne / sseZero;
    sse = sseZero / sseZero;
    static_cast<void>(x87);
    static_cast<void>(sse);
}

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
    const std::uint16_t ownControl = detail::ReadControlWord();
    const std::uint32_t ownMxcsr = detail::ReadMxcsr();
    detail::LoadMxcsr(settings.mxcsr);
    if (settings.pendingFlags) RaiseCallerFlags();
    detail::LoadControlWord(settings.controlWord);
    const CalculationResult result = call.run();
    Outcome outcome;
    outcome.failure = result.failure;
    outcome.value = result.value;
    outcome.controlWordAfter = detail::ReadControlWord();
    outcome.flagsAfter = detail::RaisedFlags();
    outcome.mxcsrAfter = detail::ReadMxcsr();
    detail::ClearFlags();
    detail::LoadControlWord(ownControl);
    detail::LoadMxcsr(ownMxcsr & ~MxcsrFlags);
    return outcome;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(ProbeSolversFloatingPointState, SameOutcomeUnderEveryCallerSettingAndNothingLeftBehind) {
    for (const Call& call : Calls) {
        const Outcome reference = RunUnder(Settings[0], call);
        for (const CallerSettings& settings : Settings) {
            SCOPED_TRACE(std::string(call.name) + ", " + settings.name);
            const Outcome outcome = RunUnder(settings, call);
            // Reserved bit 6 of the control word reads back as 1.
            EXPECT_EQ(outcome.controlWordAfter, settings.controlWord | 0x40);
            EXPECT_EQ(outcome.flagsAfter, 0);
            EXPECT_EQ(outcome.mxcsrAfter, settings.mxcsr);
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
        EXPECT_EQ(RunUnder(Settings[0], Calls[i]).failure, expected[i]) << Calls[i].name;
    }
}

} // namespace

namespace {

// A caller that leaves unmasked exceptions pending: the first waiting x87
// instruction would trap. The text form does no x87 work before its
// bracket, which must clear them before its own arithmetic starts.
TEST(ProbeSolversFloatingPointState, TextCalibrationClearsACallersPendingExceptions) {
    constexpr std::uint16_t ZeroDivideAndInvalidUnmasked = 0x0372;
    const CalculationResult reference = CoPressureForPotential(3, "1.5", "1100", "930", "0.8", Point);
    ASSERT_EQ(reference.failure, CalculationFailure::None);

    const std::uint16_t ownControl = detail::ReadControlWord();
    RaiseCallerFlags();
    detail::LoadControlWord(ZeroDivideAndInvalidUnmasked);
    // No x87 work from here to the call.
    const CalculationResult pending = CoPressureForPotential(3, "1.5", "1100", "930", "0.8", Point);
    const std::uint16_t controlAfter = detail::ReadControlWord();
    const std::uint16_t flagsAfter = detail::RaisedFlags();
    detail::ClearFlags();
    detail::LoadControlWord(ownControl);
    detail::LoadMxcsr(detail::ReadMxcsr() & ~MxcsrFlags);

    EXPECT_EQ(controlAfter, ZeroDivideAndInvalidUnmasked | 0x40);
    EXPECT_EQ(flagsAfter, 0);
    EXPECT_EQ(pending.failure, CalculationFailure::None);
    EXPECT_TRUE(SameBits(pending.value, reference.value));
}

} // namespace
