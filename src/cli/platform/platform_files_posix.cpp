#include "cli/platform/platform_files.h"

#include <fcntl.h>
#include <unistd.h>

namespace kilnwise::cli {

// POSIX streams have no text mode.
void UseBinaryStandardStreams() {}

int OpenInputFile(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

void CloseInputFile(int fd) { ::close(fd); }

} // namespace kilnwise::cli
