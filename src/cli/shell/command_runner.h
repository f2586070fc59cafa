#pragma once
// Every command's opening in one place: help, a usage error with the
// command's hint, or the run, whose CommandError becomes the exit status.

#include "cli/shell/error_report.h"
#include "cli/shell/exit_status.h"
#include "cli/shell/flag_parser.h"
#include "cli/shell/usage_text.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

namespace kilnwise::cli {

// What a command's arguments came to.
template <class Request>
using ParsedArguments = std::variant<Request, HelpRequest, UsageError>;

// A failure that ends a command before it has written a result, with the
// exit status it calls for; the message names what failed, without the
// program name.
class CommandError : public std::runtime_error {
public:
    CommandError(ExitStatus status, const std::string& message) : std::runtime_error(message), status_(status) {}
    ExitStatus Status() const { return status_; }

private:
    ExitStatus status_;
};

// Answers --help with the command's own help, a usage error with its
// message and the command's hint, and otherwise runs the request.
template <class Request, class Run>
int RunParsedCommand(const ParsedArguments<Request>& parsed, const CommandHelp& help, std::ostream& out,
                     std::ostream& err, Run run) {
    if (std::holds_alternative<HelpRequest>(parsed)) {
        out << CommandHelpText(help);
        return ExitSuccess;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        return ReportUsageError(err, usage->message, help.usageHint);
    }
    try {
        return run(std::get<Request>(parsed));
    } catch (const CommandError& failure) {
        if (failure.Status() == ExitUsageError) return ReportUsageError(err, failure.what(), help.usageHint);
        ReportNotice(err, failure.what());
        return failure.Status();
    }
}

} // namespace kilnwise::cli
