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

#include "support/caller_fp_settings.h"
#include "support/number_formats.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "same_bits.h"

namespace kilnwise {
namespace {

using testing::CallerSettings;
using testing::MxcsrFlagBits;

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

struct Conversion {
    bool threwConvertError = false;
    long double value = 0.0L;
};

StateAfter ConvertUnder(const CallerSettings& settings, const std::string& text) {
    const std::string input = Opaque(text);
    // Nothing but the call may touch the x87 before it: even a long double
    // member set to zero would trap on a caller's pending exception.
    const auto run = testing::RunUnderCallerSettings(settings, [&]() -> Conversion {
        try {
            return {false, TextToNumber(input, Point)};
        } catch (const EConvertError&) {
            return {true, 0.0L};
        }
    });
    StateAfter after;
    after.threwConvertError = run.result.threwConvertError;
    after.value = run.result.value;
    after.controlWord = run.after.controlWord;
    after.mxcsr = run.after.mxcsr;
    after.x87Flags = run.after.x87Flags;
    after.x87FlagsBefore = run.before.x87Flags;
    after.mxcsrFlagsBefore = run.before.mxcsr & MxcsrFlagBits;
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
    testing::FpSettingsGuard guard;
    for (const CallerSettings& settings : testing::CallerSettingsLeavingFlags()) {
        for (const std::string& text : TextsOfEveryOutcome) {
            SCOPED_TRACE(std::string(settings.name) + ", text '" + text.substr(0, 20) + "'");
            const StateAfter after = ConvertUnder(settings, text);
            ASSERT_NE(after.x87FlagsBefore, 0u);
            ASSERT_NE(after.mxcsrFlagsBefore, 0u);
            EXPECT_EQ(after.controlWord, testing::ControlWordAsReadBack(settings.controlWord));
            EXPECT_EQ(after.mxcsr & ~MxcsrFlagBits, settings.mxcsr & ~MxcsrFlagBits);
            EXPECT_EQ(after.mxcsr & MxcsrFlagBits, 0u);
            EXPECT_EQ(after.x87Flags, 0u);
        }
    }
}

TEST(TextToNumberFpState, ResultDoesNotDependOnCallerSettings) {
    testing::FpSettingsGuard guard;
    // Each rounds differently under a reduced precision or another rounding
    // direction than the conversion's own.
    const std::vector<std::pair<std::string, long double>> cases = {
        {"0.1", 0xc.ccccccccccccccdp-7L},
        {"-0.1", -0xc.ccccccccccccccdp-7L},
        {"123456789012345678901", 0xd.629d3f025e6cd86p+63L},
        {"1E300", 0xb.f21e44003acdd2cp+993L},
        {"1E-4950", 0xc.000000000000000p-16447L},
    };
    for (const CallerSettings& settings : testing::CallerSettingsLeavingFlags()) {
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE(std::string(settings.name) + ", text '" + text + "'");
            const StateAfter after = ConvertUnder(settings, text);
            ASSERT_FALSE(after.threwConvertError);
            EXPECT_SAME_BITS(after.value, expected);
        }
    }
}

TEST(TextToNumberFpState, OverflowIsDetectedAndOnlyOverflowFails) {
    testing::FpSettingsGuard guard;
    const std::vector<std::pair<std::string, bool>> cases = {
        {"2E4932", true},
        {"-2E4932", true},
        {"1E4932", false},
        {"1" + std::string(4933, '0'), true},
        {"1" + std::string(4932, '0'), false},
        {"1E-4951", false},
        {"1E-4940", false},
    };
    for (const CallerSettings& settings : testing::CallerSettingsLeavingFlags()) {
        for (const auto& [text, fails] : cases) {
            SCOPED_TRACE(std::string(settings.name) + ", text '" + text.substr(0, 20) + "'");
            const StateAfter after = ConvertUnder(settings, text);
            EXPECT_EQ(after.threwConvertError, fails);
        }
    }
}

} // namespace
} // namespace kilnwise
