// The start-up reset must leave the same environment whatever state the
// process was handed, and that environment must compute as promised:
// 64-bit significand, round to nearest, no traps, no flushing of denormals.

#include "calc/floating_point_environment.h"
#include "support/caller_fp_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kilnwise::testing {
void PrintTo(const CallerSettings& settings, std::ostream* out) { *out << settings.name; }
} // namespace kilnwise::testing

namespace {

using namespace kilnwise::testing;

// The state the process is handed is any a caller could leave.
class ResetFloatingPointEnvironmentTest : public ::testing::TestWithParam<CallerSettings> {
protected:
    void SetUp() override {
        EnterCallerSettings(GetParam());
        kilnwise::ResetFloatingPointEnvironment();
    }

private:
    FpSettingsGuard guard_;
};

TEST_P(ResetFloatingPointEnvironmentTest, LoadsTheStartupRegistersWithNoFlagPending) {
    EXPECT_EQ(ReadControlWord(), 0x037F);
    EXPECT_EQ(RaisedX87Flags(), 0);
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
    EXPECT_NE(RaisedX87Flags() & X87Invalid, 0);
    long double infinity = huge * huge;
    Pin(infinity);
    EXPECT_NE(RaisedX87Flags() & X87Overflow, 0);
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
                         ::testing::ValuesIn(CallerSettingsTable()),
                         [](const auto& testInfo) { return IdentifierOf(testInfo.param); });

} // namespace
