// The edges of a block of calculations under one ExtendedPrecisionScope:
// whatever the caller's settings (a pending unmasked exception among them),
// nothing traps, each row's failure is read from the flags as one call per
// row reads it, and the caller gets its control words back with every flag
// clear, whichever row came last. Built at -O2 like the release, where the
// optimiser could move arithmetic across the flag tests; the caller's own
// arithmetic uses volatile operands so that nothing is folded.

#include "calc/carbon_potential.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"
#include "support/caller_fp_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "same_bits.h"

namespace kilnwise {
namespace {

using testing::CallerSettings;

// Whether the caller's own SSE arithmetic may raise a flag without trapping.
bool SseExceptionsMasked(const CallerSettings& settings) { return (settings.mxcsr & 0x1F80) == 0x1F80; }

// One row of each outcome, in reading order of the failures.
constexpr std::size_t RowCount = 7;
const std::array<CalculationInputs, RowCount> Rows = {{
    {0, "0", "1102.5", "927", ".2", {}},         // success
    {3, "1.5", "n/a", "900", "0.2", {}},         // a text that does not convert
    {0, "0", "1049", "800", "0", {}},            // division by zero
    {0, "0", "820.7", "-273.15", "0.2", {}},     // 0 / 0
    {0, "0", "1000000", "800", "0.2", {}},       // e^x overflows, an infinity in flight
    {0, "0", "-50000", "800", "0.2", {}},        // underflow on the way: no failure
    {1, "2E4932", "1049", "800", "0.2", {}},     // a conversion that overflows
}};

// Raises x87 and SSE invalid, division-by-zero and inexact flags as the
// caller's own arithmetic could; the x87 ones must be masked while it runs.
void RaiseFlagsAsACallerWould() {
    volatile long double one = 1.0L, zero = 0.0L;
    volatile long double x87 = one / zero;
    x87 = zero / zero;
    x87 = one / (one + one + one);
    volatile double sseOne = 1.0, sseZero = 0.0;
    volatile double sse = sseOne / sseZero;
    sse = sseZero / sseZero;
    static_cast<void>(x87);
    static_cast<void>(sse);
}

struct BlockOutcome {
    std::array<CalculationResult, RowCount> results{};
    std::uint16_t controlWordAfter = 0;
    std::uint16_t flagsAfter = 0;
    std::uint32_t mxcsrAfter = 0;
};

// Computes the rows from first on, wrapping round, in one scope under the
// caller's settings; with callerWorkBetween the caller raises flags of its
// own inside the scope between the rows. The results are stored in outcome,
// made before: even zeroing them under a pending exception would trap.
void RunBlock(const CallerSettings& settings, std::size_t first, bool callerWorkBetween, BlockOutcome& outcome) {
    const auto run = testing::RunUnderCallerSettings(settings, [&] {
        ExtendedPrecisionScope scope;
        for (std::size_t i = 0; i < RowCount; ++i) {
            const std::size_t row = (first + i) % RowCount;
            outcome.results[row] = TryComputeCarbonPotentialInScope(Rows[row]);
            if (callerWorkBetween) RaiseFlagsAsACallerWould();
        }
        return RowCount;
    });
    outcome.controlWordAfter = run.after.controlWord;
    outcome.flagsAfter = run.after.x87Flags;
    outcome.mxcsrAfter = run.after.mxcsr;
}

TEST(CarbonPotentialInScopeFpState, EveryRowAsOneCallGivesItAndTheCallerGetsItsSettingsBackWithFlagsClear) {
    std::array<CalculationResult, RowCount> reference;
    std::set<CalculationFailure> failures;
    for (std::size_t row = 0; row < RowCount; ++row) {
        reference[row] = TryComputeCarbonPotential(Rows[row]);
        failures.insert(reference[row].failure);
    }
    // So that successes are compared with successes and each failure with
    // itself.
    ASSERT_EQ(failures, (std::set<CalculationFailure>{CalculationFailure::None, CalculationFailure::NotANumber,
                                                      CalculationFailure::InvalidOperation,
                                                      CalculationFailure::DivisionByZero, CalculationFailure::Overflow}));

    for (const CallerSettings& settings : testing::CallerSettingsTable()) {
        for (const bool callerWorkBetween : {false, true}) {
            // A caller that unmasks SSE exceptions would trap on its own division by zero.
            if (callerWorkBetween && !SseExceptionsMasked(settings)) continue;
            // Each row in turn comes last, right before the scope ends.
            for (std::size_t first = 0; first < RowCount; ++first) {
                SCOPED_TRACE(std::string(settings.name) + (callerWorkBetween ? ", caller's flags between rows" : "") +
                             ", last row " + std::to_string((first + RowCount - 1) % RowCount));
                BlockOutcome outcome;
                RunBlock(settings, first, callerWorkBetween, outcome);
                EXPECT_EQ(outcome.controlWordAfter, testing::ControlWordAsReadBack(settings.controlWord));
                EXPECT_EQ(outcome.flagsAfter, 0);
                EXPECT_EQ(outcome.mxcsrAfter, settings.mxcsr & ~testing::MxcsrFlagBits);
                for (std::size_t row = 0; row < RowCount; ++row) {
                    SCOPED_TRACE("row " + std::to_string(row));
                    EXPECT_EQ(outcome.results[row].failure, reference[row].failure);
                    EXPECT_EQ(outcome.results[row].step, reference[row].step);
                    EXPECT_SAME_BITS(outcome.results[row].value, reference[row].value);
                    EXPECT_SAME_BITS(outcome.results[row].coPressure, reference[row].coPressure);
                }
            }
        }
    }
}

} // namespace
} // namespace kilnwise
