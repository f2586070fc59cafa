#pragma once
// Byte-exact file access on every platform: what goes in is read unchanged,
// what is written comes out unchanged (no CR LF translation, no Ctrl-Z as an
// end of file).

#include <string>

namespace kilnwise::cli {

// Puts stdin, stdout and stderr into binary mode where the platform has a
// text mode, so that logs are read whole and output keeps its LF line ends.
void UseBinaryStandardStreams();

// Opens a file for reading in binary mode, not inherited by child processes.
// Returns the descriptor, or -1 with errno set.
int OpenInputFile(const std::string& path);

// Closes a descriptor OpenInputFile gave.
void CloseInputFile(int fd);

} // namespace kilnwise::cli
