#pragma once
// A log opened for one reading through: byte for byte, in binary mode, not
// inherited by child processes, and worded alike wherever it fails.

#include <string>

namespace kilnwise::atmosphere {

// Opens the file at path (UTF-8) for reading. Returns the descriptor, or -1
// with errno set (EISDIR for a folder, on Windows too).
int OpenInputFile(const std::string& path);

// Closes a descriptor OpenInputFile gave; false with errno set when the
// close reports an error.
bool CloseInputFile(int fd);

} // namespace kilnwise::atmosphere
