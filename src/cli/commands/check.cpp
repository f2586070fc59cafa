#include "cli/commands/check.h"

#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/results/cross_check_text.h"
#include "cli/shell/flag_table.h"

#include <array>
#include <ostream>

namespace kilnwise::cli {

using atmosphere::FailureText;
using atmosphere::CheckLine;
using atmosphere::CrossCheckOutcome;
using atmosphere::CrossCheckRequest;
using atmosphere::LocalisedStartup;
using atmosphere::WriteAlignedCheck;
using atmosphere::WriteCsvCheck;

namespace {

} // namespace

const CommandHelp CheckHelp = {
    .synopsis = "check --probe MV --temp C [--co P] [--h2 P] [OPTION]...\n"
                "                           [--dew-point TEMP] [--co2 PERCENT]\n"
                "                           [--unit INPUT=UNIT]... [--csv]\n",
    .section = std::string(
        "kilnwise-calc check --probe MV --temp C [--co P] [--h2 P] [--dew-point TEMP]\n"
        "                    [--co2 PERCENT] [--alloy NAME|INDEX --percent TEXT]\n"
        "                    [--unit INPUT=UNIT]... [--csv]\n"
        "  One furnace atmosphere read three ways. First what the probe says about\n"
        "  the whole gas: carbon potential, oxygen partial pressure (Nernst, as the\n"
        "  oxygen command), carbon activity against graphite, dew point, CO2 and the\n"
        "  soot limit (the probe voltage and carbon potential at which the activity\n"
        "  reaches 1). Then each measured reading taken back to the probe: the\n"
        "  voltage a sound probe would show in that atmosphere, its carbon potential,\n"
        "  the differences in mV and %C, and a verdict: agrees within 0.05 %C,\n"
        "  look-closer to 0.10 %C, disagrees beyond. With both readings, if they\n"
        "  agree with each other and not with the probe, suspect the probe; if all\n"
        "  three are off the same way, suspect the assumed CO or H2.\n"
        "    pO2 = 0.2095 exp(-4 F E / (R T)); pH2O = K1 pH2 sqrt(pO2);\n"
        "    pCO2 = K2 pCO sqrt(pO2); aC = pCO / (K3 sqrt(pO2)); log10 K = A/T + B:\n"
        "    H2O A 12989 B -2.928, CO2 A 14733 B -4.517, CO on graphite A 5895\n"
        "    B 4.568, fitted to the NIST-JANAF tables over 1000-1300 K (beyond,\n"
        "    a notice says the figures are extrapolated). Dew point from the WMO\n"
        "    saturation formula over water, -45 to 60 degrees C.\n"
    ) + FlagLines(CommandId::Check, {"--h2", "--co", "--dew-point", "--unit", "--co2", "--csv"}) + std::string(
        "  Exit status: 0 computed and every reading agrees (or none given),\n"
        "  4 computed and a reading is 0.05 %C or more off the probe, 5 computed but\n"
        "  the probe or temperature lies outside where the probe and the model hold\n"
        "  (before 4: the comparison is then in doubt too), 1 an input did not\n"
        "  convert or was refused (named), 2 usage error.\n"
        "  Example: kilnwise-calc check --probe 1130 --temp 925 --co 0.20 --h2 0.40\n"
        "           --dew-point -3.48 --co2 0.172\n"
        "           carbon potential 0.755877855164664 %C, soot limit 1170.6 mV\n"),
    .usageHint =
        "Usage: kilnwise-calc check --probe MV --temp C [--co P] [--h2 P] [--dew-point TEMP]\n"
        "                           [--co2 PERCENT] [--alloy NAME|INDEX --percent TEXT] [--csv]\n"
        "Try 'kilnwise-calc check --help' for more information.\n",
};

ParsedCheck ParseCheckArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {FlagsOf(CommandId::Check)});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    CheckRequest request;
    CrossCheckRequest& check = request.check;
    check.conditions = LocalisedStartup(format);
    check.coGiven = false;
    bool probeGiven = false, temperatureGiven = false;
    std::optional<UsageError> error;
    const std::vector<GivenFlag>& flags = std::get<ParsedFlags>(parse).flags;
    UnitChoice units;
    if (auto unitError = ReadUnitFlags(flags, units, true)) return UsageError{std::move(*unitError)};
    request.dewPointUnit = units.Of(Input::DewPoint).value_or(atmosphere::Unit::Celsius);
    for (const GivenFlag& given : flags) {
        if (given.flag == UnitFlag.name) continue;
        if (given.flag == "--h2") {
            check.hydrogen = std::string(given.value);
        } else if (given.flag == "--dew-point") {
            // A temperature as every temperature is given: "-3.48",
            // "25.7F", "270K"; without a unit in --unit's, else degrees C.
            std::string text;
            atmosphere::Outcome<atmosphere::ModelReading> reading =
                atmosphere::ConditionModelText(Input::DewPoint, given.value, units.Of(Input::DewPoint), format);
            check.dewPointNumber.reset();
            if (reading) {
                text = std::move(reading->text);
                check.dewPointNumber = reading->number;
            } else if (!error) {
                error = UsageError{FailureText(reading.Fault())};
            }
            if (text != given.value) check.dewPointWritten = std::string(given.value);
            check.dewPoint = std::move(text);
        } else if (given.flag == "--co2") {
            check.carbonDioxidePercent = std::string(given.value);
        } else if (given.flag == "--csv") {
            request.csv = true;
        } else {
            probeGiven |= given.flag == "--probe";
            temperatureGiven |= given.flag == "--temp";
            check.coGiven |= given.flag == "--co";
            ApplyConditionFlag(given, check.conditions, error, units);
        }
    }
    if (error) return *error;
    if (!probeGiven) return UsageError{"option '--probe' is required (the probe voltage in mV)"};
    if (!temperatureGiven) return UsageError{"option '--temp' is required (the furnace temperature)"};
    return request;
}

int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err) {
    const CrossCheckOutcome outcome = CrossCheck(request.check);
    for (const std::string& notice : outcome.notices) ReportNotice(err, notice);
    if (!outcome) return ReportFailure(err, FailureText(outcome.Fault()));
    const NumberFormat format = request.check.conditions.numberFormat;
    const std::vector<CheckLine> lines = CrossCheckLines(*outcome, format, request.dewPointUnit);
    if (request.csv) {
        WriteCsvCheck(lines, format, out);
    } else {
        WriteAlignedCheck(lines, out);
    }
    if (ReportWarnings(err, outcome.warnings) != ExitSuccess) return ExitOutsideModel;
    return outcome->AllAgree() ? ExitSuccess : ExitReadingDisagrees;
}

int RunCheckCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                    NumberFormat format) {
    return RunParsedCommand(ParseCheckArguments(arguments, format), CheckHelp, out, err,
                            [&](const CheckRequest& request) { return RunCheck(request, out, err); });
}

} // namespace kilnwise::cli
