#include "atmosphere/log/log_follow.h"

#include "atmosphere/files/followed_file.h"
#include "atmosphere/log/growing_input.h"
#include "atmosphere/wording/file_change_text.h"

#include <optional>
#include <stdexcept>
#include <thread>

namespace kilnwise::atmosphere {

namespace {

// Waits for the file to grow, looking again every FollowPollInterval, and
// ends the reading when the cancel flag is set or the file changed.
class FileWatch : public GrowingInput {
public:
    FileWatch(FollowedFile& file, const BatchOptions& options, const FollowEvents& events)
        : file_(file), options_(options), events_(events) {}

    bool WaitForMore() override {
        if (Stopped()) return false;
        std::this_thread::sleep_for(FollowPollInterval);
        if (Stopped()) return false;
        change_ = file_.Changed();
        return change_ == FileChange::None;
    }

    void HeaderWritten(std::string_view notices) override {
        if (events_.headerWritten) events_.headerWritten(notices);
    }

    FileChange Change() const { return change_; }

private:
    bool Stopped() const { return options_.cancel != nullptr && options_.cancel->load(std::memory_order_relaxed); }

    FollowedFile& file_;
    const BatchOptions& options_;
    const FollowEvents& events_;
    FileChange change_ = FileChange::None;
};

LogRestartReason ReasonOf(FileChange change) {
    switch (change) {
    case FileChange::Rewritten: return LogRestartReason::Rewritten;
    case FileChange::Replaced: return LogRestartReason::Replaced;
    case FileChange::Truncated:
    case FileChange::None: break;
    }
    return LogRestartReason::Truncated;
}

BatchOutcome FailedWith(const std::string& message) {
    BatchOutcome outcome;
    outcome.status = LogStatus::Failed;
    outcome.notices = message + "\n";
    return outcome;
}

} // namespace

BatchOutcome FollowLog(const std::string& path, ByteSink& sink, const BatchOptions& options,
                       const FollowEvents& events) {
    std::optional<FollowedFile> file;
    try {
        file.emplace(path);
    } catch (const std::runtime_error& failure) {
        return FailedWith(failure.what());
    }
    while (true) {
        FileWatch watch(*file, options, events);
        BatchOutcome outcome = RunGrowingPipeline(*file, sink, options, watch);
        if (outcome.status == LogStatus::Failed || watch.Change() == FileChange::None) return outcome;
        if (events.restarted) {
            events.restarted(
                LogRestart{ReasonOf(watch.Change()), FollowRestartText(path, watch.Change()), std::move(outcome)});
        }
        try {
            file->Reopen();
        } catch (const std::runtime_error& failure) {
            return FailedWith(failure.what());
        }
    }
}

} // namespace kilnwise::atmosphere
