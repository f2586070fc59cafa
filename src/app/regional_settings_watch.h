#pragma once
// Keeps DecimalSymbol in step with the user's regional settings while the
// program runs. A change takes effect at the next conversion; nothing is
// recomputed when it happens.

class QCoreApplication;

namespace kilnwise::app {

// Starts watching for changes of the user's settings for the life of `app`.
void WatchRegionalSettings(QCoreApplication& app);

} // namespace kilnwise::app
