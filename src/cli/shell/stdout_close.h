#pragma once
// Standard output flushed and closed at the end of every command, as GNU
// tools do: output that did not reach its file is a failure.

#include <iosfwd>

namespace kilnwise::cli {

// Flushes std::cout and closes stdout. When output was lost writes
// "kilnwise-calc: write error: <reason>" to err and returns ExitFailure;
// else returns status.
int CloseStdout(int status, std::ostream& err);

} // namespace kilnwise::cli
