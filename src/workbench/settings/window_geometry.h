#pragma once
// The main window's size and position, kept between runs.

class QWidget;

namespace kilnwise::workbench {

void SaveWindowGeometry(const QWidget& window);
// False when none was kept (the first run) or it cannot be used any more.
bool RestoreWindowGeometry(QWidget& window);

} // namespace kilnwise::workbench
