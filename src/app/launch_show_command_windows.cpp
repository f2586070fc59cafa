/*
 * Reads the show command from the process's start-up information.
 */
#include "app/launch_show_command.h"

#include <windows.h>

namespace kilnwise::app {

std::optional<int> LaunchShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // Windows gives wShowWindow a meaning only when this flag is set.
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) return std::nullopt;
    return static_cast<int>(startup.wShowWindow);
}

} // namespace kilnwise::app
