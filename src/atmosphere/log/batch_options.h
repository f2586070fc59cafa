#pragma once
// What a run of a log is asked to do, and the progress it reports: the
// options of RunBatchPipeline, declared apart so that the block reader and
// the worker pool below the pipeline can take them.

#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_row.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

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
    // Set by a window: the outcome's messages (the failures kept, the first
    // warning, the summaries among the notices) name each reading and its
    // bounds in the unit the log gives it in and write their figures with
    // this decimal symbol ("temp: 2100 °F lies outside 1292 to 2012 °F
    // ..."). The output's own error and warning fields stay as batch
    // writes them. Unset: the messages are the output's.
    std::optional<NumberFormat> windowWords;
};

} // namespace kilnwise::atmosphere
