#include "cli/usage_text.h"

#include <string_view>

namespace kilnwise::cli {

namespace {

// Each command's section is shared by the full help and the command's own,
// so the two never tell different stories.

constexpr std::string_view Conditions =
    "Conditions (every command; defaults are the window's start-up values, in the\n"
    "user's decimal symbol, as typed by the single calculation):\n"
    "  --alloy NAME|INDEX  alloying element: (None), Silicon, Manganese, Chromium,\n"
    "                      Nickel, Molybdenum, Aluminium, Copper or Vanadium\n"
    "                      (letter case ignored), or its index 0 to 8   [(None)]\n"
    "  --percent TEXT      alloy content in percent                      [0.15]\n"
    "  --temp TEXT         furnace temperature in degrees Celsius        [800]\n"
    "                      (for table a RANGE, as above)\n"
    "  --co TEXT           CO partial pressure, a fraction in atm (0.20 for a 20 %\n"
    "                      CO gas); above 1 computes with a warning      [.315]\n";

constexpr std::string_view SingleSection =
    "kilnwise-calc [OPTION]...\n"
    "  One carbon potential, exactly as the window shows it.\n"
    "  --probe TEXT        probe voltage in mV                           [1049]\n"
    "  --format text|hex   text: 15 significant digits, as the window shows;\n"
    "                      hex: the exact extended value, as C's %La    [text]\n"
    "  Exit status: 0 result printed, 1 an input did not convert or the arithmetic\n"
    "  failed (division by zero, invalid operation, overflow), 2 usage error.\n"
    "  Example: kilnwise-calc --probe 1085 --temp 925 --co 0.2\n";

constexpr std::string_view BatchSection =
    "kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [--separator C]\n"
    "                    [--probe --temp --co --alloy --percent VALUE]\n"
    "  The carbon potential of every row of a CSV furnace log read from FILE, or\n"
    "  from standard input for '-' or no FILE. Columns are found by their header\n"
    "  name, letter case, spaces, '_', '-' and a trailing unit ignored: probe\n"
    "  (probe_mv, probe voltage (mV), mv, millivolts), temp (temperature, temp_c,\n"
    "  furnace temperature), co (co_pressure, pco, co partial pressure), alloy\n"
    "  (element), percent (alloy_percent, alloy %). Every other column passes\n"
    "  through untouched. Each row comes out in input order with two columns\n"
    "  added: carbon_potential, and error (why a row failed); a row's fields\n"
    "  beyond the header's follow them. Empty lines are skipped.\n"
    "  --column INPUT=NAME  read INPUT (probe, temp, co, alloy, percent) from the\n"
    "                      column named NAME\n"
    "  --probe, --temp, --co, --alloy, --percent VALUE\n"
    "                      the same VALUE for every row, in place of a column\n"
    "  Probe voltage and temperature need a column or a flag. Without either, CO,\n"
    "  alloy and percent take the start-up values, named on standard error.\n"
    "  --separator C       field separator ('\\t' for a tab); without it ',', ';'\n"
    "                      or tab, whichever the header line holds most\n"
    "  Lines may end in LF, CRLF or CR. UTF-16 with a byte order mark is read;\n"
    "  the output is UTF-8. A file that is not text is refused.\n"
    "  Exit status: 0 every row computed, 3 some rows failed (counted on standard\n"
    "  error with the first), 1 the input could not be read or mapped (missing\n"
    "  file, no header row, a required column missing, a quote left open).\n"
    "  Example: kilnwise-calc batch furnace-log.csv > furnace-log-cp.csv\n";

constexpr std::string_view SetpointSection =
    "kilnwise-calc setpoint --target CP [--alloy --percent --temp --co]\n"
    "  The probe voltage in mV at which the model gives the carbon potential CP,\n"
    "  solved from the model in extended precision and printed like any result.\n"
    "  --target TEXT       carbon potential to reach, in %C (required)\n"
    "  With a positive CO term only targets above 0 and below 3.792 can be\n"
    "  reached, with a negative one only targets below 0 or above 3.792; another\n"
    "  target is refused with the range that can be reached.\n"
    "  Exit status: 0 voltage printed, 1 an input did not convert, the target is\n"
    "  out of reach or the arithmetic failed, 2 usage error.\n"
    "  Example: kilnwise-calc setpoint --target 0.8 --temp 925 --co 0.2\n";

constexpr std::string_view TableSection =
    "kilnwise-calc table --probe RANGE [--temp RANGE] [--alloy --percent --co]\n"
    "                    [--csv | --svg FILE]\n"
    "  The carbon potential for each probe voltage (rows) and temperature\n"
    "  (columns). A RANGE is FROM:TO:STEP or a single value; its values are\n"
    "  FROM + i * STEP, with TO included when it lies on a step (within a\n"
    "  billionth of one); a negative STEP walks down. At most 100000 cells.\n"
    "  --probe RANGE       probe voltages in mV (required)\n"
    "  --temp RANGE        temperatures in degrees Celsius               [800]\n"
    "  --csv               CSV with the header probe_mV,<temperature>...;\n"
    "                      ';' separates where the decimal symbol is ','\n"
    "  --svg FILE          a line chart, one curve per temperature (at most 24),\n"
    "                      written to FILE ('-' for standard output)\n"
    "  Without --csv or --svg the table is aligned text. A cell where the model\n"
    "  fails shows '-' (empty in CSV, a gap in the chart).\n"
    "  Exit status: 0 table written, 3 table written but some cells failed,\n"
    "  1 an input did not convert or the chart could not be written, 2 usage\n"
    "  error (a range that is not FROM:TO:STEP, a step of zero or one leading\n"
    "  away from TO, too many cells).\n"
    "  Example: kilnwise-calc table --probe 1000:1200:10 --temp 850:950:25\n"
    "  Example: kilnwise-calc table --probe 1000:1200:5 --temp 850:950:50 --svg c.svg\n";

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
    return Join({"Usage: kilnwise-calc [OPTION]...\n"
                 "  or:  kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [OPTION]...\n"
                 "  or:  kilnwise-calc setpoint --target CP [OPTION]...\n"
                 "  or:  kilnwise-calc table --probe RANGE [--temp RANGE] [OPTION]...\n"
                 "                           [--csv | --svg FILE]\n"
                 "Print the carbon potential of a furnace atmosphere from an oxygen-probe reading,\n"
                 "exactly as the Kilnwise window shows it; or work through a furnace log, find\n"
                 "the probe voltage for a target carbon potential, or chart the model.\n"
                 "\n",
                 SingleSection, "\n", BatchSection, "\n", SetpointSection, "\n", TableSection, "\n", Conditions,
                 "\n"
                 "  -h, --help          show this help (after a command: its own) and exit\n"
                 "      --version       show the version and exit\n"
                 "\n",
                 Notes});
}

std::string UsageHint() {
    return "Usage: kilnwise-calc [--alloy NAME|INDEX] [--percent TEXT] [--probe TEXT] [--temp TEXT]\n"
           "                     [--co TEXT] [--format text|hex]\n"
           "       kilnwise-calc batch|setpoint|table ...\n"
           "Try 'kilnwise-calc --help' for more information.\n";
}

std::string VersionText() { return std::string("kilnwise-calc ") + KILNWISE_VERSION + "\n"; }

std::string BatchHelpText() { return Join({"Usage: ", BatchSection, "\n", Conditions, "\n", Notes}); }

std::string BatchUsageHint() {
    return "Usage: kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [--separator C]\n"
           "                           [--probe --temp --co --alloy --percent VALUE]\n"
           "Try 'kilnwise-calc batch --help' for more information.\n";
}

std::string SetpointHelpText() { return Join({"Usage: ", SetpointSection, "\n", Conditions, "\n", Notes}); }

std::string SetpointUsageHint() {
    return "Usage: kilnwise-calc setpoint --target CP [--alloy NAME|INDEX] [--percent TEXT]\n"
           "                              [--temp TEXT] [--co TEXT]\n"
           "Try 'kilnwise-calc setpoint --help' for more information.\n";
}

std::string TableHelpText() { return Join({"Usage: ", TableSection, "\n", Conditions, "\n", Notes}); }

std::string TableUsageHint() {
    return "Usage: kilnwise-calc table --probe FROM:TO:STEP [--temp FROM:TO:STEP]\n"
           "                           [--alloy NAME|INDEX] [--percent TEXT] [--co TEXT]\n"
           "                           [--csv | --svg FILE]\n"
           "Try 'kilnwise-calc table --help' for more information.\n";
}

} // namespace kilnwise::cli
