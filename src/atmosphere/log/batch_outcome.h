#pragma once
// How a run of a log ended: the outcome of RunBatchPipeline, declared apart
// so that the row reader below the pipeline can keep its failures.

#include "atmosphere/outcome.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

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
    // The data row of each of them, counting from 1, as a chart of the log
    // numbers its rows (a line of the file may hold several of a quoted
    // field's lines, and the header is no row).
    std::vector<std::uint64_t> firstFailureRows;
    // Lines for the user (no program name): header notices, a CO warning,
    // then the failure or the summary of failed rows.
    std::string notices;
    // What failed the run, typed, where the engine names it (the log is no
    // text, has no header, does not map, a record too long, a file that
    // cannot be read or written or that changed while read): its words are
    // the failure's line of notices. Unset for a run that did not fail, and
    // for a failure of a byte stream the engine did not make.
    std::optional<Failure> failure;
};

} // namespace kilnwise::atmosphere
