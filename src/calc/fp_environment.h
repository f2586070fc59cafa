#pragma once
// The floating-point environment of one calculation.
//
// Every calculation runs under the same x87 settings: 64-bit significand,
// round to nearest (ties to even), every exception masked. Failures are read
// from the status flags afterwards instead of trapping, so a failed step
// yields an infinity or NaN and a raised flag, never a signal.
//
// GCC does not implement FENV_ACCESS: it may move arithmetic across a call
// that sets or reads the flags, since for the optimiser floating point has no
// side effects. Pin() ties a value to a point in the instruction stream: the
// value must be computed before it, and code using it runs after it. Every
// flag test reads the flags through an asm volatile statement placed after
// Pin() of the value whose computation it judges.
//
// Public, for code that computes next to the model (the engine's gas
// equilibria, the steps of a table axis) under ExtendedPrecisionScope and
// judges its own steps by the same flags.

#include "calc/calculation_result.h"

#include <cfloat>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64,
              "Kilnwise computes in x87 80-bit extended precision (64-bit significand); "
              "this compiler's long double is something else");

namespace kilnwise::detail {

// x87 status word exception bits.
inline constexpr std::uint16_t FlagInvalid = 0x01;
inline constexpr std::uint16_t FlagDenormal = 0x02;
inline constexpr std::uint16_t FlagZeroDivide = 0x04;
inline constexpr std::uint16_t FlagOverflow = 0x08;
inline constexpr std::uint16_t FlagUnderflow = 0x10;
inline constexpr std::uint16_t FlagInexact = 0x20;

// Control word of a calculation: all six exceptions masked (0x3F),
// precision control 11 = 64-bit significand, rounding 00 = nearest.
inline constexpr std::uint16_t CalculationControlWord = 0x037F;

inline void Pin(long double& value) { asm volatile("" : "+t"(value)); }

// +0 produced by an asm volatile, so that it is ordered after the bracket's
// own asm statements: an ordinary 0.0L may be loaded (fldz) before the
// bracket, where a caller's pending unmasked exception would trap on it.
inline long double Zero() {
    long double zero;
    asm volatile("fldz" : "=t"(zero));
    return zero;
}

inline std::uint16_t ReadControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}

inline void LoadControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw) : "memory"); }

inline std::uint32_t ReadMxcsr() {
    std::uint32_t csr;
    asm volatile("stmxcsr %0" : "=m"(csr));
    return csr;
}

inline void LoadMxcsr(std::uint32_t csr) { asm volatile("ldmxcsr %0" : : "m"(csr)); }

// The x87 exception flags raised since they were last cleared.
inline std::uint16_t RaisedFlags() {
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw) : : "memory");
    return static_cast<std::uint16_t>(sw & 0x3F);
}

inline void ClearFlags() { asm volatile("fnclex" : : : "memory"); }

// Switches to the calculation settings with clear flags, and on destruction
// (normal return or exception) restores the caller's x87 control word and
// leaves every x87 and SSE status flag clear: flags the caller raised before
// the call do not survive it either.
//
// The order of the constructor matters to a caller that has unmasked an
// exception whose flag is raised (a pending exception): every x87
// instruction except the fn* forms traps on it, fldcw included. So the
// control word is saved and the flags cleared with non-waiting instructions
// before anything else, and no x87 arithmetic may run before the bracket.
//
// A calculation runs four times per keystroke, and the x87 instruction that
// clears flags (fnclex) costs more than a whole digit loop, so each step is
// taken only when it changes something: the control word is reloaded only
// when the caller's differs, flags are cleared only when one is raised. The
// calculation itself never touches the SSE control bits, so only the SSE
// flags are cleared, and only when set.
inline std::uint16_t EnterCalculationSettings() {
    const std::uint16_t savedControl = ReadControlWord();
    if (RaisedFlags() != 0) ClearFlags();
    if (savedControl != CalculationControlWord) LoadControlWord(CalculationControlWord);
    return savedControl;
}

inline void LeaveCalculationSettings(std::uint16_t savedControl) {
    constexpr std::uint32_t MxcsrFlagBits = 0x3F;
    if (RaisedFlags() != 0) ClearFlags();
    if (savedControl != CalculationControlWord) LoadControlWord(savedControl);
    const std::uint32_t csr = ReadMxcsr();
    if ((csr & MxcsrFlagBits) != 0) LoadMxcsr(csr & ~MxcsrFlagBits);
}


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

} // namespace kilnwise::detail
