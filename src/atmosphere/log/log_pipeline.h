#pragma once
// Streams a furnace log through the calculation: reads it in blocks of
// whole records, computes the blocks on worker threads and writes their
// rows in input order. Memory stays bounded by a few blocks whatever the
// input's size; only a single record longer than a block makes a block
// grow, up to BatchOptions::recordLimit.

#include "atmosphere/files/byte_stream.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_row.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

struct LogProgress {
    std::uint64_t rows = 0;   // data rows written, failed ones included
    std::uint64_t bytes = 0;  // input bytes those rows and the header came from
    std::uint64_t failedRows = 0;  // of rows: written with an error instead of a result
    std::uint64_t markedRows = 0;  // of rows: computed, with a warning (a reading outside the model's range)
};

struct BatchOptions {
    // Unset: detected from the header line.
    std::optional<char> separator;
    ColumnChoice columns;
    unsigned workerThreads = 1;           // 0 computes on the calling thread
    std::size_t blockBytes = 512 * 1024;  // input bytes handed to a worker at once
    std::size_t recordLimit = 64 * 1024 * 1024;
    // Called on the calling thread after each block is written, with the
    // rows and input bytes done so far.
    std::function<void(const LogProgress& done)> progress;
    // Read between blocks: once true, no further block is read or written and
    // the run ends as Cancelled. Null: the run cannot be cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // Takes each row's values beside the CSV output (the workbench's
    // chart): each block's rows on the worker that computed them, while
    // the next blocks compute. Null: the rows are only written.
    RowSink* rowSink = nullptr;
};

// How a run ended.
enum class LogStatus {
    Complete,    // every row computed
    RowsFailed,  // every row written, some with an error instead of a result
    Failed,      // the input could not be read through, mapped or written
    Cancelled,   // stopped on request between two blocks
};

struct BatchOutcome {
    LogStatus status = LogStatus::Complete;
    std::uint64_t rows = 0;
    std::uint64_t failedRows = 0;
    // Rows computed with a warning: a reading outside where the probe and
    // the model hold; and the first of them, "line 5: temp: ...".
    std::uint64_t markedRows = 0;
    std::optional<std::string> firstWarning;
    char separator = ',';  // the one read and written, given or detected
    // The first failed rows in input order, as many as FailuresKept:
    // "line 17: probe: 'n/a' is not a valid floating point value".
    static constexpr std::size_t FailuresKept = 100;
    std::vector<std::string> firstFailures;
    // Lines for the user (no program name): header notices, a CO warning,
    // then the failure or the summary of failed rows.
    std::string notices;
};

// Runs the whole log. Read and write failures, a header that does not map,
// input that is not text, a quote left open at the end and a record beyond
// the limit end the run as Failed, once every row before them is written.
// Rows that fail give RowsFailed.
BatchOutcome RunBatchPipeline(ByteSource& source, ByteSink& sink, const BatchOptions& options);

} // namespace kilnwise::atmosphere
