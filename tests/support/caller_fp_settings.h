#pragma once
// The floating-point settings a caller of the calculations may run under,
// and a way to call code under them and read back what it left.
//
// Every calculation promises to compute under its own x87 settings and to
// hand the caller's back with no flag raised, whatever the outcome. A test
// proves that only from settings the calculation would not choose itself,
// with flags the caller's own arithmetic left raised, some of them pending.
//
// The registers are read and written here with the instructions themselves,
// not through the library's own access, so that a test (or a fuzz target)
// checks the library with code it does not share. Each access is an asm
// volatile statement with a memory clobber: the optimiser keeps it in place
// relative to the volatile operands the tests pass their inputs through.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kilnwise::testing {

// x87 status word exception flags (the control word masks them in the same bits).
inline constexpr std::uint16_t X87Invalid = 0x01;
inline constexpr std::uint16_t X87Denormal = 0x02;
inline constexpr std::uint16_t X87ZeroDivide = 0x04;
inline constexpr std::uint16_t X87Overflow = 0x08;
inline constexpr std::uint16_t X87Underflow = 0x10;
inline constexpr std::uint16_t X87Inexact = 0x20;

// Every exception masked, 64-bit significand, round to nearest: what a
// calculation computes under.
inline constexpr std::uint16_t X87CalculationControlWord = 0x037F;
// Every SSE exception masked, round to nearest, no flushing.
inline constexpr std::uint32_t MxcsrDefault = 0x1F80;
inline constexpr std::uint32_t MxcsrFlagBits = 0x3F;

// Reserved bit 6 of the x87 control word reads back as 1 whatever was loaded.
constexpr std::uint16_t ControlWordAsReadBack(std::uint16_t controlWord) {
    return static_cast<std::uint16_t>(controlWord | 0x40);
}

inline std::uint16_t ReadControlWord() {
    std::uint16_t controlWord;
    asm volatile("fnstcw %0" : "=m"(controlWord) : : "memory");
    return controlWord;
}

inline void LoadControlWord(std::uint16_t controlWord) {
    asm volatile("fldcw %0" : : "m"(controlWord) : "memory");
}

inline std::uint32_t ReadMxcsr() {
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    return mxcsr;
}

inline void LoadMxcsr(std::uint32_t mxcsr) { asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory"); }

// The x87 exception flags raised since they were last cleared. fnstsw does
// not wait, so it reads them even while one is pending.
inline std::uint16_t RaisedX87Flags() {
    std::uint16_t statusWord;
    asm volatile("fnstsw %0" : "=a"(statusWord) : : "memory");
    return static_cast<std::uint16_t>(statusWord & 0x3F);
}

inline void ClearX87Flags() { asm volatile("fnclex" : : : "memory"); }

// Ties a value to this point: it is computed before, and read after.
inline void Pin(long double& value) { asm volatile("" : "+t"(value)); }

struct CallerSettings {
    const char* name;
    const char* why;
    std::uint16_t controlWord;
    // Control bits, and the SSE flags the caller left raised.
    std::uint32_t mxcsr;
    // x87 flags the caller's arithmetic left raised; one the control word
    // unmasks is pending and traps at the next waiting x87 instruction.
    std::uint16_t x87Flags = 0;
};

// Every setting the suites call under; the first is the calculation's own,
// the reference that the others' results are compared with.
const std::vector<CallerSettings>& CallerSettingsTable();

// A flag raised under an unmasked exception: such a caller traps at its own
// next waiting x87 instruction, so only code that reaches the calculation
// with no x87 work of its own (texts in) can be called under it.
bool HasPendingException(const CallerSettings& settings);
// Both x87 and SSE flags raised before the call: something to clear.
bool LeavesFlagsRaised(const CallerSettings& settings);
// The table's settings without a pending exception: for code that takes
// long doubles, which the caller's own x87 code loads before the call.
std::vector<CallerSettings> CallerSettingsWithoutPending();
// The table's settings that leave both kinds of flags raised.
std::vector<CallerSettings> CallerSettingsLeavingFlags();
// The name in the characters a test name may hold.
std::string IdentifierOf(const CallerSettings& settings);

// Saves the test's own control words, and restores them with every flag
// clear, whatever the code in between did.
class FpSettingsGuard {
public:
    FpSettingsGuard() : controlWord_(ReadControlWord()), mxcsr_(ReadMxcsr()) {}
    ~FpSettingsGuard() {
        ClearX87Flags();
        LoadControlWord(controlWord_);
        LoadMxcsr(mxcsr_ & ~MxcsrFlagBits);
    }
    FpSettingsGuard(const FpSettingsGuard&) = delete;
    FpSettingsGuard& operator=(const FpSettingsGuard&) = delete;

private:
    std::uint16_t controlWord_;
    std::uint32_t mxcsr_;
};

// Leaves the process as such a caller would: the flags raised, then the
// control words loaded. No x87 work may follow before the call under test.
void EnterCallerSettings(const CallerSettings& settings);

struct FpState {
    std::uint16_t controlWord = 0;
    std::uint16_t x87Flags = 0;
    std::uint32_t mxcsr = 0;
};

inline FpState ReadFpState() { return {ReadControlWord(), RaisedX87Flags(), ReadMxcsr()}; }

template <typename Result>
struct CallerRun {
    // As found just before the call: what the call must hand back.
    FpState before;
    Result result;
    // As found just after it.
    FpState after;
};

// Calls call() under the settings and restores the test's own after. Under
// a pending exception, call() must reach the code under test with no x87
// work of its own: not even a long double set to zero before it.
template <typename Call>
auto RunUnderCallerSettings(const CallerSettings& settings, Call&& call) -> CallerRun<decltype(call())> {
    FpSettingsGuard guard;
    EnterCallerSettings(settings);
    const FpState before = ReadFpState();
    auto result = call();
    const FpState after = ReadFpState();
    return {before, std::move(result), after};
}

} // namespace kilnwise::testing
