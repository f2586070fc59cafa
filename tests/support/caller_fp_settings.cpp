/*
 * Keeps a table of x87 and SSE settings to call calculations under, and puts the processor into
 * the state of a chosen row. Entering a row raises its x87 flags by real arithmetic while every
 * exception is masked, and loads the row's own control values only afterwards. The filters copy
 * rows out in table order, by comparing raised flags with the masks.
 */
#include "support/caller_fp_settings.h"

#include <cctype>

namespace kilnwise::testing {

namespace {

// Denormal is left out, which makes this 0x3D; the SSE set below takes all six flags.
constexpr std::uint16_t X87Raised = X87Invalid | X87ZeroDivide | X87Overflow | X87Underflow | X87Inexact;
constexpr std::uint32_t SseRaised = MxcsrFlagBits;

// Raises each of the given flags with arithmetic of its own, on operands the
// optimiser cannot see through, under a control word that masks them all.
void RaiseX87Flags(std::uint16_t flags) {
    volatile long double zero = 0.0L;
    volatile long double one = 1.0L;
    volatile long double three = 3.0L;
    volatile long double huge = 0x1p16383L;
    volatile long double tiny = 0x1p-16382L;
    volatile long double denormal = 0x1p-16400L;
    volatile long double sink = 0.0L;
    if ((flags & X87Invalid) != 0) sink = zero / zero;
    if ((flags & X87ZeroDivide) != 0) sink = one / zero;
    // A masked overflow or underflow raises inexact as well, so a row that lists either must list
    // inexact too if its flags are to match what is left.
    if ((flags & X87Overflow) != 0) sink = huge * huge;
    if ((flags & X87Underflow) != 0) sink = tiny * tiny;
    if ((flags & X87Inexact) != 0) sink = one / three;
    if ((flags & X87Denormal) != 0) sink = denormal + one;
    static_cast<void>(sink);
}

} // namespace

// Built once, on the first call. A row without a last value has no x87 flags raised. In 0x0B7F,
// bits 8-9 hold 3 (64-bit significand), bits 10-11 hold 2 (upward) and the low six bits mask
// everything.
const std::vector<CallerSettings>& CallerSettingsTable() {
    // Precision control in bits 8-9 of the control word, rounding in bits
    // 10-11, exception masks in bits 0-5; in MXCSR, rounding in bits 13-14,
    // masks in bits 7-12, flush-to-zero in bit 15, denormals-are-zero in bit 6.
    static const std::vector<CallerSettings> table = {
        {"calculation settings", "the reference: nothing to switch, nothing to restore", 0x037F, MxcsrDefault},
        {"calculation settings, flags raised",
         "flags the caller's own arithmetic left must not survive the call, nor read as its failure", 0x037F,
         MxcsrDefault | SseRaised, X87Raised},
        {"double precision", "every rounded step of a 64-bit computation differs in 53 bits", 0x027F, MxcsrDefault,
         X87Raised},
        {"single precision", "as coarse as a caller can make it", 0x007F, MxcsrDefault, X87Raised},
        {"rounding upward", "a missing switch to round to nearest shows in the last bit", 0x0B7F, 0x5F80 | SseRaised,
         X87Raised},
        {"rounding toward zero", "the same from the other side", 0x0F7F, 0x7F80 | SseRaised, X87Raised},
        {"double precision, rounding upward, flags raised", "precision and rounding both off at once", 0x0A7F,
         0x5F80 | SseRaised, X87Raised},
        {"single precision, rounding toward zero, flags raised", "precision and rounding both off at once", 0x0C7F,
         0x7F80 | SseRaised, X87Raised},
        {"double precision, rounding toward zero, flags raised",
         "nothing a calculation would choose, so a missing restore shows", 0x0E7F, 0x5F80 | SseRaised, X87Raised},
        {"rounding downward, overflow and invalid unmasked, flags raised",
         "a failure inside the call must not trap, and the flags that stay masked must still be cleared", 0x0776,
         0x3F80 | SseRaised, X87ZeroDivide | X87Underflow | X87Inexact},
        {"rounding downward, overflow, zero divide and invalid unmasked",
         "a trapping caller: no failure inside the call may trap", 0x0772, 0x3F80},
        {"zero divide and invalid unmasked and pending",
         "the first waiting x87 instruction traps: the call must clear them before its own arithmetic", 0x0372,
         MxcsrDefault | SseRaised, X87Invalid | X87ZeroDivide | X87Underflow | X87Inexact},
        {"trap-based start-up", "invalid, zero divide and overflow unmasked and the infinity bit set, as a run time "
                                "that traps on failures starts", 0x1332, 0x5F80},
        {"trap-based start-up, zero divide and invalid pending", "the same with exceptions waiting to trap", 0x1332,
         0x5F80 | SseRaised, X87Invalid | X87ZeroDivide},
        {"SSE flush-to-zero and denormals-are-zero, flags raised",
         "they would change float and double results if the call relied on them", 0x037F, 0x9FC0 | SseRaised,
         X87Raised},
        {"SSE exceptions unmasked, SSE flags raised", "no SSE work of the call may trap on a flag it finds", 0x037F,
         SseRaised, X87Raised},
    };
    return table;
}

bool HasPendingException(const CallerSettings& settings) {
    // Flags and masks share bit positions, so this keeps raised flags whose mask bit is 0. Flags
    // 0x05 under 0x1332 give 0x05, pending; 0x34 under 0x0776 gives 0, since only 0x09 is unmasked
    // there. SSE flags don't count: one already raised does not trap later.
    return (settings.x87Flags & ~settings.controlWord & 0x3F) != 0;
}

bool LeavesFlagsRaised(const CallerSettings& settings) {
    return settings.x87Flags != 0 && (settings.mxcsr & MxcsrFlagBits) != 0;
}

std::vector<CallerSettings> CallerSettingsWithoutPending() {
    std::vector<CallerSettings> settings;
    for (const CallerSettings& s : CallerSettingsTable()) {
        if (!HasPendingException(s)) settings.push_back(s);
    }
    return settings;
}

std::vector<CallerSettings> CallerSettingsLeavingFlags() {
    std::vector<CallerSettings> settings;
    for (const CallerSettings& s : CallerSettingsTable()) {
        // The reference row raises nothing and drops out here, while rows with a pending exception
        // stay in.
        if (LeavesFlagsRaised(s)) settings.push_back(s);
    }
    return settings;
}

std::string IdentifierOf(const CallerSettings& settings) {
    std::string name = settings.name;
    for (char& c : name) {
        // Each character is replaced singly, so a comma and a space give two underscores. The cast
        // matters because isalnum is undefined for negative values.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    }
    return name;
}

void EnterCallerSettings(const CallerSettings& settings) {
    LoadMxcsr(MxcsrDefault);
    // Must come before the control word is loaded: fldcw waits, and would trap on an exception
    // still pending, whereas fnclex does not wait.
    ClearX87Flags();
    LoadControlWord(X87CalculationControlWord);
    RaiseX87Flags(settings.x87Flags);
    // MXCSR holds its flags beside its masks, so this one load raises the SSE flags without
    // arithmetic.
    LoadMxcsr(settings.mxcsr);
    // Comes last because unmasking a raised flag makes it pending: the next waiting x87
    // instruction traps.
    LoadControlWord(settings.controlWord);
}

} // namespace kilnwise::testing
