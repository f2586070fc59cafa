#include "cli/shell/usage_text.h"

#include "cli/shell/command_table.h"
#include "cli/shell/flag_table.h"

#include <initializer_list>

namespace kilnwise::cli {

namespace {

constexpr std::string_view Units =
    "\n"
    "Units (every command and input): a value may carry its unit after the number,\n"
    "and --unit INPUT=UNIT sets the unit of INPUT's values given without one and of\n"
    "the command's output of it (setpoint's voltage, calibrate's CO, table's axes):\n"
    "  temp     C (the default; also degC, Celsius), F (degF, Fahrenheit), K\n"
    "  probe    mV (the default), V\n"
    "  co       a fraction of 1 atm (the default), atm, % (vol%, pct), ppm, kPa, bar\n"
    "  o2       oxygen's output: as co\n"
    "  percent  % of the alloying element\n"
    "  Examples: --temp 1700F  --probe 1.102V  --co 20%  --unit temp=F\n";

// The flags every command but oxygen shares, and the units of every input.
std::string Conditions() {
    return "Conditions (every command but oxygen; defaults are the window's start-up\n"
           "values, in the user's decimal symbol, as typed by the single calculation):\n" +
           SharedFlagLines({"--alloy", "--percent", "--temp", "--co"}) + std::string(Units);
}

constexpr std::string_view Notes =
    "Values may follow the flag as '--probe 1049' or '--probe=1049'; negative\n"
    "values need no quoting ('--probe -50000'). Numbers are read and written with\n"
    "the decimal symbol of the user's locale, with 15 significant digits.\n"
    "Output that cannot be written (a full disk) fails the command with status 1.\n";

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

} // namespace

std::string HelpText() {
    std::string text = Join({"Usage: kilnwise-calc ", CalculationHelp.synopsis});
    for (const Command& command : CommandTable()) text += Join({"  or:  kilnwise-calc ", command.help->synopsis});
    text += "Print the carbon potential of a furnace atmosphere from an oxygen-probe reading,\n"
            "exactly as the Kilnwise window shows it; or work through a furnace log, find\n"
            "the probe voltage for a target carbon potential, chart the model, find the\n"
            "CO partial pressure for a measured carbon potential, give the probe's\n"
            "oxygen partial pressure, or cross-check the probe against a dew point or\n"
            "CO2 reading and the soot limit.\n"
            "\n";
    text += Join({CalculationHelp.section, "\n"});
    for (const Command& command : CommandTable()) text += Join({command.help->section, "\n"});
    return text + Join({Conditions(), "\n", SharedFlagLines({"--help", "--version"}), "\n", Notes});
}

std::string CommandHelpText(const CommandHelp& help) {
    if (!help.takesConditions) return Join({"Usage: ", help.section, "\n", Notes});
    return Join({"Usage: ", help.section, "\n", Conditions(), "\n", Notes});
}

std::string VersionText() { return std::string("kilnwise-calc ") + KILNWISE_VERSION + "\n"; }

} // namespace kilnwise::cli
