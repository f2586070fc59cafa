// A log that changes under the program reading it. Followed, a log
// truncated and written anew to at least the length read, whose size alone
// says nothing, is told from one that only grew; processed once through, a
// log cut short or rewritten before its end fails the run rather than end as
// done. On real files, changed between two reads by the test itself, so
// that nothing depends on timing.

#include "support/memory_streams.h"
#include "support/scratch_folder.h"

#include "atmosphere/files/checked_file_source.h"
#include "atmosphere/files/followed_file.h"
#include "atmosphere/files/input_file.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/wording/failure_text.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;
namespace fs = std::filesystem;

// Writes text as the whole file, as a logger that restarts does: emptied,
// then written from its start.
void Rewrite(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Everything the file gives now.
std::string ReadAll(FollowedFile& file) {
    std::string text;
    char buffer[1000];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) text.append(buffer, got);
    return text;
}

// A log of n rows, its rows told apart by their first field.
std::string Log(const std::string& header, int rows, int first = 1) {
    std::string text = header;
    for (int i = first; i < first + rows; ++i) text += std::to_string(i) + ",1100,900\n";
    return text;
}

const std::string Header = "time,probe,temp\n";

class FileChangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }
    fs::path Write(const std::string& name, const std::string& text) const { return scratch_.Write(name, text); }

    const ScratchFolder scratch_{"kilnwise-file-change-test"};
};

struct Change {
    const char* name;
    std::string before;  // what was read
    std::function<void(const fs::path&)> change;
    FileChange found;
};

// The changes a followed log meets between two looks, each told from the
// others: rows appended are none; a log shorter than what was read was
// truncated; one as long or longer that no longer holds what was read, at
// its start or just before where reading goes on, was rewritten.
std::vector<Change> FollowedChanges() {
    const std::string log = Log(Header, 3);
    const std::string longLog = Log(Header, 1000);
    return {
        {"rows appended", log, [](const fs::path& p) { AppendToFile(p, "4,1049,800\n"); }, FileChange::None},
        {"nothing written", log, [](const fs::path&) {}, FileChange::None},
        {"truncated to fewer rows", log, [](const fs::path& p) { Rewrite(p, Log(Header, 1)); }, FileChange::Truncated},
        {"emptied", log, [](const fs::path& p) { Rewrite(p, ""); }, FileChange::Truncated},
        {"rewritten longer, with a new header and other rows", log,
         [](const fs::path& p) { Rewrite(p, Log("stamp,probe (mV),temp (degC),co\n", 10, 100)); }, FileChange::Rewritten},
        {"rewritten as long, the same header and other rows", log,
         [](const fs::path& p) { Rewrite(p, Log(Header, 3, 4)); }, FileChange::Rewritten},
        // Far beyond the first bytes kept: only the bytes just before where
        // reading goes on tell it.
        {"rewritten longer, the same start and other last rows", longLog,
         [](const fs::path& p) { Rewrite(p, Log(Header, 999) + "9999,1049,800\n" + Log("", 50, 2000)); },
         FileChange::Rewritten},
    };
}

TEST_F(FileChangeTest, AFollowedLogRewrittenInPlaceIsToldFromOneThatGrew) {
    for (const Change& c : FollowedChanges()) {
        SCOPED_TRACE(c.name);
        const fs::path path = Write("followed.csv", c.before);
        FollowedFile file(path.string());
        ASSERT_EQ(ReadAll(file), c.before);
        ASSERT_EQ(file.Changed(), FileChange::None);
        c.change(path);
        EXPECT_EQ(file.Changed(), c.found);
    }
}

// A read that comes before the look, as when the log is rewritten while
// rows are still being read, finds the change itself: it gives none of the
// new log's bytes read from the old one's offset, the look then says it, and
// reopened, the file is read from its new start.
TEST_F(FileChangeTest, AReadThatFindsTheLogRewrittenGivesNothingOfIt) {
    const fs::path path = Write("followed.csv", Log(Header, 3));
    FollowedFile file(path.string());
    ASSERT_EQ(ReadAll(file), Log(Header, 3));
    const std::string next = Log("stamp,probe,temp\n", 20, 50);
    Rewrite(path, next);
    char buffer[1000];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0U);
    EXPECT_EQ(file.Changed(), FileChange::Rewritten);
    file.Reopen();
    EXPECT_EQ(ReadAll(file), next);
    EXPECT_EQ(file.Changed(), FileChange::None);
}

// In front of the file's source: once the run has read a first block's
// worth (its first reads are of a few bytes, to tell the encoding),
// changes the file as the test says.
class ChangingSource : public ByteSource {
public:
    static constexpr std::size_t ChangeAfter = 64 * 1024;

    ChangingSource(ByteSource& next, std::function<void()> change) : next_(next), change_(std::move(change)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t got = next_.Read(buffer, size);
        read_ += got;
        if (change_ && read_ >= ChangeAfter) std::exchange(change_, nullptr)();
        return got;
    }

private:
    ByteSource& next_;
    std::function<void()> change_;
    std::size_t read_ = 0;
};

struct ProcessedRun {
    BatchOutcome outcome;
    std::string output;
};

// The log processed through the checked source, in blocks of 256 bytes so
// that the change comes with most of the log still to read.
ProcessedRun Process(const fs::path& path, std::function<void()> change, unsigned workers) {
    BatchOptions options;
    options.blockBytes = 256;
    options.workerThreads = workers;
    const int fd = OpenInputFile(path.string());
    EXPECT_GE(fd, 0);
    CheckedFileSource file(fd, "'" + path.string() + "'");
    ChangingSource changing(file, std::move(change));
    TextSink sink;
    BatchOutcome outcome = RunBatchPipeline(changing, sink, options);
    CloseInputFile(fd);
    return {std::move(outcome), sink.text};
}

// What a batch run of the whole text gives.
ProcessedRun Batch(const std::string& text, unsigned workers) {
    BatchOptions options;
    options.workerThreads = workers;
    TextSource source(text, text.size() + 1);
    TextSink sink;
    BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    return {std::move(outcome), sink.text};
}

// Processed once through, a log cut short (below what was read, or only
// below its end) or emptied and written anew fails the run in words that
// say so, after the rows read before it; rows appended meanwhile are no
// change, and a log left alone gives what a batch of its text gives. The
// log is many times what is read before the change, which so comes with
// most of it still to read.
TEST_F(FileChangeTest, ALogChangedWhileItIsProcessedFailsTheRun) {
    const std::string log = Log(Header, 20000);
    const std::string size = GroupedCount(log.size());
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::string failure;  // the last notice after the file's name; empty: the run is a batch's
    };
    const std::vector<Case> cases = {
        {"cut to its first bytes", [](const fs::path& p) { fs::resize_file(p, 10); },
         " was truncated while it was read (from " + size + " to 10 bytes): the output is not the whole log"},
        {"cut in half, beyond what was read", [&](const fs::path& p) { fs::resize_file(p, log.size() / 2); },
         " was truncated while it was read (from " + size + " to " + GroupedCount(log.size() / 2) +
             " bytes): the output is not the whole log"},
        {"emptied and written anew, longer", [](const fs::path& p) { Rewrite(p, Log(Header, 30000, 50000)); },
         " was rewritten while it was read: the output is not of one log"},
        {"rows appended", [](const fs::path& p) { AppendToFile(p, "99999,1049,800\n"); }, ""},
        {"left alone", [](const fs::path&) {}, ""},
    };
    for (const unsigned workers : {0U, 3U}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(workers) + " workers");
            const fs::path path = Write("processed.csv", log);
            const ProcessedRun run = Process(path, [&] { c.change(path); }, workers);
            if (!c.failure.empty()) {
                EXPECT_EQ(run.outcome.status, LogStatus::Failed);
                EXPECT_TRUE(run.outcome.notices.ends_with("'" + path.string() + "'" + c.failure + "\n"))
                    << run.outcome.notices;
                // The failure is the file's, typed, in the same words.
                ASSERT_TRUE(run.outcome.failure.has_value());
                EXPECT_EQ(run.outcome.failure->step, FailureStep::File);
                EXPECT_EQ(run.outcome.failure->what, FailureKind::Changed);
                EXPECT_EQ(run.outcome.failure->input, "'" + path.string() + "'");
                EXPECT_EQ(FailureText(*run.outcome.failure), "'" + path.string() + "'" + c.failure);
                EXPECT_LT(run.outcome.rows, 20000U);
                // What was written is the start of the log's own output.
                EXPECT_TRUE(Batch(log, workers).output.starts_with(run.output));
            } else {
                const ProcessedRun batch = Batch(ReadWholeFile(path), workers);
                EXPECT_EQ(run.outcome.status, LogStatus::Complete) << run.outcome.notices;
                EXPECT_EQ(run.outcome.notices, batch.outcome.notices);
                EXPECT_EQ(run.output, batch.output);
            }
        }
    }
}

} // namespace
} // namespace kilnwise::testing
