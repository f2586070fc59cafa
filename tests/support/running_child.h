#pragma once
// POSIX only: a child process left running while the test works beside it
// (appends to a file it follows, say) and then stops it with a signal, as a
// user's Ctrl+C or a service manager would.

#include "support/child_process.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kilnwise::testing {

class RunningChild {
public:
    // Starts argv as RunChild does, with its streams tied to files.
    RunningChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const ChildStreams& streams);
    // A child still running is killed, so that no test leaves one behind.
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal);
    // nullopt while it runs; then its exit code, or -1 when it did not
    // exit normally (a signal ended it) or could not be started.
    std::optional<int> Ended();

private:
    pid_t pid_;
    std::optional<int> exitCode_;
};

} // namespace kilnwise::testing
