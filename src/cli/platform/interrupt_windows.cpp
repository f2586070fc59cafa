#include "cli/platform/interrupt.h"

#include <windows.h>

namespace kilnwise::cli {

namespace {

std::atomic<bool> raised = false;

// Windows calls this on a thread of its own. Closing the console window or
// logging off ends the program whatever the answer, so those are left to
// the system.
BOOL WINAPI Raise(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    raised.store(true);
    return TRUE;
}

} // namespace

InterruptFlag::InterruptFlag() {
    raised = false;
    SetConsoleCtrlHandler(Raise, TRUE);
}

InterruptFlag::~InterruptFlag() { SetConsoleCtrlHandler(Raise, FALSE); }

const std::atomic<bool>& InterruptFlag::Raised() const { return raised; }

} // namespace kilnwise::cli
