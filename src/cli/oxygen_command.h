#pragma once
// kilnwise-calc oxygen: the oxygen partial pressure in the furnace that a
// probe voltage means.

#include "calc/oxygen_pressure.h"
#include "cli/exit_status.h"
#include "cli/flag_parser.h"
#include "cli/usage_text.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kilnwise::cli {

struct OxygenRequest {
    std::string probeVoltage;
    std::string temperature;
    OxygenUnit unit = OxygenUnit::Atm;

    bool operator==(const OxygenRequest&) const = default;
};

using ParsedOxygen = std::variant<OxygenRequest, HelpRequest, UsageError>;

// Parses the arguments after "oxygen": --probe and --temp (required),
// --unit atm|ppm|percent.
ParsedOxygen ParseOxygenArguments(std::span<const std::string_view> arguments);

// The pressure's text, or the failure as a user reads it ("probe: 'x' is
// not a valid floating point value", "probe -300000 at temp 800 gives an
// oxygen partial pressure beyond the extended range"); shared by the
// command and batch's oxygen column, so the two always agree.
struct OxygenOutcome {
    std::optional<std::string> text;
    std::string failure;
};
OxygenOutcome OxygenPressureText(std::string_view probeVoltage, std::string_view temperature, OxygenUnit unit);

// Writes the pressure text to out and returns ExitSuccess; on a failure one
// line "kilnwise-calc: ..." on err and ExitFailure.
int RunOxygen(const OxygenRequest& request, std::ostream& out, std::ostream& err);

int RunOxygenCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

extern const CommandHelp OxygenHelp;

} // namespace kilnwise::cli
