#include "atmosphere/files/input_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace kilnwise::atmosphere {

int OpenInputFile(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

bool CloseInputFile(int fd) { return ::close(fd) == 0; }

} // namespace kilnwise::atmosphere
