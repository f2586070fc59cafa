#pragma once
// How every command words its failures on stderr: one prefix, one line each.

#include "cli/shell/exit_status.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::cli {

// "kilnwise-calc: <message>"; returns ExitFailure.
int ReportFailure(std::ostream& err, std::string_view message);

// "kilnwise-calc: <message>" for a line that is no failure (a notice, a warning).
void ReportNotice(std::ostream& err, std::string_view message);

// "kilnwise-calc: warning: <message>" for each reading outside where the
// probe and the model hold; returns ExitOutsideModel when there is one,
// else ExitSuccess.
int ReportWarnings(std::ostream& err, const std::vector<std::string>& warnings);

// "kilnwise-calc: <message>", then the command's usage hint; returns
// ExitUsageError.
int ReportUsageError(std::ostream& err, std::string_view message, std::string_view usageHint);

} // namespace kilnwise::cli
