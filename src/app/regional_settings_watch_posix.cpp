#include "app/regional_settings_watch.h"

namespace kilnwise::app {

// The locale variables of a running process do not change under it: the
// symbol read at start-up stays right for the life of the process.
void WatchRegionalSettings(QCoreApplication&, std::function<void(NumberFormat)>) {}

} // namespace kilnwise::app
