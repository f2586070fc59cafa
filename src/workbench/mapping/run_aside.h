#pragma once
// Work the window waits for that can take long (reading the start of a log
// whose first lines are megabytes long, mapping a header of many thousand
// columns), done on a thread of its own.

#include <functional>

namespace kilnwise::workbench {

// Runs work on a thread of its own and returns once it is done. Meanwhile
// the window's event loop goes on painting and serving its timers, under a
// busy cursor, but takes none of the user's input, which would act on the
// state that work is about to replace. An exception work throws is thrown
// here.
void RunAside(const std::function<void()>& work);

} // namespace kilnwise::workbench
