#include "cli/shell/usage_text.h"

#include "cli/shell/command_table.h"

#include <initializer_list>

namespace kilnwise::cli {

namespace {

constexpr std::string_view Conditions =
    "Conditions (every command but oxygen; defaults are the window's start-up\n"
    "values, in the user's decimal symbol, as typed by the single calculation):\n"
    "  --alloy NAME|INDEX  alloying element: (None), Silicon, Manganese, Chromium,\n"
    "                      Nickel, Molybdenum, Aluminium, Copper or Vanadium\n"
    "                      (letter case ignored), or its index 0 to 8   [(None)]\n"
    "  --percent TEXT      alloy content in percent                      [0.15]\n"
    "  --temp TEXT         furnace temperature in degrees Celsius        [800]\n"
    "                      (for table a RANGE, as above)\n"
    "  --co TEXT           CO partial pressure, a fraction in atm (0.20 for a 20 %\n"
    "                      CO gas); above 1 computes with a warning      [.315]\n";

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
    return text + Join({Conditions,
                        "\n"
                        "  -h, -?, --help      show this help (after a command: its own) and exit;\n"
                        "                      on Windows /? as well\n"
                        "      --version       show the version and exit\n"
                        "\n",
                        Notes});
}

std::string CommandHelpText(const CommandHelp& help) {
    if (!help.takesConditions) return Join({"Usage: ", help.section, "\n", Notes});
    return Join({"Usage: ", help.section, "\n", Conditions, "\n", Notes});
}

std::string VersionText() { return std::string("kilnwise-calc ") + KILNWISE_VERSION + "\n"; }

} // namespace kilnwise::cli
