#include "cli/platform/help_switch.h"

namespace kilnwise::cli {

bool IsHelpSwitch(std::string_view argument) {
    return argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?";
}

} // namespace kilnwise::cli
