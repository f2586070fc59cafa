#pragma once
// The kilnwise-calc command line that reads a log with given choices, so
// that a window can show the command that does what it does:
//   kilnwise-calc batch furnace.csv --separator ';' --column probe=mV_1
//       --unit temp=F --co 0.2atm

#include "atmosphere/log/log_columns.h"
#include "calc/number_format.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// The choice of a batch run given no flags: the start-up values written
// in format, which is also the log's decimal mark until one is chosen.
ColumnChoice BatchDefaultChoice(NumberFormat format);

// The arguments after "batch" that make exactly these choices, read with
// the format choice was made with (BatchDefaultChoice): the file (with
// "./" before a name that would read as an option), then --separator,
// --decimal, --column, --unit, the values for every row, --with and --h2.
// A value is written in the model's unit as choice holds it; where --unit
// names another unit for that input's column, or a CO value had its unit
// given, the model's unit follows the number ("1100mV", "900C", "0.2atm")
// so that it reads back unconverted. Values that are not numbers then
// read back otherwise; the engine refuses them in every row anyway.
std::vector<std::string> BatchArguments(std::string_view file, std::optional<char> separator,
                                        const ColumnChoice& choice);

// The words of a command line for a person to copy: each bare when it
// holds only letters, digits and "_-./:=,+@%^", in double quotes when
// that is safe in both a POSIX shell and the Windows command prompt, else
// in single quotes as a POSIX shell reads them.
std::string CommandLineText(std::span<const std::string> words);

} // namespace kilnwise::atmosphere
