// kilnwise-calc batch --follow as a user runs it beside a data logger: the
// program keeps reading the log as rows are appended, says so when the log
// is truncated or rewritten and starts its output over, and ends cleanly on
// SIGTERM or SIGINT with every whole row written; and batch, following or
// not, refuses to write its rows onto the log it reads, as a shell's
// redirection would have it, and fails a log cut short while it reads it.
// POSIX only: the stops are signals, the redirections a shell's, the
// output held back a pipe's.

#include "support/child_process.h"
#include "support/running_child.h"
#include "support/scratch_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kilnwise::testing {
namespace {

namespace fs = std::filesystem;

class BatchFollowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.empty()); }

    fs::path Write(const std::string& name, const std::string& text) const { return scratch_.Write(name, text); }

    // What kilnwise-calc batch writes for a file that holds text.
    ChildOutcome Batch(const std::string& text) const {
        const fs::path file = Write("batch-input.csv", text);
        const fs::path runFolder = folder_ / "batch-run";
        fs::create_directories(runFolder);
        return RunChildCapturing({KILNWISE_CALC_PATH, "batch", file.string()}, {"LC_ALL=C"}, runFolder);
    }

    RunningChild Follow(const fs::path& log) const {
        return RunningChild({KILNWISE_CALC_PATH, "batch", "--follow", log.string()}, {"LC_ALL=C"},
                            ChildStreams{{}, folder_ / "stdout", folder_ / "stderr"});
    }
    std::string Out() const { return ReadWholeFile(folder_ / "stdout"); }
    std::string Err() const { return ReadWholeFile(folder_ / "stderr"); }

    const ScratchFolder scratch_{"kilnwise-batch-follow-test"};
    const fs::path& folder_ = scratch_.Path();
};

const std::string Header = "time,probe,temp\n";
const std::string Row1 = "1,1100,900\n";
const std::string Row2 = "2,1049,800\n";
const std::string FailingRow = "3,10x9,800\n";

// Rows appended come out; a stop by either signal ends the run with the
// output whole up to the last complete row (a row half written is left
// out), the same notices a batch run of those rows gives, and its exit
// status: 0 every row computed, 3 some failed.
TEST_F(BatchFollowTest, AppendedRowsComeOutAndASignalEndsItCleanly) {
    struct Stop {
        const char* name;
        int signal;
        std::string appended;
        int status;
    };
    for (const Stop& stop : {Stop{"SIGTERM, every row computed", SIGTERM, Row2, 0},
                             Stop{"SIGINT, a row failed", SIGINT, Row2 + FailingRow, 3}}) {
        SCOPED_TRACE(stop.name);
        const fs::path log = Write("furnace.csv", Header + Row1);
        RunningChild follow = Follow(log);
        ASSERT_TRUE(follow.Started());
        const ChildOutcome first = Batch(Header + Row1);
        ASSERT_TRUE(WaitUntil([&] { return Out() == first.out; }));
        AppendToFile(log, stop.appended + "4,11");
        const ChildOutcome whole = Batch(Header + Row1 + stop.appended);
        EXPECT_TRUE(WaitUntil([&] { return Out() == whole.out; }));
        follow.Signal(stop.signal);
        std::optional<int> status;
        EXPECT_TRUE(WaitUntil([&] { return (status = follow.Ended()).has_value(); }));
        EXPECT_EQ(status, stop.status);
        EXPECT_EQ(Out(), whole.out);
        EXPECT_EQ(Err(), whole.err);
    }
}

// Truncated and written anew, the log is said on standard error to have
// been, and the output starts over with its header.
TEST_F(BatchFollowTest, ATruncatedLogIsSaidAndItsOutputStartsOver) {
    const fs::path log = Write("furnace.csv", Header + Row1 + Row2);
    RunningChild follow = Follow(log);
    ASSERT_TRUE(follow.Started());
    const ChildOutcome before = Batch(Header + Row1 + Row2);
    ASSERT_TRUE(WaitUntil([&] { return Out() == before.out; }));
    std::ofstream(log, std::ios::binary | std::ios::trunc) << Header + Row1;
    const ChildOutcome after = Batch(Header + Row1);
    EXPECT_TRUE(WaitUntil([&] { return Out() == before.out + after.out; }));
    follow.Signal(SIGTERM);
    std::optional<int> status;
    EXPECT_TRUE(WaitUntil([&] { return (status = follow.Ended()).has_value(); }));
    EXPECT_EQ(status, 0);
    EXPECT_NE(Err().find("kilnwise-calc: '" + log.string() + "' was truncated; reading it again from its start\n"),
              std::string::npos)
        << Err();
}

// Written over from its start by a logger that restarts, with a new header
// and other rows, to more than was read (in one write, so that no look
// falls between an emptying and the rewrite: that is a truncation, said as
// such): said on standard error to have been rewritten, and the new log is
// read from its own header, none of its rows skipped or mangled.
TEST_F(BatchFollowTest, ALogRewrittenInPlaceIsSaidAndReadFromItsNewHeader) {
    const fs::path log = Write("furnace.csv", Header + Row1 + Row2);
    RunningChild follow = Follow(log);
    ASSERT_TRUE(follow.Started());
    const ChildOutcome before = Batch(Header + Row1 + Row2);
    ASSERT_TRUE(WaitUntil([&] { return Out() == before.out; }));
    const std::string next = "stamp,probe (mV),temp (degC)\n100,1049,850\n200,1100,910\n300,1049,800\n";
    std::fstream(log, std::ios::binary | std::ios::in | std::ios::out).write(next.data(),
                                                                              static_cast<std::streamsize>(next.size()));
    const ChildOutcome after = Batch(next);
    EXPECT_TRUE(WaitUntil([&] { return Out() == before.out + after.out; })) << Out();
    follow.Signal(SIGTERM);
    std::optional<int> status;
    EXPECT_TRUE(WaitUntil([&] { return (status = follow.Ended()).has_value(); }));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Out(), before.out + after.out);
    EXPECT_NE(Err().find("kilnwise-calc: '" + log.string() + "' was rewritten; reading it again from its start\n"),
              std::string::npos)
        << Err();
}

// Replaced in one rename, as a POSIX logger rotates (the file being read
// stays open under no name), the new log is said to be another file and
// read from its start.
TEST_F(BatchFollowTest, ALogReplacedInOneRenameIsReadAnew) {
    const fs::path log = Write("furnace.csv", Header + Row1 + Row2);
    RunningChild follow = Follow(log);
    ASSERT_TRUE(follow.Started());
    const ChildOutcome before = Batch(Header + Row1 + Row2);
    ASSERT_TRUE(WaitUntil([&] { return Out() == before.out; }));
    fs::rename(Write("next.csv", Header + Row2 + Row1), log);
    const ChildOutcome after = Batch(Header + Row2 + Row1);
    EXPECT_TRUE(WaitUntil([&] { return Out() == before.out + after.out; }));
    follow.Signal(SIGTERM);
    std::optional<int> status;
    EXPECT_TRUE(WaitUntil([&] { return (status = follow.Ended()).has_value(); }));
    EXPECT_EQ(status, 0);
    EXPECT_NE(Err().find("kilnwise-calc: '" + log.string() +
                         "' was replaced by another file; reading it again from its start\n"),
              std::string::npos)
        << Err();
}

// A log truncated while batch reads it (not followed) fails the run with
// exit status 1 and says so, rather than end as done with the rows read. The
// output goes to a pipe the test leaves unread until the log is cut: batch
// reads ahead no more than two blocks of 512 KiB per processor and a few
// more before it waits for its output to be taken, so a log many blocks
// longer is cut with most of it still to read, however fast the machine.
TEST_F(BatchFollowTest, ALogTruncatedWhileBatchReadsItFailsTheRun) {
    const std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t size = (2 * processors + 8) * 512 * 1024;
    std::string text = Header;
    for (int row = 1; text.size() < size; ++row) text += std::to_string(row) + ",1100,900\n";
    const fs::path log = Write("long.csv", text);
    const fs::path pipe = folder_ / "rows";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Open before the child, so that its open for writing does not wait.
    const int rows = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(rows, 0);
    RunningChild batch({KILNWISE_CALC_PATH, "batch", log.string()}, {"LC_ALL=C"},
                       ChildStreams{{}, pipe, folder_ / "stderr"});
    ASSERT_TRUE(batch.Started());
    std::string out;
    char buffer[65536];
    auto take = [&] {
        const ssize_t got = read(rows, buffer, sizeof buffer);
        if (got > 0) out.append(buffer, static_cast<std::size_t>(got));
        return got;
    };
    ASSERT_TRUE(WaitUntil([&] { return take() > 0; }));
    fs::resize_file(log, 0);
    ASSERT_EQ(fcntl(rows, F_SETFL, 0), 0);
    while (take() > 0) {
    }
    close(rows);
    std::optional<int> status;
    EXPECT_TRUE(WaitUntil([&] { return (status = batch.Ended()).has_value(); }));
    EXPECT_EQ(status, 1);
    const std::string said = "kilnwise-calc: '" + log.string() + "' was truncated while it was read (from ";
    EXPECT_NE(Err().find(said), std::string::npos) << Err();
    EXPECT_TRUE(Err().ends_with(" to 0 bytes): the output is not the whole log\n")) << Err();
    // The rows read before the cut are written whole, and they are not all.
    const ChildOutcome whole = Batch(text);
    EXPECT_TRUE(whole.out.starts_with(out));
    EXPECT_LT(out.size(), whole.out.size() / 2);
    EXPECT_TRUE(out.ends_with("\n"));
}

// batch's rows written onto the log it reads: appended (">>", the manual's
// own example with one character more) they would be read back in until
// the disk is full; written over (">"), the shell has emptied the log. Each
// is refused with exit status 2 in one line, before a byte is written: the
// log stays as it was (or as the shell left it).
TEST_F(BatchFollowTest, RowsWrittenOntoTheLogReadAreRefused) {
    struct Redirection {
        const char* command;
        const char* left;  // the log afterwards
        const char* message;
    };
    const std::string log = Header + Row1 + Row2;
    const std::string named = "kilnwise-calc: standard output is the input file 'log.csv': the rows written would "
                              "be read back in; write them to another file\n";
    const std::string unnamed = "kilnwise-calc: standard output and standard input are the same file: the rows "
                                "written would be read back in; write them to another file\n";
    for (const Redirection& r : {Redirection{"batch log.csv >> log.csv", log.c_str(), named.c_str()},
                                 Redirection{"batch --follow log.csv >> log.csv", log.c_str(), named.c_str()},
                                 Redirection{"batch log.csv > log.csv", "", named.c_str()},
                                 Redirection{"batch --follow log.csv > log.csv", "", named.c_str()},
                                 Redirection{"batch - < log.csv >> log.csv", log.c_str(), unnamed.c_str()}}) {
        SCOPED_TRACE(r.command);
        const fs::path runFolder = folder_ / "redirected";
        fs::create_directories(runFolder);
        scratch_.Write("redirected/log.csv", log);
        // Were it not refused, a run would feed on its own rows, or with
        // --follow wait on an emptied log, never to end: the limit on the
        // size of a file ends it at 1 MiB rather than at a full disk, and
        // timeout ends it in any case.
        const ChildOutcome run = RunChildCapturing(
            {"/bin/sh", "-c", std::string("ulimit -f 2048 && cd '") + runFolder.string() + "' && exec timeout 30 '" +
                                  KILNWISE_CALC_PATH + "' " + r.command},
            {"LC_ALL=C"}, folder_);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, r.message);
        const std::string left = ReadWholeFile(runFolder / "log.csv");
        EXPECT_TRUE(left == r.left) << "the log holds " << left.size() << " bytes";
    }
}

} // namespace
} // namespace kilnwise::testing
