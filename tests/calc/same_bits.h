#pragma once
// Bit-for-bit comparison of extended values for tests: +0 and -0 differ, and
// a failure prints both values as hex floats so that a one-ulp difference
// shows in the last digit instead of disappearing in a decimal rounding.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace kilnwise::testing {

// The 80-bit value occupies the first 10 bytes; the rest of a long double
// is padding with no defined content.
inline constexpr std::size_t ExtendedBytes = 10;

inline bool HaveSameBits(long double a, long double b) {
    return std::memcmp(&a, &b, ExtendedBytes) == 0;
}

inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr,
                                           long double actual, long double expected) {
    if (HaveSameBits(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    char actualText[64];
    char expectedText[64];
    std::snprintf(actualText, sizeof actualText, "%La", actual);
    std::snprintf(expectedText, sizeof expectedText, "%La", expected);
    return ::testing::AssertionFailure() << actualExpr << " is " << actualText << ", "
                                         << expectedExpr << " is " << expectedText;
}

} // namespace kilnwise::testing

#define EXPECT_SAME_BITS(actual, expected) \
    EXPECT_PRED_FORMAT2(::kilnwise::testing::SameBits, actual, expected)
