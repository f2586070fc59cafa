#include "workbench/window/processing_controller.h"

#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/files/log_file.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/quoted.h"
#include "workbench/window/log_file_descriptor.h"
#include "workbench/settings/worker_threads.h"
#include "workbench/window/save_copy.h"

#include "calc/number_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace kilnwise::workbench {

using atmosphere::BatchOutcome;
using atmosphere::LogStatus;

namespace {

using Clock = std::chrono::steady_clock;

// The file's own bytes as they are read, so that the progress ends at the
// file's size whatever its encoding. Reading runs a few blocks ahead of the
// rows written, which the bar shows a moment early.
class CountingSource : public atmosphere::ByteSource {
public:
    explicit CountingSource(atmosphere::ByteSource& next) : next_(next) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t got = next_.Read(buffer, size);
        bytes_ += got;
        return got;
    }
    std::uint64_t Bytes() const { return bytes_; }

private:
    atmosphere::ByteSource& next_;
    std::uint64_t bytes_ = 0;
};

// The temporary output, whose descriptor the worker opens once the run has
// started; nothing is written before that.
class OutputSink : public atmosphere::ByteSink {
public:
    void Write(std::string_view bytes) override { atmosphere::DescriptorSink(fd).Write(bytes); }
    int fd = -1;
};

void Fail(BatchOutcome& outcome, const std::string& message) {
    outcome.status = LogStatus::Failed;
    outcome.notices.append(message).push_back('\n');
}

bool ReadThrough(LogStatus status) { return status == LogStatus::Complete || status == LogStatus::RowsFailed; }

} // namespace

std::optional<std::chrono::milliseconds> TimeLeft(const ProcessingProgress& progress) {
    if (progress.bytes == 0) return std::nullopt;
    const std::uint64_t left = progress.totalBytes > progress.bytes ? progress.totalBytes - progress.bytes : 0;
    const double perByte = static_cast<double>(progress.elapsed.count()) / static_cast<double>(progress.bytes);
    return std::chrono::milliseconds(static_cast<std::int64_t>(perByte * static_cast<double>(left)));
}

struct ProcessingController::Run {
    std::uint64_t generation = 0;
    QString path;
    QString output;
    QString folderError;  // the temporary folder could not be made
    atmosphere::BatchOptions options;
    std::atomic<bool> cancel{false};
    OutputSink sink;
    // The run's row sink beside the file: each block's rows are taken for
    // the chart on the worker that computed them, beside the next blocks'
    // computing.
    atmosphere::LogChartCollector collector;
};

ProcessingController::ProcessingController(QObject* parent)
    : QObject(parent),
      blockBytes_(atmosphere::BatchOptions{}.blockBytes) {}

ProcessingController::~ProcessingController() { stopWorker(); }

QString ProcessingController::outputPath() const {
    return folder_ ? folder_->filePath(QStringLiteral("processed.csv")) : QString();
}

SpoolFolder& ProcessingController::folder() {
    if (!folder_) folder_.emplace();
    return *folder_;
}

void ProcessingController::stopWorker() {
    if (run_) run_->cancel = true;
    if (worker_.joinable()) worker_.join();
}

void ProcessingController::reset() {
    stopWorker();
    // Signals the stopped run has queued are dropped by their generation.
    ++generation_;
    run_.reset();
    hasOutput_ = false;
    lastChart_.reset();
    if (folder_) QFile::remove(outputPath());
}

void ProcessingController::start(const QString& path, const LogChoices& choices) {
    reset();

    auto run = std::make_shared<Run>();
    run->generation = ++generation_;
    run->path = path;
    // On this thread, before the worker writes into it.
    if (!folder().ready(run->folderError) && run->folderError.isEmpty()) run->folderError = tr("unknown reason");
    run->output = outputPath();
    run->options.separator = choices.separator;
    run->options.columns = choices.columns;
    run->options.workerThreads = fixedWorkers_.value_or(WorkersForLog(path, chosenWorkers_));
    run->options.blockBytes = blockBytes_;
    run->options.cancel = &run->cancel;
    run->options.rowSink = &run->collector;
    // Its messages in the window's words: units as the log gives them, the user's decimal symbol.
    run->options.windowWords = LoadNumberFormat();
    // The chart's rows beside the output, so that its memory does not grow
    // with the log.
    if (run->folderError.isEmpty()) run->collector.SpillRowsTo(QFile::encodeName(folder().path()).toStdString());
    run_ = run;
    worker_ = std::thread([this, run] { work(run); });
}

void ProcessingController::cancel() {
    if (run_) run_->cancel = true;
}

// On the worker thread: everything it tells the window goes through the
// window's event loop, and only this run's own state is touched here.
void ProcessingController::work(const std::shared_ptr<Run>& run) {
    const Clock::time_point started = Clock::now();
    ProcessingProgress progress;
    progress.totalBytes = static_cast<std::uint64_t>(std::max<qint64>(0, QFileInfo(run->path).size()));
    auto post = [this, run](const ProcessingProgress& done) {
        QMetaObject::invokeMethod(
            this,
            [this, generation = run->generation, done] {
                if (generation == generation_) emit progressed(done);
            },
            Qt::QueuedConnection);
    };

    BatchOutcome outcome;
    // The log as kilnwise-calc names it in its messages.
    const std::string name = atmosphere::Quoted(QDir::toNativeSeparators(run->path).toStdString());
    // A log cut short or rewritten before its end fails the run.
    if (atmosphere::Outcome<atmosphere::OpenedLog> input = atmosphere::OpenLog(LogEnginePath(run->path), name); !input) {
        Fail(outcome, atmosphere::FailureText(input.Fault()));
    } else if (!run->folderError.isEmpty()) {
        Fail(outcome, "cannot make a temporary folder: " + run->folderError.toStdString());
    } else if ((run->sink.fd = CreateForWriting(run->output)) < 0) {
        const int error = errno;
        Fail(outcome, atmosphere::SystemError(
                          "cannot create " + atmosphere::Quoted(QDir::toNativeSeparators(run->output).toStdString()),
                          error));
    } else {
        atmosphere::ByteSource& file = input->Source();
        std::unique_ptr<atmosphere::ByteSource> wrapped;
        if (sourceWrapper_) wrapped = sourceWrapper_(file);
        CountingSource counted(wrapped ? *wrapped : file);
        Clock::time_point lastPosted = started;
        bool pending = false;
        run->options.progress = [&](const atmosphere::LogProgress& done) {
            progress.rows = done.rows;
            progress.bytes = counted.Bytes();
            const Clock::time_point now = Clock::now();
            progress.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - started);
            pending = now - lastPosted < progressInterval_;
            if (!pending) {
                lastPosted = now;
                post(progress);
            }
        };
        // Every row written is in the chart once the run returns.
        outcome = atmosphere::RunBatchPipeline(counted, run->sink, run->options);
        // The last rows always show, however soon after the one before.
        if (pending) post(progress);
        if (!CloseDescriptor(run->sink.fd) && ReadThrough(outcome.status)) {
            Fail(outcome, atmosphere::SystemError("write error", errno));
        }
        // Only a run read through leaves an output; nothing half-written stays.
        if (!ReadThrough(outcome.status)) QFile::remove(run->output);
    }

    ProcessingResult result{run->path, std::move(outcome), run->collector.Snapshot()};
    QMetaObject::invokeMethod(
        this,
        [this, generation = run->generation, result = std::move(result)] {
            if (generation != generation_) return;
            if (worker_.joinable()) worker_.join();
            hasOutput_ = ReadThrough(result.outcome.status);
            lastChart_ = result.chart;
            run_.reset();
            emit finished(result);
        },
        Qt::QueuedConnection);
}

bool ProcessingController::saveOutput(const QString& target, QString& error) const {
    if (!hasOutput_) {
        error = tr("No log has been processed yet.");
        return false;
    }
    return SaveCopy(outputPath(), target, error);
}

std::shared_ptr<const atmosphere::LogChartData> ProcessingController::chartData() const {
    if (run_) return run_->collector.Snapshot();
    return lastChart_;
}

} // namespace kilnwise::workbench
