#pragma once
// From the x87 status flags of a calculation to the failure it reports or
// the exception it throws: one mapping for the model and its solvers.

#include "calc/internal_header.h"

#include <cstdint>

#include "calc/calculation_result.h"
#include "calc/errors.h"
#include "calc/fp_environment.h"

namespace kilnwise::detail {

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

// Throws for the failure among flags, as FailureOfFlags ranks them.
inline void ThrowForFailureFlags(std::uint16_t flags) {
    switch (FailureOfFlags(flags)) {
    case CalculationFailure::Overflow: throw EOverflow();
    case CalculationFailure::DivisionByZero: throw EZeroDivide();
    case CalculationFailure::InvalidOperation: throw EInvalidOp();
    default: return;
    }
}

} // namespace kilnwise::detail
