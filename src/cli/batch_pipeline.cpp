#include "cli/batch_pipeline.h"

#include "cli/batch_columns.h"
#include "cli/batch_rows.h"
#include "cli/csv_bytes.h"
#include "cli/csv_record.h"
#include "cli/csv_scanner.h"

#include <algorithm>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kilnwise::cli {

namespace {

// A failure that makes the input unreadable: the run stops there.
class InputFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Every byte of the input passes through here once, on the reading
// thread, so eight are counted at a time.
std::uint64_t CountLines(std::string_view text) {
    constexpr std::uint64_t feeds = Broadcast('\n');
    std::uint64_t lines = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // One bit per line feed at the bottom of its byte; the multiply
        // sums the eight bytes into the top one (the baseline x86-64 has no
        // popcount instruction).
        lines += ((ZeroBytes(word ^ feeds) >> 7) * Broadcast(1)) >> 56;
    }
    return lines + static_cast<std::uint64_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), '\n'));
}

// Cuts the input into blocks of whole records. The bytes after the last
// whole record of a block start the next one; the scanner has already seen
// them, so nothing is scanned twice.
class BlockReader {
public:
    BlockReader(ByteSource& source, const BatchOptions& options)
        : source_(source), options_(options), scanner_(options.separator) {}

    // Fills block with the next records; false once the input is used up.
    bool Next(std::string& block) {
        if (!failure_.empty()) throw InputFailure(failure_);
        if (atEnd_ && carry_.empty()) return false;
        block.swap(carry_);
        carry_.clear();
        std::size_t scanned = carriedScanned_;
        const char* recordsEnd = nullptr;
        while (true) {
            // A byte order mark is no part of the first field: the scan
            // starts after it, so that a quote there opens the field.
            if (!startChecked_ && (block.size() >= ByteOrderMark.size() || atEnd_)) {
                startChecked_ = true;
                if (std::string_view(block).starts_with(ByteOrderMark)) {
                    scanner_.Skip(ByteOrderMark.size());
                    scanned = ByteOrderMark.size();
                }
            }
            if (startChecked_ && scanned < block.size()) {
                if (const char* end = scanner_.Advance(block.data() + scanned, block.data() + block.size())) {
                    recordsEnd = end;
                }
                scanned = block.size();
            }
            std::size_t wholeRecords = recordsEnd != nullptr ? static_cast<std::size_t>(recordsEnd - block.data()) : 0;
            if (atEnd_) {
                // The records before an open quote are still handed out;
                // the failure comes with the next call.
                if (scanner_.InsideQuotes()) {
                    failure_ = QuoteLeftOpen(block);
                } else {
                    wholeRecords = block.size();
                }
            } else if (wholeRecords == 0 && block.size() > options_.recordLimit) {
                throw InputFailure("line " + std::to_string(linesBefore_ + 1) + ": a record longer than " +
                                   std::to_string(options_.recordLimit / (1024 * 1024)) +
                                   " MiB (is a quote left open?)");
            }
            if (atEnd_ || (wholeRecords > 0 && block.size() >= options_.blockBytes)) {
                carry_.assign(block, wholeRecords);
                if (atEnd_) carry_.clear();
                carriedScanned_ = carry_.size();
                block.resize(wholeRecords);
                linesBefore_ += CountLines(block);
                offset_ += block.size();
                return true;
            }
            // Re-pointing after the buffer grows: recordsEnd is kept as an
            // offset across the resize.
            const std::size_t kept = block.size();
            block.resize(kept + options_.blockBytes);
            const std::size_t got = source_.Read(block.data() + kept, options_.blockBytes);
            block.resize(kept + got);
            recordsEnd = wholeRecords > 0 ? block.data() + wholeRecords : nullptr;
            if (got == 0) atEnd_ = true;
        }
    }

private:
    std::string QuoteLeftOpen(std::string_view block) const {
        const std::size_t quote = static_cast<std::size_t>(scanner_.QuoteOpenedAt() - offset_);
        const std::uint64_t line = linesBefore_ + CountLines(block.substr(0, quote)) + 1;
        return "line " + std::to_string(line) + ": a quote opened here is still open at the end of the input";
    }

    ByteSource& source_;
    const BatchOptions& options_;
    CsvScanner scanner_;
    std::string carry_;
    std::size_t carriedScanned_ = 0;
    std::string failure_;
    bool startChecked_ = false;
    bool atEnd_ = false;
    std::uint64_t linesBefore_ = 0;  // line feeds before the next block
    std::uint64_t offset_ = 0;       // stream offset of the next block
};

struct Job {
    std::string input;
    std::string_view rows;
    std::string output;
    std::uint64_t rowCount = 0;
    std::uint64_t failedRows = 0;
    std::exception_ptr failure;
    bool done = false;
};

// Worker threads that compute queued jobs, each with its own row writer
// (and so its own floating-point state, which is per thread anyway).
class WorkerPool {
public:
    WorkerPool(unsigned threads, const BatchColumns& columns, char separator) {
        for (unsigned i = 0; i < threads; ++i) {
            threads_.emplace_back([this, &columns, separator] { Work(BatchRowWriter(columns, separator)); });
        }
    }
    ~WorkerPool() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        queued_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(Job& job) {
        {
            const std::lock_guard lock(mutex_);
            job.done = false;
            queue_.push_back(&job);
        }
        queued_.notify_one();
    }

    void WaitFor(const Job& job) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&job] { return job.done; });
    }

private:
    void Work(BatchRowWriter writer) {
        while (true) {
            Job* job = nullptr;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = queue_.front();
                queue_.pop_front();
            }
            try {
                job->rowCount = writer.WriteBlock(job->rows, job->output, job->failedRows);
            } catch (...) {
                job->failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                job->done = true;
            }
            finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Reads the header from the first block, writes the output header and
// leaves job.rows on the records after it.
BatchColumns WriteHeader(Job& first, char separator, std::string& headerOutput) {
    std::string_view text = first.input;
    if (text.empty()) throw InputFailure("no header row: the input is empty");
    // A spreadsheet's byte order mark stays in front of the output too, but
    // is not part of the first column's name.
    if (text.starts_with(ByteOrderMark)) {
        headerOutput.append(ByteOrderMark);
        text.remove_prefix(ByteOrderMark.size());
    }
    std::vector<CsvField> fields;
    std::string_view record;
    const std::size_t length = ReadRecord(text, separator, fields, record);
    if (record.empty()) throw InputFailure("no header row: the first line is empty");
    std::string error;
    std::optional<BatchColumns> columns = ReadHeader(fields, error);
    if (!columns) throw InputFailure("header: " + error);

    std::string scratch;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) headerOutput.push_back(separator);
        AppendField(headerOutput, fields[i], separator, scratch);
    }
    headerOutput.push_back(separator);
    headerOutput.append("carbon_potential");
    headerOutput.push_back(separator);
    headerOutput.append("error\n");
    first.rows = text.substr(length);
    return *columns;
}

void AppendNotice(std::string& notices, std::string_view line) { notices.append(line).push_back('\n'); }

} // namespace

BatchOutcome RunBatchPipeline(ByteSource& source, ByteSink& sink, const BatchOptions& options) {
    BatchOutcome outcome;
    BlockReader reader(source, options);
    const unsigned workers = options.workerThreads;
    // Enough jobs in flight to keep every worker busy while the oldest one
    // is written out.
    std::vector<Job> jobs(workers == 0 ? 1 : 2 * workers + 2);

    BatchColumns columns;
    try {
        Job& first = jobs.front();
        // An empty first block is either the end of the input or the
        // records before a failure, which the next call reports.
        while (first.input.empty() && reader.Next(first.input)) {
        }
        std::string header;
        columns = WriteHeader(first, options.separator, header);
        for (const std::string& notice : columns.notices) AppendNotice(outcome.notices, notice);
        sink.Write(header);
    } catch (const std::runtime_error& failure) {
        AppendNotice(outcome.notices, failure.what());
        outcome.status = BatchInputUnreadable;
        return outcome;
    }

    auto finish = [&](Job& job) {
        if (job.failure) std::rethrow_exception(job.failure);
        sink.Write(job.output);
        outcome.rows += job.rowCount;
        outcome.failedRows += job.failedRows;
        if (options.progress) options.progress(outcome.rows);
    };
    auto prepare = [](Job& job) {
        job.output.clear();
        job.rowCount = 0;
        job.failedRows = 0;
    };

    std::optional<std::string> inputFailure;
    auto readNext = [&](Job& job) {
        try {
            if (!reader.Next(job.input)) return false;
        } catch (const std::runtime_error& failure) {
            inputFailure = failure.what();
            return false;
        }
        job.rows = job.input;
        return true;
    };

    // A write failure ends the run at once; a read failure only after
    // the rows read before it are written.
    try {
        if (workers == 0) {
            BatchRowWriter writer(columns, options.separator);
            Job& job = jobs.front();
            bool more = true;
            while (more) {
                prepare(job);
                job.rowCount = writer.WriteBlock(job.rows, job.output, job.failedRows);
                finish(job);
                more = readNext(job);
            }
        } else {
            WorkerPool pool(workers, columns, options.separator);
            std::size_t oldest = 0;
            std::size_t inFlight = 0;
            bool more = true;
            auto submit = [&](Job& job) {
                prepare(job);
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
        outcome.status = BatchInputUnreadable;
        return outcome;
    }

    if (inputFailure) {
        AppendNotice(outcome.notices, *inputFailure);
        outcome.status = BatchInputUnreadable;
    } else if (outcome.failedRows > 0) {
        outcome.status = BatchSomeRowsFailed;
    }
    return outcome;
}

} // namespace kilnwise::cli
