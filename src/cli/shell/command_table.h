#pragma once
// The commands of kilnwise-calc: a name, the function that runs it and its
// help. A new command is one row here plus its own file; the full help
// picks it up from this table.

#include "calc/number_format.h"
#include "cli/shell/usage_text.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace kilnwise::cli {

using CommandArguments = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    // Numbers are read and written in format, the user's.
    int (*run)(CommandArguments arguments, std::ostream& out, std::ostream& err, NumberFormat format);
    const CommandHelp* help;
};

// The named commands, in the order the full help shows them.
std::span<const Command> CommandTable();

// The single calculation, run when no command is named.
extern const CommandHelp CalculationHelp;

} // namespace kilnwise::cli
