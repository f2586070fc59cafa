// The start-up reset must leave the same environment whatever state the
// process was handed, and that environment must compute as promised:
// 64-bit significand, round to nearest, no traps, no flushing of denormals.

#include "calc/floating_point_environment.h"
#include "calc/fp_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using namespace kilnwise::detail;

struct DirtyState {
    const char* name;
    std::uint16_t controlWord;
    std::uint32_t mxcsr;
    bool x87FlagsPending; // only with a control word that masks them
};

void PrintTo(const DirtyState& state, std::ostream* out) { *out << state.name; }

const DirtyState DirtyStates[] = {
    {"already_clean", 0x037F, 0x1F80, false},
    {"trapping_control_word", 0x1332, 0x1F80, false},
    {"double_precision", 0x027F, 0x1F80, true},
    {"single_precision", 0x007F, 0x1F80, true},
    {"round_toward_zero", 0x0F7F, 0x7F80, true},
    {"round_up", 0x0B7F, 0x5F80, true},
    {"sse_flush_to_zero_and_denormals_are_zero", 0x037F, 0x9FC0, true},
    {"sse_unmasked_with_flags", 0x037F, 0x003F, true},
};

void RaiseX87Flags() {
    volatile long double zero = 0.0L;
    volatile long double one = 1.0L;
    long double quotient = one / zero;
    Pin(quotient);
    ASSERT_NE(RaisedFlags() & FlagZeroDivide, 0);
}

class ResetFloatingPointEnvironmentTest : public ::testing::TestWithParam<DirtyState> {
protected:
    void SetUp() override {
        savedControl_ = ReadControlWord();
        savedMxcsr_ = ReadMxcsr();
        const DirtyState& state = GetParam();
        ClearFlags();
        LoadControlWord(0x037F);
        if (state.x87FlagsPending)
            RaiseX87Flags();
        LoadControlWord(state.controlWord);
        LoadMxcsr(state.mxcsr);
        kilnwise::ResetFloatingPointEnvironment();
    }
    void TearDown() override {
        ClearFlags();
        LoadControlWord(savedControl_);
        LoadMxcsr(savedMxcsr_);
    }

private:
    std::uint16_t savedControl_ = 0;
    std::uint32_t savedMxcsr_ = 0;
};

TEST_P(ResetFloatingPointEnvironmentTest, LoadsTheStartupRegistersWithNoFlagPending) {
    EXPECT_EQ(ReadControlWord(), 0x037F);
    EXPECT_EQ(RaisedFlags(), 0);
    EXPECT_EQ(ReadMxcsr(), 0x1F80u);
}

TEST_P(ResetFloatingPointEnvironmentTest, ExtendedArithmeticRoundsToNearestIn64Bits) {
    volatile long double one = 1.0L;
    volatile long double three = 3.0L;
    volatile long double minusOne = -1.0L;
    // 1/3 = 0.0101...b: the 65th bit is 1 followed by more ones, so only
    // round-to-nearest in 64 bits ends the significand in ...ab.
    EXPECT_EQ(one / three, 0xa.aaaaaaaaaaaaaabp-5L);
    EXPECT_EQ(minusOne / three, -0xa.aaaaaaaaaaaaaabp-5L);
}

TEST_P(ResetFloatingPointEnvironmentTest, FailuresRaiseFlagsInsteadOfTrapping) {
    volatile long double zero = 0.0L;
    volatile long double huge = 0x1p16383L;
    long double nan = zero / zero;
    Pin(nan);
    EXPECT_NE(RaisedFlags() & FlagInvalid, 0);
    long double infinity = huge * huge;
    Pin(infinity);
    EXPECT_NE(RaisedFlags() & FlagOverflow, 0);
    EXPECT_NE(nan, nan);
    EXPECT_EQ(infinity, infinity * 2);
}

TEST_P(ResetFloatingPointEnvironmentTest, SseArithmeticKeepsDenormalsAndRoundsToNearest) {
    volatile double tiny = 0x1p-1070;
    volatile double half = 0.5;
    volatile double one = 1.0;
    volatile double three = 3.0;
    EXPECT_EQ(tiny * half, 0x1p-1071);
    EXPECT_EQ(one / three, 0x1.5555555555555p-2);
    volatile double zero = 0.0;
    EXPECT_NE(zero / zero, zero / zero);
}

INSTANTIATE_TEST_SUITE_P(FromEveryStartingState, ResetFloatingPointEnvironmentTest,
                         ::testing::ValuesIn(DirtyStates),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
