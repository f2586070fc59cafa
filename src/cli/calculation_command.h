#pragma once
// Runs one carbon potential request and reports it the way a command-line
// user reads it: the result on one stream, one line per failure on another.

#include "cli/command_line.h"
#include "cli/exit_status.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace kilnwise::cli {

// Writes the result and a newline to out and returns ExitSuccess; on a
// failure writes nothing to out, one line "kilnwise-calc: <what failed>" to
// err, naming the input, and returns ExitFailure. A CO pressure above 1
// adds a warning line on err. Texts are read and written with the current
// DecimalSymbol.
int RunCalculation(const CalculationRequest& request, std::ostream& out, std::ostream& err);

// The command without a name: parse, then help, version, usage error or
// RunCalculation.
int RunCalculationCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

} // namespace kilnwise::cli
