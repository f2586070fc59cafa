#include "atmosphere/log/log_pipeline.h"

#include "calc/number_text.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_rows.h"
#include "atmosphere/log/block_reader.h"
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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Reads the header from the first block, writes the output header and
// leaves job.rows on the records after it.
BatchColumns WriteHeader(Job& first, char separator, const ColumnChoice& choice, std::string& headerOutput) {
    std::string_view text = first.input.bytes;
    // A spreadsheet's byte order mark stays in front of the output too, but
    // is not part of the first column's name.
    if (text.starts_with(ByteOrderMark)) {
        headerOutput.append(ByteOrderMark);
        text.remove_prefix(ByteOrderMark.size());
    }
    std::vector<CsvField> fields;
    std::string_view record;
    std::uint64_t line = first.input.firstLine;
    bool afterReturn = first.input.afterCarriageReturn;
    while (true) {
        if (text.empty()) throw InputFailure("no header row: the input is empty");
        const std::size_t length = ReadRecord(text, separator, fields, record);
        line += CountLineEnds(text.substr(0, length), afterReturn);
        afterReturn = text[length - 1] == '\r';
        text.remove_prefix(length);
        if (!record.empty()) break;
    }
    std::vector<std::string> names(fields.size());
    std::vector<std::string_view> header;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string scratch;
        names[i] = FieldValue(fields[i], scratch);
        header.push_back(names[i]);
    }
    std::string error;
    std::optional<BatchColumns> columns = ResolveColumns(header, choice, error);
    if (!columns) throw InputFailure(error);

    std::string scratch;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) headerOutput.push_back(separator);
        AppendField(headerOutput, fields[i], separator, scratch);
    }
    headerOutput.push_back(separator);
    headerOutput.append("carbon_potential");
    if (choice.withOxygen) {
        headerOutput.push_back(separator);
        headerOutput.append("oxygen_partial_pressure");
    }
    for (const std::string& name : columns->gas.FieldNames()) {
        headerOutput.push_back(separator);
        AppendFieldValue(headerOutput, name, separator);
    }
    headerOutput.push_back(separator);
    headerOutput.append("error\n");
    first.rows = text;
    first.input.firstLine = line;
    first.input.afterCarriageReturn = afterReturn;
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
        bool more = reader.Next(first.input);
        separator = reader.Separator();
        outcome.separator = separator;
        std::string header;
        while (true) {
            std::string_view text = first.input.bytes;
            const bool content = text.find_first_not_of("\r\n") != std::string_view::npos &&
                                 text != ByteOrderMark.substr(0, text.size());
            if (content || !more) break;
            more = reader.Next(first.input);
        }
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
    std::optional<long double> coAboveOne;
    CrossCheckTally crossCheck;
    LogProgress done;
    done.bytes = headerBytes;
    auto finish = [&](Job& job) {
        if (job.failure) std::rethrow_exception(job.failure);
        sink.Write(job.output);
        if (job.tally.failedRows > 0 && outcome.failedRows == 0) firstFailure = job.tally.firstFailure;
        if (job.tally.coAboveOne && !coAboveOne) coAboveOne = job.tally.coAboveOne;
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
    if (coAboveOne) {
        if (auto warning = CoUnitsWarning(*coAboveOne, options.columns.numberFormat)) AppendNotice(outcome.notices, *warning);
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
