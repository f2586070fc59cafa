/*
 * Maps the launcher's optional show command to one of three window states and shows the window
 * through the matching QWidget call.
 */
#include "app/launch_show_command.h"

#include <QWidget>

namespace kilnwise::app {

LaunchWindowState WindowStateForShowCommand(int showCommand) {
    constexpr int ShowMaximized = 3;     // SW_SHOWMAXIMIZED
    constexpr int ShowMinNoActive = 7;   // SW_SHOWMINNOACTIVE
    if (showCommand == ShowMaximized) return LaunchWindowState::Maximized;
    if (showCommand == ShowMinNoActive) return LaunchWindowState::Minimized;
    return LaunchWindowState::Normal;
}

void ShowAsLaunched(QWidget& window) {
    const std::optional<int> command = LaunchShowCommand();
    // The test of command comes before the dereference, as an empty optional must not be read;
    // without a command the window opens normal.
    switch (command ? WindowStateForShowCommand(*command) : LaunchWindowState::Normal) {
    case LaunchWindowState::Maximized:
        window.showMaximized();
        break;
    case LaunchWindowState::Minimized:
        window.showMinimized();
        break;
    case LaunchWindowState::Normal:
        window.show();
        break;
    }
}

} // namespace kilnwise::app
