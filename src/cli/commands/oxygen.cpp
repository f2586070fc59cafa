#include "cli/commands/oxygen.h"

#include "atmosphere/workflows/oxygen.h"

#include <array>
#include <ostream>

namespace kilnwise::cli {

namespace {

constexpr std::array<FlagSpec, 3> Flags = {FlagSpec{"--probe"}, FlagSpec{"--temp"}, FlagSpec{"--unit"}};

std::optional<OxygenUnit> UnitFromText(std::string_view text) {
    if (text == "atm") return OxygenUnit::Atm;
    if (text == "ppm") return OxygenUnit::Ppm;
    if (text == "percent") return OxygenUnit::Percent;
    return std::nullopt;
}

} // namespace

const CommandHelp OxygenHelp = {
    .synopsis = "oxygen --probe MV --temp C [--unit atm|ppm|percent]\n",
    .section =
        "kilnwise-calc oxygen --probe MV --temp C [--unit atm|ppm|percent]\n"
        "  The oxygen partial pressure in the furnace that the probe voltage means,\n"
        "  by the Nernst equation for a zirconia cell against reference air:\n"
        "  pO2 = 0.2095 atm * exp(-4 F E / (R T)), E in volts, T in kelvin, with\n"
        "  F = 96485.33212 C/mol and R = 8.314462618 J/(mol K) (CODATA 2018).\n"
        "  Computed in extended precision and printed like any result.\n"
        "  --probe TEXT        probe voltage in mV (required); 0 gives 0.2095 atm,\n"
        "                      a negative voltage more\n"
        "  --temp TEXT         furnace temperature in degrees Celsius (required)\n"
        "  --unit UNIT         atm, ppm (of 1 atm) or percent                [atm]\n"
        "  Exit status: 0 pressure printed, 1 an input did not convert or the\n"
        "  arithmetic failed (a pressure beyond the extended range), 2 usage error.\n"
        "  Example: kilnwise-calc oxygen --probe 1049 --temp 800\n"
        "           4.12789660912887E-21\n",
    .usageHint =
        "Usage: kilnwise-calc oxygen --probe MV --temp C [--unit atm|ppm|percent]\n"
        "Try 'kilnwise-calc oxygen --help' for more information.\n",
    .takesConditions = false,
};

ParsedOxygen ParseOxygenArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {Flags});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    OxygenRequest request;
    request.numberFormat = format;
    bool probeGiven = false, temperatureGiven = false;
    for (const GivenFlag& given : std::get<ParsedFlags>(parse).flags) {
        if (given.flag == "--probe") {
            request.probeVoltage = given.value;
            probeGiven = true;
        } else if (given.flag == "--temp") {
            request.temperature = given.value;
            temperatureGiven = true;
        } else {
            const std::optional<OxygenUnit> unit = UnitFromText(given.value);
            if (!unit) return UsageError{"unit " + Quoted(given.value) + " is not atm, ppm or percent"};
            request.unit = *unit;
        }
    }
    if (!probeGiven) return UsageError{"option '--probe' is required (the probe voltage in mV)"};
    if (!temperatureGiven) return UsageError{"option '--temp' is required (the furnace temperature)"};
    return request;
}

int RunOxygen(const OxygenRequest& request, std::ostream& out, std::ostream& /*err: nothing to warn of*/) {
    const OxygenOutcome outcome = OxygenPressureText(request.probeVoltage, request.temperature, request.unit, request.numberFormat);
    if (!outcome.text) throw CommandError(ExitFailure, outcome.failure);
    out << *outcome.text << '\n';
    return ExitSuccess;
}

int RunOxygenCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format) {
    return RunParsedCommand(ParseOxygenArguments(arguments, format), OxygenHelp, out, err,
                            [&](const OxygenRequest& request) { return RunOxygen(request, out, err); });
}

} // namespace kilnwise::cli
