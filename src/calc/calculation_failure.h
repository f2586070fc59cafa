#pragma once
// How a calculation that reports instead of throwing failed.

#include <cstdint>

namespace kilnwise {

enum class CalculationFailure : std::uint8_t {
    None,
    NotANumber,        // a text does not convert (or overflows the extended range)
    InvalidOperation,  // 0 / 0 and the like
    DivisionByZero,
    Overflow,
    // Only the solvers report these two; the model never does.
    OutOfReach,        // no answer exists for these inputs; the result says which values can be had
    Underflow,         // the answer is too small for the model to take back
};

// A value, valid when failure is None.
struct ValueResult {
    CalculationFailure failure = CalculationFailure::None;
    long double value = 0;
};

} // namespace kilnwise
