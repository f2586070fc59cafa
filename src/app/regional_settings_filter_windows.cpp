/*
 * Compares each native message's id with two notices and, on a match, runs the callback before Qt
 * handles the message.
 */
#include "app/regional_settings_filter_windows.h"


#include <QByteArray>

#include <windows.h>

namespace kilnwise::app {

RegionalSettingsFilter::RegionalSettingsFilter(Apply apply)
    : taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")), apply_(std::move(apply)) {}

bool RegionalSettingsFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG" || message == nullptr) return false;
    const UINT id = static_cast<const MSG*>(message)->message;
    // Registration returns 0 on failure, which is also the id of WM_NULL; the zero test keeps that
    // from matching.
    if (id == WM_SETTINGCHANGE || (taskbarCreated_ != 0 && id == taskbarCreated_)) {
        SetThreadLocale(LOCALE_USER_DEFAULT);
        apply_(LoadNumberFormat());
    }
    return false;
}

} // namespace kilnwise::app
