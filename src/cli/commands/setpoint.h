#pragma once
// kilnwise-calc setpoint: the probe voltage at which the furnace reaches a
// target carbon potential.

#include "cli/shell/command_runner.h"
#include "cli/shell/condition_flags.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kilnwise::cli {

// The conditions start as the window's start-up texts; the target has no
// default.
// The probe voltage of the conditions is not read.
struct SetpointRequest : Conditions {
    std::string target;
    UnitChoice units;

    bool operator==(const SetpointRequest&) const = default;
};

using ParsedSetpoint = ParsedArguments<SetpointRequest>;

// Parses the arguments after "setpoint": --target (required), --temp, --co,
// --alloy, --percent. The defaults are the start-up values in the user's
// decimal symbol.
ParsedSetpoint ParseSetpointArguments(std::span<const std::string_view> arguments, NumberFormat format);

// Writes the voltage text and a newline to out and returns ExitSuccess; on
// a failure writes one line "kilnwise-calc: <what failed>" to err and
// returns ExitFailure: a text that does not convert (naming its
// flag), a target no voltage gives (naming the reachable range), or the
// arithmetic failing.
int RunSetpoint(const SetpointRequest& request, std::ostream& out, std::ostream& err);

// The whole subcommand: parse, then help, usage error (ExitUsageError) or
// RunSetpoint.
int RunSetpointCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format);

// What the command says about itself, in its own help and the full one.
extern const CommandHelp SetpointHelp;

} // namespace kilnwise::cli
