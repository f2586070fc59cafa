// Kilnwise: the carbon potential of a furnace atmosphere from an
// oxygen-probe reading, in one small window.

#include "app/application.h"
#include "calc/floating_point_environment.h"
#include "app/window_system_start.h"
#include "app/regional_settings_watch.h"
#include "ui/Main.h"

#include <memory>

int main(int argc, char* argv[]) {
    // Before anything computes, Qt's own start-up included.
    kilnwise::ResetFloatingPointEnvironment();
    const auto app = kilnwise::app::StartApplication(argc, argv);
    // The window reads the user's decimal symbol when it is made, from the
    // user's locale variables, not from the C library's global locale, so it
    // does not matter that the application object has just called
    // setlocale(LC_ALL, ""). A change of the settings reaches it here.
    kilnwise::app::WatchRegionalSettings(*app, [](kilnwise::NumberFormat format) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<TfrmMain*>(widget)) window->followNumberFormat(format);
        }
    });
    return kilnwise::app::RunMainWindow([] { return std::make_unique<TfrmMain>(); });
}
