// The oxygen pressure and the model at a voltage as the engine's gas
// equilibria call them, inside the caller's scope, several a row: the same
// bits and the same failure as each in its own scope, and a failure leaves
// no failure flag raised for the next call to be judged by.

#include "calc/co_calibration.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/oxygen_pressure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "same_bits.h"

namespace {

using namespace kilnwise;

constexpr std::uint16_t FailureFlags = detail::FlagInvalid | detail::FlagZeroDivide | detail::FlagOverflow;

struct Call {
    std::string what;
    std::function<CalculationResult()> scoped;
    std::function<CalculationResult()> inScope;
};

std::vector<Call> Calls() {
    struct Reading {
        long double millivolts, celsius, co;
    };
    const Reading readings[] = {{1130, 925, 0.20L},     {1049, 800, 0.20L},   {-300000, 800, 0.20L}, {0, -273.15L, 0.2L},
                                {1, -273.15L, 0.20L},   {1E4000L, 800, 0.2L}, {1130, 925, 0},        {2E6L, 925, 0.2L},
                                {1130, 1E-4900L, 0.2L}, {-1E4000L, 925, 0.2L}};
    std::vector<Call> calls;
    for (const Reading r : readings) {
        const std::string at = std::to_string(static_cast<double>(r.millivolts)) + " mV at " +
                               std::to_string(static_cast<double>(r.celsius)) + " degrees C";
        calls.push_back({"oxygen " + at, [r] { return OxygenPartialPressure(r.millivolts, r.celsius); },
                         [r] { return OxygenPartialPressureInScope(r.millivolts, r.celsius); }});
        for (const int alloy : {0, 3}) {
            calls.push_back({"model " + at + ", alloy " + std::to_string(alloy),
                             [r, alloy] { return CoSettingOffset(0, alloy, 1.5L, r.millivolts, r.celsius, r.co); },
                             [r, alloy] { return CoSettingOffsetInScope(0, alloy, 1.5L, r.millivolts, r.celsius, r.co); }});
        }
    }
    return calls;
}

TEST(ProbeSolversInScope, OneScopeForManyCallsGivesWhatEachInItsOwnGives) {
    const std::vector<Call> calls = Calls();
    std::vector<CalculationResult> alone;
    for (const Call& call : calls) alone.push_back(call.scoped());
    int failed = 0;
    ExtendedPrecisionScope scope;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CalculationResult inScope = calls[i].inScope();
        EXPECT_EQ(inScope.failure, alone[i].failure) << calls[i].what;
        if (alone[i].Computed()) EXPECT_SAME_BITS(inScope.value, alone[i].value) << calls[i].what;
        failed += !alone[i].Computed();
        // What the next call finds: no failure flag.
        EXPECT_EQ(detail::RaisedFlags() & FailureFlags, 0) << "after " << calls[i].what;
    }
    EXPECT_GT(failed, 5);
}

} // namespace
