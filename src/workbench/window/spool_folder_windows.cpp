#include "workbench/window/spool_folder.h"

#include <windows.h>

namespace kilnwise::workbench {

// A process that has ended can still be opened while a handle to it is
// held: its exit code tells.
bool ProcessRuns(qint64 pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) != 0 && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace kilnwise::workbench
