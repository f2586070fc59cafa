#pragma once
// kilnwise-calc check: one furnace atmosphere read three ways. The probe's
// atmosphere (carbon potential, pO2, carbon activity, dew point, CO2, soot
// limit), then each measured dew point or CO2 reading taken back to the
// probe and judged.

#include "atmosphere/workflows/cross_check.h"
#include "cli/shell/command_runner.h"
#include "cli/shell/condition_flags.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace kilnwise::cli {

struct CheckRequest {
    atmosphere::CrossCheckRequest check;
    bool csv = false;
    // The unit the dew points are written in (--unit dew-point=, else
    // --unit temp=); degrees C unless the user chose one.
    atmosphere::Unit dewPointUnit = atmosphere::Unit::Celsius;
};

using ParsedCheck = ParsedArguments<CheckRequest>;

// Parses the arguments after "check": --probe and --temp (required), --co,
// --h2, --alloy, --percent, --dew-point, --co2, --csv.
ParsedCheck ParseCheckArguments(std::span<const std::string_view> arguments, NumberFormat format);

// Writes the lines to out, the defaults taken to err; ExitSuccess when every
// reading agrees (or none is given), ExitReadingDisagrees when one does not,
// ExitFailure naming the input when nothing could be computed.
int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err);

int RunCheckCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                    NumberFormat format);

extern const CommandHelp CheckHelp;

} // namespace kilnwise::cli
