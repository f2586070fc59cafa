#include "workbench/settings/units_preference.h"

#include "workbench/settings/settings_write.h"

#include <QSettings>

namespace kilnwise::workbench {

namespace {
constexpr const char* FahrenheitKey = "units/fahrenheit";
constexpr const char* CoPercentKey = "units/coPercent";
} // namespace

UnitsPreference LoadUnitsPreference() {
    QSettings settings;
    UnitsPreference preference;
    preference.fahrenheit = settings.value(FahrenheitKey, false).toBool();
    preference.coPercent = settings.value(CoPercentKey, false).toBool();
    return preference;
}

void SaveUnitsPreference(const UnitsPreference& preference) {
    QSettings settings;
    settings.setValue(FahrenheitKey, preference.fahrenheit);
    settings.setValue(CoPercentKey, preference.coPercent);
    SaveSettingsNow(settings);
}

} // namespace kilnwise::workbench
