#include "app/regional_settings_watch.h"
#include "app/regional_settings_filter_windows.h"

#include <QCoreApplication>

namespace kilnwise::app {

void WatchRegionalSettings(QCoreApplication& app, std::function<void(NumberFormat)> apply) {
    // Outlives the application object; its destructor unregisters it.
    static RegionalSettingsFilter filter(std::move(apply));
    app.installNativeEventFilter(&filter);
}

} // namespace kilnwise::app
