#pragma once
// Reading the x87 status flags of the atmosphere calculations, which run
// inside an ExtendedPrecisionScope (every exception masked, flags clear at
// the start), through the calculation library's own pin-and-read bracket: a
// failed step leaves an infinity or NaN and a raised flag, and the flag,
// tested after the step, is what turns it into a failure.

#include "atmosphere/gas/gas_result.h"
#include "calc/fp_environment.h"

namespace kilnwise::gas::detail {

using kilnwise::detail::ClearFlags;
using kilnwise::detail::Pin;
using kilnwise::detail::RaisedFlags;

// The failure among the raised flags; inexact, denormal and underflow are
// none (a pressure that underflows is reported as the value it rounds to,
// as the oxygen command does).
inline GasFailure FailureOfFlags(std::uint16_t flags) {
    switch (kilnwise::detail::FailureOfFlags(flags)) {
    case CalculationFailure::Overflow: return GasFailure::Overflow;
    case CalculationFailure::DivisionByZero: return GasFailure::DivisionByZero;
    case CalculationFailure::InvalidOperation: return GasFailure::InvalidOperation;
    default: return GasFailure::None;
    }
}

// The failure of the steps that produced value since the flags were last
// clear, and clear flags for the next step.
inline GasFailure FailureAfter(long double& value) {
    Pin(value);
    const GasFailure failure = FailureOfFlags(RaisedFlags());
    ClearFlags();
    Pin(value);
    return failure;
}

} // namespace kilnwise::gas::detail
