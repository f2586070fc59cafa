#pragma once
// The first rows of a log in a table, the columns the engine reads marked
// in their header with the input and unit they give.

#include "atmosphere/log/log_inspection.h"

class QTableWidget;

namespace kilnwise::workbench {

void ShowPreview(QTableWidget& table, const atmosphere::LogInspection& inspection);

} // namespace kilnwise::workbench
