// The floating-point state a conversion leaves to its caller, and failure
// detection that must survive optimisation. Inputs pass through volatile
// storage so that the compiler can neither fold a conversion nor move the
// caller's own arithmetic across it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "support/number_formats.h"
#include "calc/errors.h"
#include "calc/fp_environment.h"
#include "calc/number_text.h"
#include "same_bits.h"

namespace kilnwise {
namespace {

using detail::ReadControlWord;
using detail::ReadMxcsr;

constexpr std::uint32_t MxcsrFlags = 0x3F;
constexpr std::uint32_t MxcsrDefault = 0x1F80;

// x87 control words a caller might run under: precision control in bits 8-9,
// rounding in bits 10-11, exception masks in bits 0-5.
struct CallerSettings {
    const char* name;
    std::uint16_t controlWord;
    std::uint32_t mxcsr;
    // Flags left raised while their exception is unmasked: pending
    // exceptions, which trap at the first waiting x87 instruction.
    std::uint16_t pending = 0;
};

const std::vector<CallerSettings>& CallerSettingsTable() {
    static const std::vector<CallerSettings> table = {
        {"calculation settings", 0x037F, MxcsrDefault},
        {"double precision, rounding upward", 0x0A7F, MxcsrDefault},
        {"single precision, rounding toward zero", 0x0C7F, MxcsrDefault | 0x6000},
        {"rounding downward, overflow and invalid unmasked", 0x0776, MxcsrDefault | 0x2000},
        {"zero divide and invalid unmasked and pending", 0x0372, MxcsrDefault,
         detail::FlagZeroDivide | detail::FlagInvalid},
    };
    return table;
}

// Restores the test process's own settings whatever a test did.
class CallerSettingsGuard {
public:
    CallerSettingsGuard() : controlWord_(ReadControlWord()), mxcsr_(ReadMxcsr()) {}
    ~CallerSettingsGuard() {
        detail::ClearFlags();
        detail::LoadControlWord(controlWord_);
        detail::LoadMxcsr(mxcsr_ & ~MxcsrFlags);
    }
    CallerSettingsGuard(const CallerSettingsGuard&) = delete;
    CallerSettingsGuard& operator=(const CallerSettingsGuard&) = delete;

private:
    std::uint16_t controlWord_;
    std::uint32_t mxcsr_;
};

// Raises the x87 flags that controlWord masks (an unmasked one would trap at
// the caller's next instruction, which no real caller lives to see) and every
// SSE flag: what the caller's own arithmetic could leave behind.
void RaiseCallerFlags(std::uint16_t controlWord) {
    volatile long double zero = 0.0L;
    volatile long double huge = 0x1p16383L;
    volatile long double tiny = 0x1p-16382L;
    volatile long double sink = 0.0L;
    if ((controlWord & detail::FlagInvalid) != 0) {
        sink = zero / zero;
    }
    if ((controlWord & detail::FlagZeroDivide) != 0) {
        sink = 1.0L / zero;
    }
    if ((controlWord & detail::FlagOverflow) != 0) {
        sink = huge * huge;
    }
    sink = tiny * tiny;
    volatile double dzero = 0.0;
    volatile double dhuge = 0x1p1023;
    volatile double dsink = 0.0;
    dsink = dzero / dzero;
    dsink = 1.0 / dzero;
    dsink = dhuge * dhuge;
    static_cast<void>(sink);
    static_cast<void>(dsink);
}

// A copy the compiler cannot see into, so no conversion is folded.
std::string Opaque(const std::string& text) {
    std::string copy(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        volatile char c = text[i];
        copy[i] = c;
    }
    return copy;
}

// Converts under the given settings with the caller's flags raised and
// reports the state after.
struct StateAfter {
    bool threwConvertError = false;
    long double value = 0.0L;
    std::uint16_t controlWord = 0;
    std::uint32_t mxcsr = 0;
    std::uint16_t x87Flags = 0;
    // What the caller left raised, to show that there was something to clear.
    std::uint16_t x87FlagsBefore = 0;
    std::uint32_t mxcsrFlagsBefore = 0;
};

StateAfter ConvertUnder(const CallerSettings& settings, const std::string& text) {
    const std::string input = Opaque(text);
    StateAfter after;
    detail::LoadMxcsr(MxcsrDefault);
    detail::LoadControlWord(settings.controlWord | settings.pending);
    RaiseCallerFlags(settings.controlWord | settings.pending);
    detail::LoadMxcsr((settings.mxcsr & ~MxcsrFlags) | (ReadMxcsr() & MxcsrFlags));
    // No x87 work from here to the call but reading the flags.
    detail::LoadControlWord(settings.controlWord);
    after.x87FlagsBefore = detail::RaisedFlags();
    after.mxcsrFlagsBefore = ReadMxcsr() & MxcsrFlags;
    try {
        after.value = TextToNumber(input, Point);
    } catch (const EConvertError&) {
        after.threwConvertError = true;
    }
    after.controlWord = ReadControlWord();
    after.mxcsr = ReadMxcsr();
    after.x87Flags = detail::RaisedFlags();
    return after;
}

const std::vector<std::string> TextsOfEveryOutcome = {
    "0.1",        // inexact
    "1E-4950",    // underflow to a denormal
    "1E-4999",    // underflow to zero
    "2E4932",     // overflow: fails
    "1" + std::string(5000, '0'), // overflow in the accumulation: fails
    "12x",        // form: fails
    "",           // form: fails
};

TEST(TextToNumberFpState, CallerSettingsRestoredAndAllFlagsClear) {
    CallerSettingsGuard guard;
    for (const CallerSettings& settings : CallerSettingsTable()) {
        for (const std::string& text : TextsOfEveryOutcome) {
            SCOPED_TRACE(std::string(settings.name) + ", text '" + text.substr(0, 20) + "'");
            const StateAfter after = ConvertUnder(settings, text);
            ASSERT_NE(after.x87FlagsBefore, 0u);
            ASSERT_NE(after.mxcsrFlagsBefore, 0u);
            EXPECT_EQ(after.controlWord, settings.controlWord);
            EXPECT_EQ(after.mxcsr & ~MxcsrFlags, settings.mxcsr & ~MxcsrFlags);
            EXPECT_EQ(after.mxcsr & MxcsrFlags, 0u);
            EXPECT_EQ(after.x87Flags, 0u);
        }
    }
}

TEST(TextToNumberFpState, ResultDoesNotDependOnCallerSettings) {
    CallerSettingsGuard guard;
    // Each rounds differently under a reduced precision or another rounding
    // direction than the conversion's own.
    const std::vector<std::pair<std::string, long double>> cases = {
        {"0.1", 0xc.ccccccccccccccdp-7L},
        {"-0.1", -0xc.ccccccccccccccdp-7L},
        {"123456789012345678901", 0xd.629d3f025e6cd86p+63L},
        {"1E300", 0xb.f21e44003acdd2cp+993L},
        {"1E-4950", 0xc.000000000000000p-16447L},
    };
    for (const CallerSettings& settings : CallerSettingsTable()) {
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE(std::string(settings.name) + ", text '" + text + "'");
            const StateAfter after = ConvertUnder(settings, text);
            ASSERT_FALSE(after.threwConvertError);
            EXPECT_SAME_BITS(after.value, expected);
        }
    }
}

TEST(TextToNumberFpState, OverflowIsDetectedAndOnlyOverflowFails) {
    CallerSettingsGuard guard;
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2E4932", true},
        {"-2E4932", true},
        {"1E4932", false},
        {"1" + std::string(4933, '0'), true},
        {"1" + std::string(4932, '0'), false},
        {"1E-4951", false},
        {"1E-4940", false},
    };
    for (const CallerSettings& settings : CallerSettingsTable()) {
        for (const auto& [text, fails] : cases) {
            SCOPED_TRACE(std::string(settings.name) + ", text '" + text.substr(0, 20) + "'");
            const StateAfter after = ConvertUnder(settings, text);
            EXPECT_EQ(after.threwConvertError, fails);
        }
    }
}

} // namespace
} // namespace kilnwise
