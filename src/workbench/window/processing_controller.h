#pragma once
// Processes a furnace log as kilnwise-calc batch does, on a worker thread:
// into a temporary file that Save As copies, with the chart collector as the
// run's row sink so that the chart fills while it runs. The window hears of it only through
// queued signals, a few times a second, so its event loop never waits.

#include "atmosphere/chart/log_chart_data.h"
#include "atmosphere/log/log_pipeline.h"
#include "workbench/mapping/log_choices.h"
#include "workbench/window/spool_folder.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace kilnwise::workbench {

struct ProcessingProgress {
    std::uint64_t rows = 0;        // rows written, failed ones included
    std::uint64_t bytes = 0;       // bytes of the file read so far
    std::uint64_t totalBytes = 0;  // the file's size when the run started
    std::chrono::milliseconds elapsed{0};
};

// The time still to go at the pace so far; none before the first bytes.
std::optional<std::chrono::milliseconds> TimeLeft(const ProcessingProgress& progress);

struct ProcessingResult {
    QString path;  // the log processed
    // Status, rows, failed rows, the first failures and the notices, worded
    // as kilnwise-calc batch prints them (a log that cannot be opened
    // included).
    atmosphere::BatchOutcome outcome;
    std::shared_ptr<const atmosphere::LogChartData> chart;
};

class ProcessingController : public QObject {
    Q_OBJECT

public:
    // Where the worker reads the log from: the file itself, or, for a test
    // that holds a run back at a chosen read, something in front of it.
    using SourceWrapper = std::function<std::unique_ptr<atmosphere::ByteSource>(atmosphere::ByteSource& file)>;

    explicit ProcessingController(QObject* parent = nullptr);
    ~ProcessingController() override;  // cancels a run and waits for its worker

    // Processes the log with these choices, after cancelling any run still
    // going. Always ends with finished, also when the file cannot be read.
    void start(const QString& path, const LogChoices& choices);
    // Stops the run between two blocks; finished follows with Cancelled and
    // its temporary output already removed.
    void cancel();
    bool running() const { return worker_.joinable(); }
    // Stops a run and waits for it, with no signal after, and drops the
    // output and the chart: the log or its choices are no longer those.
    void reset();

    // The last run was read through (every row written, some perhaps
    // failed): its output can be saved.
    bool hasOutput() const { return hasOutput_; }
    // Copies that output to target through a temporary file beside it,
    // renamed over it only once whole. False, with the reason, when it
    // cannot: the target is then as it was.
    bool saveOutput(const QString& target, QString& error) const;

    // The chart of the run in progress, or of the last run.
    std::shared_ptr<const atmosphere::LogChartData> chartData() const;

    // The folder of the temporary output, removed with the controller (see
    // SpoolFolder), and made again by the next run when it is gone. It is
    // made by the first run or by prepareFolder, whichever comes first;
    // empty until then.
    QString temporaryFolder() const { return folder_ ? folder_->path() : QString(); }
    // Makes the folder now, clearing what programs that ended left: the
    // window asks once its first frame is on screen, so that neither waits
    // for the other.
    void prepareFolder() { folder(); }

    // Defaults: the engine's worker count for the log (WorkerCount, with
    // the count chosen, nullopt for automatic), the engine's block size, and
    // at most ten progress signals a second. setWorkerThreads sets the
    // engine's count as it is, the rule aside (0: on the run's own thread).
    void setChosenWorkers(std::optional<unsigned> chosen) { chosenWorkers_ = chosen; }
    void setWorkerThreads(unsigned threads) { fixedWorkers_ = threads; }
    void setBlockBytes(std::size_t bytes) { blockBytes_ = bytes; }
    void setProgressInterval(std::chrono::milliseconds interval) { progressInterval_ = interval; }
    void setSourceWrapper(SourceWrapper wrapper) { sourceWrapper_ = std::move(wrapper); }

signals:
    void progressed(const kilnwise::workbench::ProcessingProgress& progress);
    void finished(const kilnwise::workbench::ProcessingResult& result);

private:
    struct Run;

    void work(const std::shared_ptr<Run>& run);
    void stopWorker();
    QString outputPath() const;
    SpoolFolder& folder();

    std::optional<SpoolFolder> folder_;
    std::thread worker_;
    std::shared_ptr<Run> run_;
    std::shared_ptr<const atmosphere::LogChartData> lastChart_;
    std::uint64_t generation_ = 0;  // queued signals of an earlier run are dropped
    bool hasOutput_ = false;

    std::optional<unsigned> chosenWorkers_;
    std::optional<unsigned> fixedWorkers_;
    std::size_t blockBytes_;
    std::chrono::milliseconds progressInterval_{100};
    SourceWrapper sourceWrapper_;
};

} // namespace kilnwise::workbench

Q_DECLARE_METATYPE(kilnwise::workbench::ProcessingProgress)
Q_DECLARE_METATYPE(kilnwise::workbench::ProcessingResult)
