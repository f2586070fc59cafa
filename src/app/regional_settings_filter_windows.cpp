#include "app/regional_settings_filter_windows.h"

#include "calc/number_text.h"

#include <QByteArray>

#include <windows.h>

namespace kilnwise::app {

RegionalSettingsFilter::RegionalSettingsFilter() : taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {}

bool RegionalSettingsFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG" || message == nullptr) return false;
    const UINT id = static_cast<const MSG*>(message)->message;
    if (id == WM_SETTINGCHANGE || (taskbarCreated_ != 0 && id == taskbarCreated_)) {
        SetThreadLocale(LOCALE_USER_DEFAULT);
        LoadDecimalSymbol();
    }
    return false;
}

} // namespace kilnwise::app
