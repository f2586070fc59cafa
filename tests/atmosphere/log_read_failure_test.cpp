// The failures that stop a log being read reach the run's outcome as typed
// failures (the step, what went wrong, the input to blame), with the words
// the run says: the failure's words are its line of the notices, byte for
// byte.

#include "support/memory_streams.h"
#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/wording/failure_text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace kilnwise::atmosphere;

// Runs the batch pipeline on logs it must give up on and checks the typed failure it returns. Each
// table entry pairs a deferred run with the step, kind, blamed input and wording expected from it.
// One loop performs the runs and compares both the failure's fields and the text built from them
// with the tail of the notices. In-memory cases go through a shared helper, while the POSIX cases
// put a real descriptor on one side of the pipeline. A second test covers the opposite: logs read
// to their end carry no failure.
struct ReadCase {
    const char* name;
    std::function<BatchOutcome()> run;
    FailureStep step;
    FailureKind what;
    // Empty where the failure names no input; otherwise a column such as temp, or the source's
    // name with its quotes.
    std::string input;
    // Holds no line end; the loop adds it when matching the notices.
    std::string words;
};

// The default limit comes from a fresh BatchOptions, so cases that pass none run under the
// pipeline's own setting. Rows written to the local sink are dropped; only the outcome is
// returned.
BatchOutcome RunText(const std::string& text, std::size_t recordLimit = BatchOptions().recordLimit) {
    kilnwise::testing::TextSource source(text, 64 * 1024);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.recordLimit = recordLimit;
    return RunBatchPipeline(source, sink, options);
}

constexpr std::size_t MiB = 1024 * 1024;

TEST(LogReadFailure, EachFailureOfTheLogIsTypedAndWordedAsTheRunSaysIt) {
    // 11 + 1048576 + 10 bytes with no line end, so the header itself is 21 bytes over a 1 MiB
    // limit.
    const std::string longHeader = "probe,temp," + std::string(MiB + 10, 'x');
    const std::string openRecord = "probe,temp\n1100,\"" + std::string(MiB + 10, 'x');
    // Two lambdas capture the strings above by reference, so those must outlive the table; nothing
    // runs until the loop calls run.
    const ReadCase cases[] = {
        {"a NUL byte in the header", [] { return RunText(std::string("probe\0,temp\n1100,900\n", 21)); },
         FailureStep::File, FailureKind::NotText, "",
         "the input is not text: a NUL byte at byte 6 (is it a spreadsheet or a program? export the log as CSV)"},
        {"an empty input", [] { return RunText(""); }, FailureStep::File, FailureKind::NoHeader, "",
         "no header row: the input is empty"},
        {"a header longer than the limit", [&] { return RunText(longHeader, MiB); }, FailureStep::File,
         FailureKind::TooLong, "", "line 1: a header longer than 1 MiB"},
        {"a record longer than the limit", [&] { return RunText(openRecord, MiB); }, FailureStep::File,
         FailureKind::TooLong, "", "line 2: a record longer than 1 MiB (is a quote left open?)"},
        {"a header that does not tell its separator", [] { return RunText("probe,temp;co\n1100,900;0.2\n"); },
         FailureStep::File, FailureKind::Unclear, "",
         "cannot tell the separator from the header: it holds 1 of ',' and of ';'; give --separator"},
        {"a quote left open at the end", [] { return RunText("probe,temp\n1100,900\n1100,\"900\n"); },
         FailureStep::File, FailureKind::Unclear, "",
         "line 3: a quote opened here is still open at the end of the input"},
        {"a header that does not map", [] { return RunText("probe,co\n1100,0.2\n"); }, FailureStep::Reading,
         FailureKind::Malformed, "temp",
         "no temperature column in the header (its columns: 'probe', 'co'): name one with --column temp=NAME, or "
         "give --temp DEGC for every row"},
#ifndef _WIN32
        // The system's words for these are POSIX's.
        {"a folder read as a log",
         [] {
             // POSIX lets a folder be opened read-only; it is the read that fails, inside the
             // pipeline.
             const int fd = ::open(std::filesystem::temp_directory_path().c_str(), O_RDONLY);
             DescriptorSource source(fd, "'folder'");
             kilnwise::testing::TextSink sink;
             const BatchOutcome outcome = RunBatchPipeline(source, sink, BatchOptions());
             ::close(fd);
             return outcome;
         },
         FailureStep::File, FailureKind::CannotRead, "'folder'", "cannot read 'folder': Is a directory"},
        {"rows written to a full disk",
         [] {
             // Opening this device succeeds and each write to it fails with ENOSPC, so no disk has
             // to be filled.
             const int fd = ::open("/dev/full", O_WRONLY);
             // A well-formed log, leaving the write as the only step to fail.
             kilnwise::testing::TextSource source("probe,temp\n1100,900\n", 64);
             DescriptorSink sink(fd);
             const BatchOutcome outcome = RunBatchPipeline(source, sink, BatchOptions());
             ::close(fd);
             return outcome;
         },
         FailureStep::File, FailureKind::CannotWrite, "", "write error: No space left on device"},
#endif
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchOutcome outcome = c.run();
        EXPECT_EQ(outcome.status, LogStatus::Failed);
        // Must be an ASSERT: the lines below dereference the failure. It also ends the test,
        // skipping later cases.
        ASSERT_TRUE(outcome.failure.has_value()) << outcome.notices;
        EXPECT_EQ(outcome.failure->step, c.step);
        EXPECT_EQ(outcome.failure->what, c.what);
        EXPECT_EQ(outcome.failure->input, c.input);
        EXPECT_EQ(FailureText(*outcome.failure), c.words);
        // Only the end is compared, as other notices may come before the failure's line.
        EXPECT_TRUE(outcome.notices.ends_with(c.words + "\n")) << outcome.notices;
    }
}

// A run that reads through has no failure, even with rows that failed.
TEST(LogReadFailure, ARunThatReadsThroughHasNone) {
    // The second log has an unreadable probe in its first row, which must fail that row alone and
    // not the run.
    for (const char* log : {"probe,temp\n1100,900\n", "probe,temp\nn/a,900\n1100,900\n"}) {
        const BatchOutcome outcome = RunText(log);
        EXPECT_NE(outcome.status, LogStatus::Failed) << log;
        EXPECT_FALSE(outcome.failure.has_value()) << log;
    }
}

} // namespace
