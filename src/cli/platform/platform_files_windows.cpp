#include "cli/platform/platform_files.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace kilnwise::cli {

void UseBinaryStandardStreams() {
    // In text mode the C run time would turn LF into CR LF on output and
    // stop reading input at the first Ctrl-Z byte.
    std::fflush(nullptr);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace kilnwise::cli
