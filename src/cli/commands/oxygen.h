#pragma once
// kilnwise-calc oxygen: the oxygen partial pressure in the furnace that a
// probe voltage means.

#include "atmosphere/units/unit.h"
#include "calc/carbon_potential.h"
#include "calc/number_format.h"
#include "cli/shell/command_runner.h"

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
    atmosphere::Unit unit = atmosphere::Unit::Atm;
    NumberFormat numberFormat;
    // Where a reading was given in another unit: the number the model is handed.
    ModelNumbers numbers;
    // The units the probe voltage and temperature were read in, given with
    // the text or chosen for it; unset: the model's own. Named only in a
    // window's words: the command's name a converted reading in the model's
    // unit alone, as they always have.
    std::optional<atmosphere::Unit> probeUnit, temperatureUnit;
    // The messages as a window says them (atmosphere::Conditions::windowWords).
    bool windowWords = false;

    bool operator==(const OxygenRequest&) const = default;
};

using ParsedOxygen = ParsedArguments<OxygenRequest>;

// Parses the arguments after "oxygen": --probe and --temp (required),
// --unit atm|ppm|percent.
ParsedOxygen ParseOxygenArguments(std::span<const std::string_view> arguments, NumberFormat format);

// Writes the pressure text to out and returns ExitSuccess; on a failure one
// line "kilnwise-calc: ..." on err and ExitFailure.
int RunOxygen(const OxygenRequest& request, std::ostream& out, std::ostream& err);

int RunOxygenCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format);

extern const CommandHelp OxygenHelp;

} // namespace kilnwise::cli
