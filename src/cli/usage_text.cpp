#include "cli/usage_text.h"

namespace kilnwise::cli {

std::string HelpText() {
    return "Usage: kilnwise-calc [OPTION]...\n"
           "Print the carbon potential of a furnace atmosphere from an oxygen-probe reading,\n"
           "exactly as the Kilnwise window shows it.\n"
           "\n"
           "  --alloy NAME|INDEX  alloying element: (None), Silicon, Manganese, Chromium,\n"
           "                      Nickel, Molybdenum, Aluminium, Copper or Vanadium\n"
           "                      (letter case ignored), or its index 0 to 8   [(None)]\n"
           "  --percent TEXT      alloy content in percent                      [0.15]\n"
           "  --probe TEXT        probe voltage in mV                           [1049]\n"
           "  --temp TEXT         furnace temperature in degrees Celsius        [800]\n"
           "  --co TEXT           CO partial pressure                           [.315]\n"
           "  --format text|hex   text: 15 significant digits, as the window shows;\n"
           "                      hex: the exact extended value, as C's %La    [text]\n"
           "  -h, --help          show this help and exit\n"
           "      --version       show the version and exit\n"
           "\n"
           "Values may follow the flag as '--probe 1049' or '--probe=1049'; negative\n"
           "values need no quoting ('--probe -50000'). Numbers are read and written with\n"
           "the decimal symbol of the user's locale; defaults are the window's start-up\n"
           "texts, as typed.\n"
           "\n"
           "Exit status: 0 result printed, 1 an input did not convert or the arithmetic\n"
           "failed (division by zero, invalid operation, overflow), 2 usage error.\n";
}

std::string UsageHint() {
    return "Usage: kilnwise-calc [--alloy NAME|INDEX] [--percent TEXT] [--probe TEXT] [--temp TEXT]\n"
           "                     [--co TEXT] [--format text|hex]\n"
           "Try 'kilnwise-calc --help' for more information.\n";
}

std::string VersionText() { return std::string("kilnwise-calc ") + KILNWISE_VERSION + "\n"; }

} // namespace kilnwise::cli
