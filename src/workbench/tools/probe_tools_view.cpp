#include "workbench/tools/probe_tools_view.h"

namespace kilnwise::workbench {

ProbeToolsView::ProbeToolsView(QWidget* parent) : QWidget(parent) {}

} // namespace kilnwise::workbench
