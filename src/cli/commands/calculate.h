#pragma once
// Runs one carbon potential request and reports it the way a command-line
// user reads it: the result on one stream, one line per failure on another.

#include "cli/shell/condition_flags.h"
#include "cli/shell/flag_parser.h"
#include "cli/shell/exit_status.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kilnwise::cli {


enum class ResultFormat {
    Text,  // exactly the text of the window's result box
    Hex,   // the extended value exactly, as printf's %La writes it
};

// One carbon potential. Every input starts as the window's start-up text,
// so a flag only changes what it names.
struct CalculationRequest : Conditions {
    ResultFormat format = ResultFormat::Text;

    bool operator==(const CalculationRequest&) const = default;
};

using ParsedCommand = std::variant<CalculationRequest, HelpRequest, VersionRequest, UsageError>;

// Parses the arguments after the program name: the condition flags and
// --format. A flag given twice keeps its last value. --help and --version
// answer at once, whatever else is on the line.
ParsedCommand ParseCommandLine(std::span<const std::string_view> arguments, NumberFormat format);


// Writes the result and a newline to out and returns ExitSuccess; on a
// failure writes nothing to out, one line "kilnwise-calc: <what failed>" to
// err, naming the input, and returns ExitFailure. A CO pressure above 1
// adds a warning line on err. Texts are read and written with the current
// the request's number format.
int RunCalculation(const CalculationRequest& request, std::ostream& out, std::ostream& err);

// The short reminder after a usage error of the single calculation; its
// list of commands is the command table's.
std::string CalculationUsageHint();

// The command without a name: parse, then help, version, usage error or
// RunCalculation.
int RunCalculationCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format);

} // namespace kilnwise::cli
