#include "workbench/window/log_view.h"

namespace kilnwise::workbench {

LogView::LogView(QWidget* parent) : QWidget(parent) {}

} // namespace kilnwise::workbench
