#pragma once
// How a calculation that reports instead of throwing failed, and the one
// mapping from the x87 status flags to that failure.

#include <cstdint>

#include "calc/fp_environment.h"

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

namespace detail {

// The failure among raised flags, None when there is none; underflow,
// denormal and inexact never fail. Overflow comes first: the one combination
// a single step can raise is an overflow whose infinity then makes a later
// operation invalid, and the overflow is what happened.
inline CalculationFailure FailureOfFlags(std::uint16_t flags) {
    if (flags & FlagOverflow) return CalculationFailure::Overflow;
    if (flags & FlagZeroDivide) return CalculationFailure::DivisionByZero;
    if (flags & FlagInvalid) return CalculationFailure::InvalidOperation;
    return CalculationFailure::None;
}

// The failure of the steps that produced value, whose flags must have been
// clear when the first of them began.
inline CalculationFailure FailureAfter(long double& value) {
    Pin(value);
    return FailureOfFlags(RaisedFlags());
}

} // namespace detail

} // namespace kilnwise
