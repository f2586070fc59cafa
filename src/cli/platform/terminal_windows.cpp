#include "cli/platform/terminal.h"

#include <io.h>

#include <cstdio>

namespace kilnwise::cli {

int StandardOutputDescriptor() { return _fileno(stdout); }

int StandardInputDescriptor() { return _fileno(stdin); }

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

} // namespace kilnwise::cli
