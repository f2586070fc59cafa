#include "atmosphere/log/log_pipeline.h"

#include "calc/number_text.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_rows.h"
#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/log_header.h"
#include "atmosphere/conditions.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/wording/cross_check_text.h"
#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/log/worker_pool.h"
#include "atmosphere/log/csv/utf16_source.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

// Reads the header from the first block, writes the output header and
// leaves job.rows on the records after it.
BatchColumns WriteHeader(Job& first, char separator, const ColumnChoice& choice, std::string& headerOutput) {
    const LogHeader header = ReadLogHeader(first.input, separator);
    headerOutput.append(header.byteOrderMark);
    headerOutput.append(header.separatorLine);
    ColumnFailure failure;
    std::optional<BatchColumns> columns = MapLogColumns(header, separator, choice, failure);
    if (!columns) throw InputFailure(failure.message);

    std::string scratch;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        if (i > 0) headerOutput.push_back(separator);
        AppendField(headerOutput, header.fields[i], separator, scratch);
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
    headerOutput.push_back(separator);
    AppendFieldValue(headerOutput, "error", separator);
    headerOutput.push_back('\n');
    first.rows = header.rows;
    first.input.firstLine = header.rowsFirstLine;
    first.input.afterCarriageReturn = header.rowsAfterCarriageReturn;
    return *columns;
}

void AppendNotice(std::string& notices, std::string_view line) { notices.append(line).push_back('\n'); }

bool Cancelled(const BatchOptions& options) {
    return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

} // namespace

BatchOutcome RunBatchPipeline(ByteSource& rawSource, ByteSink& sink, const BatchOptions& options) {
    BatchOutcome outcome;
    Utf16Source source(rawSource);
    BlockReader reader(source, options);
    const unsigned workers = options.workerThreads;
    // Enough jobs in flight to keep every worker busy while the oldest one
    // is written out.
    std::vector<Job> jobs(workers == 0 ? 1 : 2 * workers + 2);

    BatchColumns columns;
    char separator = ',';
    std::uint64_t headerBytes = 0;
    try {
        Job& first = jobs.front();
        // Blocks without a record with content are empty lines before the
        // header, or the end of the input.
        ReadFirstBlock([&reader](Block& block) { return reader.Next(block); }, first.input);
        separator = reader.Separator();
        outcome.separator = separator;
        std::string header;
        columns = WriteHeader(first, separator, options.columns, header);
        for (const std::string& notice : columns.notices) AppendNotice(outcome.notices, notice);
        headerBytes = first.input.bytes.size() - first.rows.size();
        sink.Write(header);
    } catch (const std::runtime_error& failure) {
        AppendNotice(outcome.notices, failure.what());
        outcome.status = LogStatus::Failed;
        return outcome;
    }

    std::string firstFailure;
    CrossCheckTally crossCheck;
    LogProgress done;
    done.bytes = headerBytes;
    auto finish = [&](Job& job) {
        if (job.failure) std::rethrow_exception(job.failure);
        sink.Write(job.output);
        if (job.tally.failedRows > 0 && outcome.failedRows == 0) firstFailure = job.tally.firstFailure;
        crossCheck.Merge(job.tally.crossCheck);
        outcome.rows += job.tally.rows;
        outcome.failedRows += job.tally.failedRows;
        done.rows = outcome.rows;
        done.bytes += job.rows.size();
        if (options.progress) options.progress(done);
    };

    std::optional<std::string> inputFailure;
    auto readNext = [&](Job& job) {
        if (Cancelled(options)) return false;
        try {
            if (!reader.Next(job.input)) return false;
        } catch (const std::runtime_error& failure) {
            inputFailure = failure.what();
            return false;
        }
        job.rows = job.input.bytes;
        return true;
    };

    // A write failure ends the run at once; a read failure only after
    // the rows read before it are written.
    try {
        if (workers == 0) {
            BatchRowWriter writer(columns, separator);
            Job& job = jobs.front();
            bool more = true;
            while (more) {
                job.Prepare();
                job.Compute(writer);
                finish(job);
                more = readNext(job);
            }
        } else {
            WorkerPool pool(workers, columns, separator);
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
                    more = readNext(job);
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
        outcome.status = LogStatus::Failed;
        return outcome;
    }

    if (Cancelled(options)) {
        outcome.status = LogStatus::Cancelled;
        return outcome;
    }
    if (crossCheck.firstNotice) {
        AppendNotice(outcome.notices, *crossCheck.firstNotice + " (the first row that does; others may follow)");
    }
    if (columns.gas.choice.crossCheck) {
        const NumberFormat format = options.columns.numberFormat;
        if (columns.gas.dewPoint) AppendNotice(outcome.notices, ReadingSummaryText("dew point", crossCheck.dewPoint, format));
        if (columns.gas.co2) AppendNotice(outcome.notices, ReadingSummaryText("CO2", crossCheck.co2, format));
    }
    if (outcome.failedRows > 0) {
        AppendNotice(outcome.notices, FailureSummary(outcome.failedRows, outcome.rows, "rows", firstFailure));
    }
    if (inputFailure) {
        AppendNotice(outcome.notices, *inputFailure);
        outcome.status = LogStatus::Failed;
    } else if (outcome.failedRows > 0) {
        outcome.status = LogStatus::RowsFailed;
    }
    return outcome;
}

} // namespace kilnwise::atmosphere
