// Which show commands of a launcher change the main window's first state.

#include "app/launch_show_command.h"

#include <gtest/gtest.h>

namespace kilnwise::app {
namespace {

TEST(WindowStateForShowCommand, OnlyMaximizedAndMinNoActiveChangeTheState) {
    struct Case {
        int command;
        LaunchWindowState expected;
    };
    const Case cases[] = {
        {0, LaunchWindowState::Normal},     // SW_HIDE
        {1, LaunchWindowState::Normal},     // SW_SHOWNORMAL
        {2, LaunchWindowState::Normal},     // SW_SHOWMINIMIZED
        {3, LaunchWindowState::Maximized},  // SW_SHOWMAXIMIZED
        {6, LaunchWindowState::Normal},     // SW_MINIMIZE
        {7, LaunchWindowState::Minimized},  // SW_SHOWMINNOACTIVE, as `start /min` gives
        {10, LaunchWindowState::Normal},    // SW_SHOWDEFAULT
        {-1, LaunchWindowState::Normal},
        {0x10003, LaunchWindowState::Normal},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowStateForShowCommand(c.command), c.expected) << c.command;
}

} // namespace
} // namespace kilnwise::app
