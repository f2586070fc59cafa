#pragma once
// Runs one carbon potential request and reports it the way a command-line
// user reads it: the result on one stream, one line per failure on another.

#include "cli/command_line.h"

#include <iosfwd>

namespace kilnwise::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitCalculationFailed = 1;
inline constexpr int ExitUsageError = 2;

// Writes the result and a newline to out and returns ExitSuccess; on a
// failure writes nothing to out, one line "kilnwise-calc: <what failed>" to
// err, and returns ExitCalculationFailed. Texts are read and written with
// the current DecimalSymbol.
int RunCalculation(const CalculationRequest& request, std::ostream& out, std::ostream& err);

} // namespace kilnwise::cli
