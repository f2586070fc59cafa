// The setpoint inversion under a caller's own floating-point settings: it
// computes in its own (extended precision, nearest, exceptions masked),
// and returns, normally or by throwing, with the caller's control word back
// and no flag raised. Built at -O2 like the release, where the optimiser
// could move the arithmetic across the flag tests.

#include "calc/setpoint_inversion.h"

#include "calc/errors.h"
#include "calc/fp_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>

namespace {

using namespace kilnwise;
using kilnwise::ProbeVoltageForPotential;

struct CallerSettings {
    const char* name;
    std::uint16_t controlWord;
};

// Precision control in bits 8-9, rounding in bits 10-11, masks in bits 0-5.
constexpr CallerSettings Settings[] = {
    {"calculation settings", 0x037F},
    {"double precision, rounding upward", 0x0A7F},
    {"single precision, rounding toward zero", 0x0C7F},
    {"rounding downward, overflow, division by zero and invalid unmasked", 0x0772},
};

struct Inputs {
    const char* name;
    long double target, percent, temperature, pressure;
    int alloy;
};

constexpr Inputs Cases[] = {
    {"realistic", 0.8L, 1.5L, 925, 0.2L, 3},
    {"CO pressure 0", 0.8L, 0.15L, 800, 0, 0},
    {"CO term overflowing", 0.8L, 0.15L, 800, 1E-4931L, 0},
    {"out of reach", 4, 0.15L, 800, 0.315L, 0},
};

struct Outcome {
    std::optional<long double> voltage;
    CalculationFailure failure = CalculationFailure::None;
    std::uint16_t controlWordAfter = 0;
    std::uint16_t flagsAfter = 0;
};

// Runs one inversion under the settings and restores the test's own.
Outcome RunUnder(const CallerSettings& settings, const Inputs& in) {
    // Read through volatiles so nothing is folded at compile time.
    volatile long double target = in.target, percent = in.percent, temperature = in.temperature,
                         pressure = in.pressure;
    const std::uint16_t own = detail::ReadControlWord();
    Outcome outcome;
    detail::LoadControlWord(settings.controlWord);
    const CalculationResult result = ProbeVoltageForPotential(target, in.alloy, percent, temperature, pressure);
    if (result.Computed()) {
        outcome.voltage = result.value;
    } else {
        outcome.failure = result.failure;
    }
    outcome.controlWordAfter = detail::ReadControlWord();
    outcome.flagsAfter = detail::RaisedFlags();
    detail::ClearFlags();
    detail::LoadControlWord(own);
    return outcome;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(SetpointFloatingPointState, SameOutcomeUnderEveryCallerSettingAndNothingLeftBehind) {
    for (const Inputs& in : Cases) {
        const Outcome reference = RunUnder(Settings[0], in);
        for (const CallerSettings& settings : Settings) {
            const Outcome outcome = RunUnder(settings, in);
            EXPECT_EQ(outcome.controlWordAfter, settings.controlWord) << in.name << ", " << settings.name;
            EXPECT_EQ(outcome.flagsAfter, 0) << in.name << ", " << settings.name;
            EXPECT_EQ(outcome.voltage.has_value(), reference.voltage.has_value()) << in.name << ", " << settings.name;
            if (outcome.voltage && reference.voltage) {
                EXPECT_TRUE(SameBits(*outcome.voltage, *reference.voltage)) << in.name << ", " << settings.name;
            }
            EXPECT_EQ(outcome.failure, reference.failure) << in.name << ", " << settings.name;
        }
    }
    // What the reference outcomes are, so the comparison above compares
    // the right things.
    EXPECT_TRUE(RunUnder(Settings[0], Cases[0]).voltage.has_value());
    EXPECT_EQ(RunUnder(Settings[0], Cases[1]).failure, CalculationFailure::DivisionByZero);
    EXPECT_EQ(RunUnder(Settings[0], Cases[2]).failure, CalculationFailure::Overflow);
    EXPECT_EQ(RunUnder(Settings[0], Cases[3]).failure, CalculationFailure::OutOfReach);
}

} // namespace
