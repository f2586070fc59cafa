#pragma once
// From the x87 status flags of a calculation to the exception it throws.

#include "calc/internal_header.h"

#include <cstdint>

#include "calc/calculation_failure.h"
#include "calc/errors.h"

namespace kilnwise::detail {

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
