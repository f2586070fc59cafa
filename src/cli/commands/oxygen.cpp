#include "cli/commands/oxygen.h"

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/workflows/oxygen.h"
#include "atmosphere/wording/failure_text.h"
#include "cli/shell/flag_table.h"
#include "cli/shell/unit_flags.h"

#include <array>
#include <vector>
#include <ostream>

namespace kilnwise::cli {

using atmosphere::FailureText;
using atmosphere::OxygenOutcome;

namespace {

} // namespace

const CommandHelp OxygenHelp = {
    .synopsis = "oxygen --probe MV --temp C [--unit atm|ppm|percent]\n",
    .section = std::string(
        "kilnwise-calc oxygen --probe MV --temp C [--unit atm|ppm|percent]\n"
        "  The oxygen partial pressure in the furnace that the probe voltage means,\n"
        "  by the Nernst equation for a zirconia cell against reference air:\n"
        "  pO2 = 0.2095 atm * exp(-4 F E / (R T)), E in volts, T in kelvin, with\n"
        "  F = 96485.33212 C/mol and R = 8.314462618 J/(mol K) (CODATA 2018).\n"
        "  Computed in extended precision and printed like any result.\n"
    ) + FlagLines(CommandId::Oxygen, {"--probe", "--temp", "--unit"}) + std::string(
        "  Exit status: 0 pressure printed, 5 printed but a reading lies outside\n"
        "  where the probe holds, said on standard error, 1 an input did not convert\n"
        "  or was refused (at or below absolute zero) or the arithmetic failed (a\n"
        "  pressure beyond the extended range), 2 usage error.\n"
        "  Example: kilnwise-calc oxygen --probe 1049 --temp 800\n"
        "           4.12789660912887E-21\n"),
    .usageHint =
        "Usage: kilnwise-calc oxygen --probe MV --temp C [--unit atm|ppm|percent]\n"
        "Try 'kilnwise-calc oxygen --help' for more information.\n",
    .takesConditions = false,
};

ParsedOxygen ParseOxygenArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {FlagsOf(CommandId::Oxygen)});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    OxygenRequest request;
    request.numberFormat = format;
    bool probeGiven = false, temperatureGiven = false;
    // "--unit ppm", the output's unit alone, is "--unit o2=ppm".
    std::vector<GivenFlag> flags = std::get<ParsedFlags>(parse).flags;
    std::vector<std::string> unitTexts;
    unitTexts.reserve(flags.size());
    for (GivenFlag& given : flags) {
        if (given.flag != UnitFlag.name) continue;
        const bool bare = given.value.find('=') == std::string_view::npos;
        const std::string_view unitText = bare ? given.value : given.value.substr(given.value.find('=') + 1);
        if ((bare || given.value.starts_with("o2=")) &&
            !atmosphere::IsOxygenUnit(atmosphere::UnitFromText(Quantity::GasFraction, unitText).value_or(Unit::Bar))) {
            return UsageError{"unit " + Quoted(unitText) + " is not atm, ppm or percent"};
        }
        if (bare) given.value = unitTexts.emplace_back("o2=" + std::string(given.value));
    }
    UnitChoice units;
    if (auto unitError = ReadUnitFlags(flags, units)) return UsageError{std::move(*unitError)};
    if (units.o2) request.unit = *units.o2;
    std::optional<UsageError> error;
    for (const GivenFlag& given : flags) {
        const std::optional<Input> input =
            given.flag.starts_with("--") ? atmosphere::FindModelInput(given.flag.substr(2)) : std::nullopt;
        if (input != Input::Probe && input != Input::Temp) continue;
        std::string* text = input == Input::Probe ? &request.probeVoltage : &request.temperature;
        std::optional<long double>& number =
            input == Input::Probe ? request.numbers.probeVoltage : request.numbers.temperature;
        atmosphere::Outcome<atmosphere::ModelReading> reading =
            atmosphere::ConditionModelText(*input, given.value, units.Of(*input), format);
        if (reading) {
            *text = std::move(reading->text);
            number = reading->number;
            const std::optional<atmosphere::Unit> written =
                atmosphere::SplitValueUnit(given.value, atmosphere::DefinitionOf(*input).quantity, format).unit;
            (input == Input::Probe ? request.probeUnit : request.temperatureUnit) =
                written ? written : units.Of(*input);
        } else if (!error) {
            error = UsageError{FailureText(reading.Fault())};
        }
        probeGiven |= input == Input::Probe;
        temperatureGiven |= input == Input::Temp;
    }
    if (error) return *error;
    if (!probeGiven) return UsageError{"option '--probe' is required (the probe voltage in mV)"};
    if (!temperatureGiven) return UsageError{"option '--temp' is required (the furnace temperature)"};
    return request;
}

int RunOxygen(const OxygenRequest& request, std::ostream& out, std::ostream& err) {
    atmosphere::Conditions conditions;
    conditions.probeVoltage = request.probeVoltage;
    conditions.temperature = request.temperature;
    conditions.numbers = request.numbers;
    conditions.numberFormat = request.numberFormat;
    if (request.windowWords) {
        conditions.units[0] = request.probeUnit;
        conditions.units[1] = request.temperatureUnit;
        conditions.windowWords = true;
    }
    const OxygenOutcome outcome = atmosphere::OxygenPressureOf(conditions, request.unit);
    if (!outcome) return ReportFailure(err, FailureText(outcome.Fault()));
    out << outcome->text << '\n';
    return ReportWarnings(err, outcome.warnings);
}

int RunOxygenCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format) {
    return RunParsedCommand(ParseOxygenArguments(arguments, format), OxygenHelp, out, err,
                            [&](const OxygenRequest& request) { return RunOxygen(request, out, err); });
}

} // namespace kilnwise::cli
