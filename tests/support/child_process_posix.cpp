/*
 * Starts children with posix_spawn, and either waits for them at once or leaves them running under
 * an object that can signal, poll and finally kill them. Both ways share the same spawning and
 * exit code rules. A stored exit code marks a child as already reaped, after which its pid is not
 * used again.
 */
#include "child_process.h"
#include "running_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kilnwise::testing {

namespace {

// Starts the child with its streams tied as asked; -1 when it cannot be run.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const ChildStreams& streams) {
    // posix_spawn wants pointers to mutable characters, hence the copies. They must outlive the
    // call and not be resized once the pointers are taken.
    std::vector<std::string> argvStrings = argv;
    std::vector<char*> argvPointers;
    for (std::string& a : argvStrings) argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    std::vector<std::string> envStrings = environment;
    std::vector<char*> envPointers;
    for (std::string& e : envStrings) envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!streams.in.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.in.c_str(), O_RDONLY, 0);
    switch (streams.outTarget) {
    case ChildStdout::File:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        break;
    case ChildStdout::Full:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case ChildStdout::Closed:
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        break;
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // No PATH search is made, so argv[0] must be a path to the program. Failure comes back as a
    // non-zero result.
    const int spawned = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                                    environment.empty() ? environ : envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The exit code, or -1 for a child that did not exit normally.
int ExitCodeOf(int wstatus) { return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1; }

} // namespace

int RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const ChildStreams& streams) {
    const pid_t pid = Spawn(argv, environment, streams);
    if (pid < 0) return -1;
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) != pid) return -1;
    return ExitCodeOf(wstatus);
}

RunningChild::RunningChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const ChildStreams& streams)
    : pid_(Spawn(argv, environment, streams)) {}

RunningChild::~RunningChild() {
    // The kill is followed by a blocking wait so that no zombie stays behind. A reaped child is
    // skipped, since the system may have given its pid to another process.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void RunningChild::Signal(int signal) {
    if (pid_ > 0 && !exitCode_) kill(pid_, signal);
}

std::optional<int> RunningChild::Ended() {
    // A child that never started counts as ended, so a polling loop stops.
    if (pid_ <= 0) return -1;
    if (exitCode_) return exitCode_;
    int wstatus = 0;
    const pid_t ended = waitpid(pid_, &wstatus, WNOHANG);
    if (ended == 0) return std::nullopt;
    // Stored because a child can be reaped only once; later calls return this value. A failed wait
    // is kept as -1 too.
    exitCode_ = ended == pid_ ? ExitCodeOf(wstatus) : -1;
    return exitCode_;
}

} // namespace kilnwise::testing
