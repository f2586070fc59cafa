#include "app/regional_settings_watch.h"
#include "app/regional_settings_filter_windows.h"

#include <QCoreApplication>

namespace kilnwise::app {

void WatchRegionalSettings(QCoreApplication& app) {
    // Outlives the application object; its destructor unregisters it.
    static RegionalSettingsFilter filter;
    app.installNativeEventFilter(&filter);
}

} // namespace kilnwise::app
