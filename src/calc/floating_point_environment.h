#pragma once
// The floating-point state the whole process starts from.
//
// Every calculation switches to its own settings and back (see
// calc/fp_environment.h), so this state matters for two reasons: the first
// calculation runs during window creation, and code outside the calculations
// (Qt, the window system's libraries) must never trap. Hence exceptions are
// masked here, not unmasked as a trapping design would have them: failures
// are read from the status flags inside each calculation instead.

#include <cstdint>

namespace kilnwise {

// x87: all six exceptions masked, 64-bit significand, round to nearest.
inline constexpr std::uint16_t StartupControlWord = 0x037F;

// SSE: all six exceptions masked, round to nearest, no flush-to-zero and no
// denormals-are-zero (they would change results of float/double code).
inline constexpr std::uint32_t StartupMxcsr = 0x1F80;

// Loads both control registers with the values above and clears every
// pending exception flag. Called first thing in main, before any other
// floating-point work of the process.
void ResetFloatingPointEnvironment();

} // namespace kilnwise
