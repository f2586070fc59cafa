// Kilnwise: the carbon potential of a furnace atmosphere from an
// oxygen-probe reading, in one small window.

#include "app/application.h"
#include "app/floating_point_environment.h"
#include "app/window_system_start.h"
#include "app/regional_settings_watch.h"
#include "calc/number_text.h"
#include "ui/Main.h"

#include <memory>

int main(int argc, char* argv[]) {
    // Before anything computes, Qt's own start-up included.
    kilnwise::app::ResetFloatingPointEnvironment();
    const auto app = kilnwise::app::StartApplication(argc, argv);
    // The symbol comes from the user's locale variables, not from the C
    // library's global locale, so it does not matter that the application
    // object has just called setlocale(LC_ALL, "").
    kilnwise::LoadDecimalSymbol();
    kilnwise::app::WatchRegionalSettings(*app);
    return kilnwise::app::RunMainWindow([] { return std::make_unique<TfrmMain>(); });
}
