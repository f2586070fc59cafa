#include "cli/platform/platform_files.h"

namespace kilnwise::cli {

// POSIX streams have no text mode.
void UseBinaryStandardStreams() {}

} // namespace kilnwise::cli
