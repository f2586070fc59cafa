#pragma once
// How a log is to be read: what kilnwise-calc batch takes as flags, as the
// workbench's mapping panel holds it.

#include "atmosphere/log/log_columns.h"

#include <optional>

namespace kilnwise::workbench {

struct LogChoices {
    std::optional<char> separator;  // unset: detected from the header line
    atmosphere::ColumnChoice columns;

    bool operator==(const LogChoices&) const = default;
};

} // namespace kilnwise::workbench
