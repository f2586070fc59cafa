#pragma once
// The show command whoever launched the program passed along (on Windows,
// `start /min` and shortcuts set to "Minimised" or "Maximised" give one).

#include <optional>

class QWidget;

namespace kilnwise::app {

enum class LaunchWindowState { Normal, Maximized, Minimized };

// SW_SHOWMAXIMIZED (3) asks for a maximised window, SW_SHOWMINNOACTIVE (7)
// for a minimised one; every other command leaves the window normal.
LaunchWindowState WindowStateForShowCommand(int showCommand);

// The launcher's show command, when it gave one.
std::optional<int> LaunchShowCommand();

// Shows the main window in the state the launcher asked for.
void ShowAsLaunched(QWidget& window);

} // namespace kilnwise::app
