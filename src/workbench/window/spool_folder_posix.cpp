#include "workbench/window/spool_folder.h"

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace kilnwise::workbench {

// Signal 0 checks without sending; a process of another user refuses it
// with EPERM, and still runs.
bool ProcessRuns(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

} // namespace kilnwise::workbench
