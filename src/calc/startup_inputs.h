#pragma once
// The inputs the Kilnwise window starts with, as the texts its boxes hold:
// every tool that needs a value the user did not give starts from these, so
// that the window and the command line agree on what "not given" means.
// Together (alloy "(None)") they give 0.455311757025905.

#include <string_view>

namespace kilnwise {

inline constexpr int StartupAlloyIndex = 0;  // "(None)"
inline constexpr std::string_view StartupAlloyPercent = "0.15";
inline constexpr std::string_view StartupProbeVoltage = "1049";
inline constexpr std::string_view StartupTemperature = "800";
inline constexpr std::string_view StartupCoPressure = ".315";

} // namespace kilnwise
