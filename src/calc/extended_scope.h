#pragma once
// Extended arithmetic outside the library under the settings every
// calculation runs under: 64-bit significand, round to nearest, every
// exception masked, flags clear. For code that computes next to the model
// (stepping a range of inputs), so that its values match the model's and a
// caller's unmasked exception never traps in it.

#include "calc/fp_environment.h"

#include <cstdint>

namespace kilnwise {

// Switches to the calculation settings for its lifetime; on destruction
// restores the caller's control word and leaves every flag clear. Every
// calculation of the library runs inside one, and so may code next to it.
class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() : savedControl_(detail::EnterCalculationSettings()) {}
    ~ExtendedPrecisionScope() { detail::LeaveCalculationSettings(savedControl_); }
    ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
    ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
    std::uint16_t savedControl_;
};

} // namespace kilnwise
