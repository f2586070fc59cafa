// The edges of a block of calculations under one ExtendedPrecisionScope:
// whatever the caller's settings (a pending unmasked exception among them),
// nothing traps, each row's failure is read from the flags as one call per
// row reads it, and the caller gets its control words back with every flag
// clear, whichever row came last. Built at -O2 like the release, where the
// optimiser could move arithmetic across the flag tests; the caller's own
// arithmetic uses volatile operands so that nothing is folded.

#include "calc/carbon_potential.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "same_bits.h"

namespace kilnwise {
namespace {

constexpr std::uint32_t MxcsrFlags = 0x3F;

struct CallerSettings {
    const char* name;
    std::uint16_t controlWord;
    std::uint32_t mxcsr;
    bool raisedFlags;  // the caller's arithmetic left flags raised
    // Of those, the ones whose exception the caller has unmasked: pending
    // exceptions, which trap at the first waiting x87 instruction.
    std::uint16_t pending = 0;
};

constexpr CallerSettings Settings[] = {
    {"calculation settings", 0x037F, 0x1F80, false},
    {"double precision, rounding upward, flags raised", 0x0A7F, 0x5F80, true},
    {"single precision, rounding toward zero, flags raised", 0x0C7F, 0x7F80, true},
    {"rounding downward, overflow, zero divide and invalid unmasked", 0x0772, 0x3F80, false},
    {"zero divide and invalid unmasked and pending", 0x0372, 0x1F80, true,
     detail::FlagZeroDivide | detail::FlagInvalid},
};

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
// own inside the scope between the rows.
void RunBlock(const CallerSettings& settings, std::size_t first, bool callerWorkBetween, BlockOutcome& outcome) {
    const std::uint16_t ownControl = detail::ReadControlWord();
    const std::uint32_t ownMxcsr = detail::ReadMxcsr();
    detail::LoadMxcsr(settings.mxcsr);
    detail::LoadControlWord(settings.controlWord | settings.pending);
    if (settings.raisedFlags) RaiseFlagsAsACallerWould();
    // From here to the scope no x87 instruction but the non-waiting ones.
    detail::LoadControlWord(settings.controlWord);
    {
        ExtendedPrecisionScope scope;
        for (std::size_t i = 0; i < RowCount; ++i) {
            const std::size_t row = (first + i) % RowCount;
            outcome.results[row] = TryComputeCarbonPotentialInScope(Rows[row]);
            if (callerWorkBetween) RaiseFlagsAsACallerWould();
        }
    }
    outcome.controlWordAfter = detail::ReadControlWord();
    outcome.flagsAfter = detail::RaisedFlags();
    outcome.mxcsrAfter = detail::ReadMxcsr();
    detail::ClearFlags();
    detail::LoadControlWord(ownControl);
    detail::LoadMxcsr(ownMxcsr & ~MxcsrFlags);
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

    for (const CallerSettings& settings : Settings) {
        for (const bool callerWorkBetween : {false, true}) {
            // Each row in turn comes last, right before the scope ends.
            for (std::size_t first = 0; first < RowCount; ++first) {
                SCOPED_TRACE(std::string(settings.name) + (callerWorkBetween ? ", caller's flags between rows" : "") +
                             ", last row " + std::to_string((first + RowCount - 1) % RowCount));
                BlockOutcome outcome;
                RunBlock(settings, first, callerWorkBetween, outcome);
                // Reserved bit 6 of the control word reads back as 1.
                EXPECT_EQ(outcome.controlWordAfter, settings.controlWord | 0x40);
                EXPECT_EQ(outcome.flagsAfter, 0);
                EXPECT_EQ(outcome.mxcsrAfter, settings.mxcsr);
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
