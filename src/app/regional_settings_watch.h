#pragma once
// Keeps the main window's decimal symbol in step with the user's regional
// settings while the program runs. A change takes effect at the next
// conversion; nothing is recomputed when it happens.

#include "calc/number_format.h"

#include <functional>

class QCoreApplication;

namespace kilnwise::app {

// Starts watching for changes of the user's settings for the life of `app`;
// apply gets the format read after each change.
void WatchRegionalSettings(QCoreApplication& app, std::function<void(NumberFormat)> apply);

} // namespace kilnwise::app
