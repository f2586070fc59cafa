#pragma once
// Windows: the settings-change notices that the program's windows receive.
// WM_SETTINGCHANGE comes when the user changes the regional settings;
// "TaskbarCreated" when the shell restarts, after which settings may differ.
// Either one puts the thread back on the user's locale and reads the decimal
// symbol again. The filter never consumes a message.

#include <QAbstractNativeEventFilter>

namespace kilnwise::app {

class RegionalSettingsFilter : public QAbstractNativeEventFilter {
public:
    RegionalSettingsFilter();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned taskbarCreated_;
};

} // namespace kilnwise::app
