#include "atmosphere/log/log_pipeline.h"

#include "atmosphere/log/decimal_mark.h"

#include "atmosphere/log/growing_input.h"

#include "calc/number_text.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_rows.h"
#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/log_header.h"
#include "atmosphere/log/time_column.h"
#include "atmosphere/conditions.h"
#include "atmosphere/failure_thrown.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/csv/find_line_end.h"
#include "atmosphere/wording/results/cross_check_text.h"
#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/wording/reading_range_text.h"
#include "atmosphere/log/worker_pool.h"
#include "atmosphere/log/csv/utf16_source.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

// The failure an exception that ended the run carries, when the engine
// made it (failure_thrown.h); nothing for a byte stream's own.
std::optional<Failure> TypedFailure(const std::runtime_error& failure) {
    if (const auto* typed = dynamic_cast<const FailureThrown*>(&failure)) return typed->Fault();
    return std::nullopt;
}

// Reads the header from the first block, writes the output header and
// leaves job.rows on the records after it.
// The log's own header names go to names.
BatchColumns WriteHeader(Job& first, char separator, const ColumnChoice& choice, std::string& headerOutput,
                         std::vector<std::string>& names) {
    const LogHeader header = ReadLogHeader(first.input, separator);
    headerOutput.append(header.byteOrderMark);
    headerOutput.append(header.separatorLine);
    ColumnFailure failure;
    std::optional<BatchColumns> columns = MapLogColumns(header, separator, choice, failure);
    if (!columns) {
        // A header that does not map, charged to its input where it is one.
        throw InputFailure(Failure{FailureStep::Reading, FailureKind::Malformed,
                                   failure.input ? std::string(InputName(*failure.input)) : std::string(), {},
                                   std::move(failure.message)});
    }

    std::string scratch;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        if (i > 0) headerOutput.push_back(separator);
        AppendField(headerOutput, header.fields[i], separator, scratch);
        names.emplace_back(FieldValue(header.fields[i], scratch));
    }
    // Quoted where the separator is one of their letters, as a "sep=" line
    // may make it.
    headerOutput.push_back(separator);
    AppendFieldValue(headerOutput, "carbon_potential", separator);
    if (choice.withOxygen) {
        headerOutput.push_back(separator);
        AppendFieldValue(headerOutput, "oxygen_partial_pressure", separator);
    }
    for (const std::string& name : columns->gas.FieldNames()) {
        headerOutput.push_back(separator);
        AppendFieldValue(headerOutput, name, separator);
    }
    // Before the error column, which stays the last: a reader that finds
    // the engine's output by it keeps finding it.
    headerOutput.push_back(separator);
    AppendFieldValue(headerOutput, WarningColumnName, separator);
    headerOutput.push_back(separator);
    AppendFieldValue(headerOutput, "error", separator);
    headerOutput.push_back('\n');
    first.rows = header.rows;
    first.input.firstLine = header.rowsFirstLine;
    first.input.afterCarriageReturn = header.rowsAfterCarriageReturn;
    return *columns;
}

// The records with content in a block, up to limit: a "sep=" line and
// empty lines are not counted.
int RecordsWithContent(const Block& block, char separator, int limit) {
    std::string_view text = block.bytes;
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    const std::size_t firstEnd = FindLineEnd(text);
    if (block.firstLine == 1 && firstEnd != std::string_view::npos && SeparatorLine(text.substr(0, firstEnd))) {
        text.remove_prefix(firstEnd);
    }
    std::vector<CsvField> fields;
    std::string_view record;
    int found = 0;
    while (!text.empty() && found < limit) {
        text.remove_prefix(ReadRecord(text, separator, fields, record));
        if (!record.empty()) ++found;
    }
    return found;
}

void AppendNotice(std::string& notices, std::string_view line) { notices.append(line).push_back('\n'); }

bool Cancelled(const BatchOptions& options) {
    return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

// The whole run for both kinds of input. A growing one waits when its
// source has nothing for now, ends when its wait says so (stopped, or the
// file changed), and then sums up what it read as an input's end would.
BatchOutcome RunPipeline(ByteSource& rawSource, ByteSink& sink, const BatchOptions& options, GrowingInput* growing) {
    // The blocks are read, written, and (with no workers) computed here.
    ClearUpperVectorState();
    BatchOutcome outcome;
    Utf16Source source(rawSource, growing != nullptr);
    BlockReader reader(source, options, growing != nullptr);
    // A growing input's next records, waited for; false when there are
    // none to come: the input's end, or the wait ended.
    auto nextOrWait = [&](Block& block) {
        while (true) {
            const BlockRead read = reader.Read(block);
            if (read != BlockRead::NothingYet) return read == BlockRead::Records;
            if (!growing->WaitForMore()) return false;
        }
    };
    const unsigned workers = options.workerThreads;
    // Enough jobs in flight to keep every worker busy while the oldest one
    // is written out.
    std::vector<Job> jobs(workers == 0 ? 1 : 2 * workers + 2);

    BatchColumns columns;
    LogRowHeader rowHeader;
    char separator = ',';
    std::uint64_t headerBytes = 0;
    try {
        Job& first = jobs.front();
        // Blocks without a record with content are empty lines before the
        // header, or the end of the input.
        bool more = ReadFirstBlock(nextOrWait, first.input);
        separator = reader.Separator();
        outcome.separator = separator;
        std::string header;
        // A log's first row may tell its decimal mark (see decimal_mark.h);
        // a batch finds it in the header's block, a log still being written
        // may not have it yet, so its header waits for it.
        const bool markFromRows = !options.columns.decimalChosen &&
                                  DecimalMarkReadFromRows(separator, options.columns.numberFormat.decimalSymbol);
        while (growing != nullptr && more && markFromRows && RecordsWithContent(first.input, separator, 2) < 2) {
            Block next;
            more = nextOrWait(next);
            if (more) first.input.bytes.append(next.bytes);
        }
        // Stopped before the header came: nothing to write.
        if (growing != nullptr && !more && RecordsWithContent(first.input, separator, 1) == 0) return outcome;
        columns = WriteHeader(first, separator, options.columns, header, rowHeader.fields);
        for (const std::string& notice : columns.notices) AppendNotice(outcome.notices, notice);
        // For every run, so that a time column that cannot be read is said
        // by batch as by the chart.
        columns.windowWords = options.windowWords;
        columns.times = ChooseTimeColumns(rowHeader.fields, first.rows, separator, columns.numberFormat.decimalSymbol);
        for (const std::string& notice : columns.times.notices) AppendNotice(outcome.notices, notice);
        headerBytes = first.input.bytes.size() - first.rows.size();
        sink.Write(header);
        if (options.rowSink != nullptr) {
            rowHeader.columns = &columns;
            rowHeader.separator = separator;
            rowHeader.timeColumn = columns.times.time;
            rowHeader.dateColumn = columns.times.date;
            rowHeader.timeForm = columns.times.form;
            rowHeader.added = AddedResults(columns.gas);
            rowHeader.inputsRead = options.rowSink->InputsRead();
            rowHeader.gasReadingsRead = options.rowSink->GasReadingsRead();
            options.rowSink->Started(rowHeader);
            for (Job& job : jobs) job.reading = options.rowSink->NewBlock();
        }
        if (growing != nullptr) {
            growing->HeaderWritten(outcome.notices);
            outcome.notices.clear();
        }
    } catch (const std::runtime_error& failure) {
        // The separator the failure was read with (a quote is open only by
        // it), when the reader got as far as detecting one.
        outcome.separator = reader.Separator();
        AppendNotice(outcome.notices, failure.what());
        outcome.failure = TypedFailure(failure);
        outcome.status = LogStatus::Failed;
        return outcome;
    }

    CrossCheckTally crossCheck;
    std::optional<std::pair<std::uint64_t, std::string>> unreadTime;  // its row in the run, and its text
    LogProgress done;
    done.bytes = headerBytes;
    auto finish = [&](Job& job) {
        if (job.failure) std::rethrow_exception(job.failure);
        sink.Write(job.output);
        if (job.reading) job.reading->Written();
        for (std::size_t i = 0; i < job.tally.failures.size(); ++i) {
            if (outcome.firstFailures.size() == BatchOutcome::FailuresKept) break;
            outcome.firstFailures.push_back(std::move(job.tally.failures[i]));
            outcome.firstFailureRows.push_back(outcome.rows + job.tally.failureRows[i]);
        }
        crossCheck.Merge(job.tally.crossCheck);
        if (!unreadTime && job.tally.unreadTime) {
            unreadTime.emplace(outcome.rows + job.tally.unreadTime->first, std::move(job.tally.unreadTime->second));
        }
        outcome.rows += job.tally.rows;
        outcome.failedRows += job.tally.failedRows;
        outcome.markedRows += job.tally.markedRows;
        if (!outcome.firstWarning && job.tally.firstWarning) outcome.firstWarning = std::move(job.tally.firstWarning);
        done.rows = outcome.rows;
        done.failedRows = outcome.failedRows;
        done.markedRows = outcome.markedRows;
        done.bytes += job.rows.size();
        if (options.progress) options.progress(done);
    };

    std::optional<std::string> inputFailure;
    std::optional<Failure> inputFault;
    auto readNext = [&](Job& job) {
        if (Cancelled(options)) return BlockRead::End;
        try {
            const BlockRead read = reader.Read(job.input);
            if (read != BlockRead::Records) return read;
        } catch (const std::runtime_error& failure) {
            inputFailure = failure.what();
            inputFault = TypedFailure(failure);
            return BlockRead::End;
        }
        job.rows = job.input.bytes;
        return BlockRead::Records;
    };
    auto readOrWait = [&](Job& job) {
        while (true) {
            const BlockRead read = readNext(job);
            if (read != BlockRead::NothingYet) return read == BlockRead::Records;
            if (!growing->WaitForMore()) return false;
        }
    };

    const LogRowHeader* const rowsTaken = options.rowSink != nullptr ? &rowHeader : nullptr;
    // A write failure ends the run at once; a read failure only after
    // the rows read before it are written.
    try {
        if (workers == 0) {
            BatchRowWriter writer(columns, separator, rowsTaken);
            Job& job = jobs.front();
            bool more = true;
            while (more) {
                job.Prepare();
                job.Compute(writer);
                finish(job);
                more = readOrWait(job);
            }
        } else {
            WorkerPool pool(workers, columns, separator, rowsTaken);
            std::size_t oldest = 0;
            std::size_t inFlight = 0;
            bool more = true;
            auto submit = [&](Job& job) {
                job.Prepare();
                pool.Submit(job);
                ++inFlight;
            };
            submit(jobs.front());
            while (true) {
                while (more && inFlight < jobs.size()) {
                    Job& job = jobs[(oldest + inFlight) % jobs.size()];
                    // Nothing to read for now: the rows in flight are
                    // written before waiting for more.
                    if (inFlight > 0) {
                        const BlockRead read = readNext(job);
                        if (read == BlockRead::NothingYet) break;
                        more = read == BlockRead::Records;
                    } else {
                        more = readOrWait(job);
                    }
                    if (more) submit(job);
                }
                if (inFlight == 0) break;
                Job& job = jobs[oldest];
                pool.WaitFor(job);
                finish(job);
                oldest = (oldest + 1) % jobs.size();
                --inFlight;
            }
        }
    } catch (const std::runtime_error& failure) {
        AppendNotice(outcome.notices, failure.what());
        outcome.failure = TypedFailure(failure);
        outcome.status = LogStatus::Failed;
        return outcome;
    }

    // Stopping is how following a log ends: it is summed up as any end.
    if (growing == nullptr && Cancelled(options)) {
        outcome.status = LogStatus::Cancelled;
        return outcome;
    }
    if (unreadTime) AppendNotice(outcome.notices, UnreadTimeNotice(columns.times, unreadTime->first, unreadTime->second));
    if (crossCheck.firstNotice) {
        AppendNotice(outcome.notices, *crossCheck.firstNotice + " (the first row that does; others may follow)");
    }
    if (columns.gas.choice.crossCheck) {
        const NumberFormat format = options.windowWords.value_or(options.columns.numberFormat);
        if (columns.gas.dewPoint) AppendNotice(outcome.notices, ReadingSummaryText("dew point", crossCheck.dewPoint, format));
        if (columns.gas.co2) AppendNotice(outcome.notices, ReadingSummaryText("CO2", crossCheck.co2, format));
    }
    if (outcome.markedRows > 0) {
        AppendNotice(outcome.notices, MarkedRowsSummary(outcome.markedRows, outcome.rows, *outcome.firstWarning));
    }
    if (outcome.failedRows > 0) {
        AppendNotice(outcome.notices, FailureSummary(outcome.failedRows, outcome.rows, "rows", outcome.firstFailures.front()));
    }
    if (inputFailure) {
        AppendNotice(outcome.notices, *inputFailure);
        outcome.failure = std::move(inputFault);
        outcome.status = LogStatus::Failed;
    } else if (outcome.failedRows > 0) {
        outcome.status = LogStatus::RowsFailed;
    }
    return outcome;
}

} // namespace

BatchOutcome RunBatchPipeline(ByteSource& source, ByteSink& sink, const BatchOptions& options) {
    return RunPipeline(source, sink, options, nullptr);
}

BatchOutcome RunGrowingPipeline(ByteSource& source, ByteSink& sink, const BatchOptions& options, GrowingInput& growing) {
    return RunPipeline(source, sink, options, &growing);
}

} // namespace kilnwise::atmosphere
