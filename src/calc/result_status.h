#pragma once
// How a calculation that reports instead of throwing ended, and the mapping
// from the x87 status flags to it.

#include <cstdint>

#include "calc/fp_environment.h"

namespace kilnwise {

enum class ResultStatus {
    Ok,
    NotANumber,   // an input text is not in the accepted form, or overflows the extended range
    OutOfReach,   // no answer exists for these inputs; the result says which values can be had
    ZeroDivide,   // a step divided a non-zero number by zero
    InvalidOp,    // a step had no defined answer (0 / 0, infinity - infinity, ...)
    Overflow,     // a step went beyond the largest finite extended value
    Underflow,    // the answer is too small for the model to take back
};

// A value, valid when status is Ok.
struct ValueResult {
    ResultStatus status = ResultStatus::Ok;
    long double value = 0;
};

namespace detail {

// The failure among the raised flags, Ok when none; underflow, denormal and
// inexact never fail. Overflow comes first for the reason given with
// ThrowForFailureFlags: an infinity from an overflow can make a later step
// invalid, and the overflow is what happened.
inline ResultStatus StatusOfFlags(std::uint16_t flags) {
    if (flags & FlagOverflow) return ResultStatus::Overflow;
    if (flags & FlagZeroDivide) return ResultStatus::ZeroDivide;
    if (flags & FlagInvalid) return ResultStatus::InvalidOp;
    return ResultStatus::Ok;
}

// The status of the steps that produced value, whose flags must have been
// clear when the first of them began.
inline ResultStatus StatusAfter(long double& value) {
    Pin(value);
    return StatusOfFlags(RaisedFlags());
}

} // namespace detail

} // namespace kilnwise
