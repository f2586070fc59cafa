#pragma once
// A command-line program started by a double-click.

namespace kilnwise::cli {

// When the program is the only process on its console, which is what
// Windows gives a console program started from Explorer (a command prompt
// shares its console with the program), says that this is a command-line
// program and waits for Enter: otherwise the window would flash and close
// before anything could be read. Returns whether it did; the caller then
// ends. Standard input and output must both be that console, so that a
// program started with its streams redirected never waits. On POSIX a
// program started without a terminal has no window to explain itself in:
// returns false.
bool ExplainWhenStartedAlone();

} // namespace kilnwise::cli
