#include "app/launch_show_command.h"

namespace kilnwise::app {

// Launchers on Linux desktops pass no show command.
std::optional<int> LaunchShowCommand() { return std::nullopt; }

} // namespace kilnwise::app
