#pragma once
// Runs a program as a child process with its standard streams tied to files,
// so that no pipe can fill up, and waits for it.

#include <filesystem>
#include <string>
#include <vector>

namespace kilnwise::testing {

struct ChildStreams {
    std::filesystem::path in; // empty: the child inherits the test's stdin
    std::filesystem::path out;
    std::filesystem::path err;
};

// Runs argv[0] with argv[1..], each UTF-8. `environment` holds NAME=value entries: on
// POSIX they are the child's whole environment (the test's own when empty);
// on Windows they are added to a copy of the test's environment, since a
// Windows process needs the system's variables to start at all.
// Returns the exit code, or -1 when the program could not be run or did not
// exit normally.
int RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const ChildStreams& streams);

} // namespace kilnwise::testing
