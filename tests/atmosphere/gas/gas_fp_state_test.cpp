// The atmosphere calculations under a caller's own floating-point settings:
// each computes under the calculation settings, so gives the same bits
// whatever the caller's precision and rounding, and returns with the
// caller's control words back and no flag raised, whatever the outcome.
// Inputs pass through volatile storage so that nothing is folded at compile
// time.

#include "atmosphere/gas/equivalent_probe.h"
#include "atmosphere/gas/probe_atmosphere.h"
#include "atmosphere/gas/saturation_vapour_pressure.h"
#include "support/caller_fp_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kilnwise::gas;

using kilnwise::testing::CallerSettings;

// A few of the figures computed, copied without arithmetic: any operation
// here would run under the caller's settings and raise flags of its own.
struct Answer {
    GasFailure failure = GasFailure::None;
    long double values[3] = {};
};

template <class Value>
Answer AnswerOf(const GasResult<Value>& result, long double a, long double b = 0, long double c = 0) {
    Answer answer;
    answer.failure = result.failure;
    if (result.Computed()) {
        answer.values[0] = a;
        answer.values[1] = b;
        answer.values[2] = c;
    }
    return answer;
}

Answer Atmosphere(long double millivolts, long double celsius) {
    volatile long double e = millivolts, t = celsius, co = 0.20L, h2 = 0.40L;
    const auto r = AtmosphereOfProbe(e, Celsius(t), {co, h2}, {});
    return AnswerOf(r, r.value.carbonActivity, r.value.carbonPotential, r.value.dewPoint.value.value);
}

Answer FromDewPoint(long double dewPoint) {
    volatile long double d = dewPoint, t = 925, co = 0.20L, h2 = 0.40L;
    const auto r = ProbeEquivalentOfDewPoint(Celsius(d), Condensate::Water, Celsius(t), {co, h2}, {});
    return AnswerOf(r, r.value.probeMillivolts, r.value.carbonPotential);
}

Answer FromCarbonDioxide(long double co2) {
    volatile long double c = co2, t = 925, co = 0.20L;
    const auto r = ProbeEquivalentOfCarbonDioxide(c, Celsius(t), co, {});
    return AnswerOf(r, r.value.probeMillivolts, r.value.carbonPotential);
}

Answer Soot(long double co) {
    volatile long double c = co, t = 925;
    const auto r = SootLimitOf(Celsius(t), c, {});
    return AnswerOf(r, r.value.probeMillivolts, r.value.carbonPotential);
}

Answer Saturation(long double dewPoint) {
    volatile long double d = dewPoint;
    const auto r = SaturationVapourPressure(Celsius(d), Condensate::Ice);
    return AnswerOf(r, r.value);
}

const struct {
    const char* name;
    std::function<Answer()> run;
    GasFailure expected;
} Calls[] = {
    {"worked example", [] { return Atmosphere(1130, 925); }, GasFailure::None},
    {"probe overflowing", [] { return Atmosphere(-270000, 800); }, GasFailure::Overflow},
    {"temperature at absolute zero", [] { return Atmosphere(1130, -273.15L); }, GasFailure::NotPositive},
    {"from a dew point", [] { return FromDewPoint(-3.48L); }, GasFailure::None},
    {"from a dew point below the formula", [] { return FromDewPoint(-50); }, GasFailure::BelowWaterFormula},
    {"from CO2", [] { return FromCarbonDioxide(0.00172L); }, GasFailure::None},
    {"from CO2 with the model overflowing", [] { return FromCarbonDioxide(1E-4950L); }, GasFailure::Overflow},
    {"soot limit", [] { return Soot(0.20L); }, GasFailure::None},
    {"soot limit at CO 0", [] { return Soot(0); }, GasFailure::NotPositive},
    {"frost point pressure", [] { return Saturation(-20); }, GasFailure::None},
};

struct Outcome {
    Answer answer;
    std::uint16_t controlWordAfter = 0, flagsAfter = 0;
    std::uint32_t mxcsrAfter = 0;
};

Outcome RunUnder(const CallerSettings& settings, const std::function<Answer()>& run) {
    const auto result = kilnwise::testing::RunUnderCallerSettings(settings, run);
    Outcome outcome;
    outcome.answer = result.result;
    outcome.controlWordAfter = result.after.controlWord;
    outcome.flagsAfter = result.after.x87Flags;
    outcome.mxcsrAfter = result.after.mxcsr;
    return outcome;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(GasFloatingPointState, SameOutcomeUnderEveryCallerSettingAndNothingLeftBehind) {
    for (const auto& call : Calls) {
        const Outcome reference = RunUnder(kilnwise::testing::CallerSettingsTable()[0], call.run);
        EXPECT_EQ(reference.answer.failure, call.expected) << call.name;
        // A caller with an exception pending would trap loading the long double arguments.
        for (const CallerSettings& settings : kilnwise::testing::CallerSettingsWithoutPending()) {
            SCOPED_TRACE(std::string(call.name) + ", " + settings.name);
            const Outcome outcome = RunUnder(settings, call.run);
            EXPECT_EQ(outcome.controlWordAfter, kilnwise::testing::ControlWordAsReadBack(settings.controlWord));
            EXPECT_EQ(outcome.flagsAfter, 0);
            EXPECT_EQ(outcome.mxcsrAfter, settings.mxcsr & ~kilnwise::testing::MxcsrFlagBits);
            EXPECT_EQ(outcome.answer.failure, reference.answer.failure);
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(SameBits(outcome.answer.values[i], reference.answer.values[i])) << i;
            }
        }
    }
}

} // namespace
