#pragma once
// How every command words its failures on stderr: one prefix, one line each.

#include "cli/shell/exit_status.h"

#include <iosfwd>
#include <string_view>

namespace kilnwise::cli {

// "kilnwise-calc: <message>"; returns ExitFailure.
int ReportFailure(std::ostream& err, std::string_view message);

// "kilnwise-calc: <message>" for a line that is no failure (a notice, a warning).
void ReportNotice(std::ostream& err, std::string_view message);

// "kilnwise-calc: <message>", then the command's usage hint; returns
// ExitUsageError.
int ReportUsageError(std::ostream& err, std::string_view message, std::string_view usageHint);

} // namespace kilnwise::cli
