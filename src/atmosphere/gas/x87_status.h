#pragma once
// Reading the x87 status flags of the atmosphere calculations, which run
// inside an ExtendedPrecisionScope (every exception masked, flags clear at
// the start). A failed step leaves an infinity or NaN and a raised flag; the
// flag, tested after the step, is what turns it into a failure.
//
// GCC does not honour FENV_ACCESS and may move arithmetic across a flag
// read, so a value is pinned (tied to a point in the instruction stream by
// an asm volatile) before the flags that judge it are read. Private to this
// library: the calculation library keeps its own copy of the same bracket
// to itself.

#include <cstdint>

#include "atmosphere/gas/gas_result.h"

namespace kilnwise::gas::detail {

inline void Pin(long double& value) { asm volatile("" : "+t"(value)); }

inline std::uint16_t RaisedFlags() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : : "memory");
    return static_cast<std::uint16_t>(status & 0x3F);
}

inline void ClearFlags() { asm volatile("fnclex" : : : "memory"); }

// The failure among the raised flags; inexact, denormal and underflow are
// none (a pressure that underflows is reported as the value it rounds to,
// as the oxygen command does). Overflow ranks first: its infinity makes
// the next operation invalid, and the overflow is what happened.
inline GasFailure FailureOfFlags(std::uint16_t flags) {
    if (flags & 0x08) return GasFailure::Overflow;
    if (flags & 0x04) return GasFailure::DivisionByZero;
    if (flags & 0x01) return GasFailure::InvalidOperation;
    return GasFailure::None;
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
