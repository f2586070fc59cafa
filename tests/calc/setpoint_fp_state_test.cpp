// The setpoint inversion under a caller's own floating-point settings: it
// computes in its own (extended precision, nearest, exceptions masked),
// and returns, normally or by throwing, with the caller's control word back
// and no flag raised. Built at -O2 like the release, where the optimiser
// could move the arithmetic across the flag tests.

#include "calc/setpoint_inversion.h"

#include "calc/errors.h"
#include "support/caller_fp_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <vector>

namespace {

using namespace kilnwise;
using kilnwise::ProbeVoltageForPotential;

using kilnwise::testing::CallerSettings;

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
    const auto run = kilnwise::testing::RunUnderCallerSettings(settings, [&] {
        // Read through volatiles so nothing is folded at compile time.
        volatile long double target = in.target, percent = in.percent, temperature = in.temperature,
                             pressure = in.pressure;
        return ProbeVoltageForPotential(target, in.alloy, percent, temperature, pressure);
    });
    Outcome outcome;
    if (run.result.Computed()) {
        outcome.voltage = run.result.value;
    } else {
        outcome.failure = run.result.failure;
    }
    outcome.controlWordAfter = run.after.controlWord;
    outcome.flagsAfter = run.after.x87Flags;
    return outcome;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(SetpointFloatingPointState, SameOutcomeUnderEveryCallerSettingAndNothingLeftBehind) {
    for (const Inputs& in : Cases) {
        const Outcome reference = RunUnder(kilnwise::testing::CallerSettingsTable()[0], in);
        // A caller with an exception pending would trap loading the long double arguments.
        for (const CallerSettings& settings : kilnwise::testing::CallerSettingsWithoutPending()) {
            const Outcome outcome = RunUnder(settings, in);
            EXPECT_EQ(outcome.controlWordAfter, kilnwise::testing::ControlWordAsReadBack(settings.controlWord)) << in.name << ", " << settings.name;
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
    EXPECT_TRUE(RunUnder(kilnwise::testing::CallerSettingsTable()[0], Cases[0]).voltage.has_value());
    EXPECT_EQ(RunUnder(kilnwise::testing::CallerSettingsTable()[0], Cases[1]).failure, CalculationFailure::DivisionByZero);
    EXPECT_EQ(RunUnder(kilnwise::testing::CallerSettingsTable()[0], Cases[2]).failure, CalculationFailure::Overflow);
    EXPECT_EQ(RunUnder(kilnwise::testing::CallerSettingsTable()[0], Cases[3]).failure, CalculationFailure::OutOfReach);
}

} // namespace
