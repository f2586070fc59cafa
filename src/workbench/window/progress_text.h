#pragma once
// The words beside the progress bar: rows, bytes of the file's size, and
// the time left.

#include "workbench/window/processing_controller.h"

#include <QString>

namespace kilnwise::workbench {

// "12,345 rows · 4.2 MB of 40.0 MB · about 8 s left"
QString ProgressText(const ProcessingProgress& progress);

} // namespace kilnwise::workbench
