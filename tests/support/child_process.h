#pragma once
// Runs a program as a child process with its standard streams tied to files,
// so that no pipe can fill up, and waits for it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::testing {

// Where the child's standard output goes: a file, a device that is always
// full, or nowhere (closed), so that a test sees how a failed write ends.
enum class ChildStdout { File, Full, Closed };

struct ChildStreams {
    std::filesystem::path in; // empty: the child inherits the test's stdin
    std::filesystem::path out; // with ChildStdout::File
    std::filesystem::path err;
    ChildStdout outTarget = ChildStdout::File;
};

// Runs argv[0] with argv[1..], each UTF-8. `environment` holds NAME=value entries: on
// POSIX they are the child's whole environment (the test's own when empty);
// on Windows they are added to a copy of the test's environment, since a
// Windows process needs the system's variables to start at all.
// Returns the exit code, or -1 when the program could not be run or did not
// exit normally. Windows has no full device: the child is not run with
// ChildStdout::Full there, and -1 is returned.
int RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const ChildStreams& streams);

struct ChildOutcome {
    int status = -1; // as RunChild returns it
    std::string out;
    std::string err;
};

// RunChild with the streams in files of `folder` (stdin holding stdinText,
// or inherited when there is none), and what the child wrote read back.
ChildOutcome RunChildCapturing(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                               const std::filesystem::path& folder,
                               const std::optional<std::string>& stdinText = std::nullopt,
                               ChildStdout outTarget = ChildStdout::File);

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace kilnwise::testing
