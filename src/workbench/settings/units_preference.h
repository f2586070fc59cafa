#pragma once
// The units the user reads the workbench in: temperatures in degrees
// Celsius or Fahrenheit, CO as a fraction of an atmosphere or in percent.
// Kept between runs in the platform's settings store.

namespace kilnwise::workbench {

struct UnitsPreference {
    bool fahrenheit = false;
    bool coPercent = false;

    bool operator==(const UnitsPreference&) const = default;
};

UnitsPreference LoadUnitsPreference();
void SaveUnitsPreference(const UnitsPreference& preference);

} // namespace kilnwise::workbench
