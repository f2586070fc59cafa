#pragma once
// The standard streams as the operating system knows them.

namespace kilnwise::cli {

// The descriptor of standard output, for output written past the C++ streams.
int StandardOutputDescriptor();

// The descriptor of standard input.
int StandardInputDescriptor();

// Whether standard error is a terminal, where a progress line makes sense.
bool StandardErrorIsTerminal();

} // namespace kilnwise::cli
