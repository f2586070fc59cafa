#include "cli/platform/terminal.h"

#include <unistd.h>

namespace kilnwise::cli {

int StandardOutputDescriptor() { return STDOUT_FILENO; }

int StandardInputDescriptor() { return STDIN_FILENO; }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

} // namespace kilnwise::cli
