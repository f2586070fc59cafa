#pragma once
// From the x87 status flags of a calculation to the failure it reports.

#include "calc/internal_header.h"

#include <cstdint>

#include "calc/errors.h"
#include "calc/fp_environment.h"

namespace kilnwise::detail {

// Throws for the failure conditions among flags; underflow, denormal and
// inexact never fail. Overflow comes first: the one combination a single
// step can raise is an overflow whose infinity then makes a later operation
// invalid, and the overflow is what happened.
inline void ThrowForFailureFlags(std::uint16_t flags) {
    if (flags & FlagOverflow) throw EOverflow();
    if (flags & FlagZeroDivide) throw EZeroDivide();
    if (flags & FlagInvalid) throw EInvalidOp();
}

} // namespace kilnwise::detail
