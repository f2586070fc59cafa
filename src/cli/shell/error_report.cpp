#include "cli/shell/error_report.h"

#include <ostream>

namespace kilnwise::cli {

void ReportNotice(std::ostream& err, std::string_view message) { err << "kilnwise-calc: " << message << '\n'; }

int ReportFailure(std::ostream& err, std::string_view message) {
    ReportNotice(err, message);
    return ExitFailure;
}

int ReportWarnings(std::ostream& err, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) ReportNotice(err, "warning: " + warning);
    return warnings.empty() ? ExitSuccess : ExitOutsideModel;
}

int ReportUsageError(std::ostream& err, std::string_view message, std::string_view usageHint) {
    ReportNotice(err, message);
    err << usageHint;
    return ExitUsageError;
}

} // namespace kilnwise::cli
