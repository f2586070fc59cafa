#pragma once
// Windows: the settings-change notices that the program's windows receive.
// WM_SETTINGCHANGE comes when the user changes the regional settings;
// "TaskbarCreated" when the shell restarts, after which settings may differ.
// Either one puts the thread back on the user's locale, reads the decimal
// symbol again and hands it on. The filter never consumes a message.

#include "calc/number_format.h"

#include <QAbstractNativeEventFilter>

#include <functional>

namespace kilnwise::app {

class RegionalSettingsFilter : public QAbstractNativeEventFilter {
public:
    using Apply = std::function<void(NumberFormat)>;
    explicit RegionalSettingsFilter(Apply apply);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned taskbarCreated_;
    Apply apply_;
};

} // namespace kilnwise::app
