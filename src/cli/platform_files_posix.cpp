#include "cli/platform_files.h"

#include <fcntl.h>

namespace kilnwise::cli {

// POSIX streams have no text mode.
void UseBinaryStandardStreams() {}

int OpenInputFile(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

} // namespace kilnwise::cli
