#include "workbench/follow/follow_controller.h"

#include "atmosphere/log/log_follow.h"
#include "workbench/settings/worker_threads.h"

#include "calc/number_format.h"

#include <QMetaObject>

#include <atomic>
#include <thread>

namespace kilnwise::workbench {

namespace {

// How often the rows done are looked at: a few times a second is current
// enough for a person and cheap for a chart of a million rows.
constexpr int ProgressIntervalMs = 250;

// Following shows a log; the output rows go nowhere but the chart.
class DiscardingSink : public atmosphere::ByteSink {
public:
    void Write(std::string_view) override {}
};

QString LastLine(const std::string& notices) {
    QString text = QString::fromStdString(notices).trimmed();
    return text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1);
}

} // namespace

// What the worker shares with the controller's thread.
struct FollowController::Run {
    DiscardingSink discard;
    atmosphere::LogChartCollector collector;
    std::atomic<bool> cancel = false;
    std::atomic<bool> ended = false;
    std::atomic<quint64> rows = 0;
    std::atomic<quint64> failedRows = 0;
    std::atomic<unsigned> reading = 0;  // restarts so far
    atmosphere::WatchWake wake;  // woken with cancel set: the worker ends at once
    std::thread worker;
};

FollowController::FollowController(QObject* parent) : QObject(parent) {
    progressTimer_.setInterval(ProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this, &FollowController::showProgress);
}

FollowController::~FollowController() { stop(); }

void FollowController::start(const QString& path, const LogChoices& choices) {
    stop();
    run_ = std::make_unique<Run>();
    const quint64 number = ++runNumber_;
    shownRows_ = 0;
    shownFailedRows_ = 0;
    shownReading_ = 0;

    Run& run = *run_;
    atmosphere::BatchOptions options;
    options.separator = choices.separator;
    options.columns = choices.columns;
    options.workerThreads = WorkersForLog(path, chosenWorkers_);
    options.cancel = &run.cancel;
    options.rowSink = &run.collector;
    // Its messages in the window's words: units as the log gives them, the user's decimal symbol.
    options.windowWords = LoadNumberFormat();
    options.progress = [&run](const atmosphere::LogProgress& done) {
        run.rows = done.rows;
        run.failedRows = done.failedRows;
    };
    // Reports from the worker reach this thread queued, and only while
    // this run is the current one.
    auto report = [this, number](auto&& show) {
        QMetaObject::invokeMethod(
            this,
            [this, number, show = std::forward<decltype(show)>(show)] {
                if (number == runNumber_) show();
            },
            Qt::QueuedConnection);
    };
    atmosphere::FollowEvents events;
    events.headerWritten = [report, this](std::string_view notices) {
        const QString text = QString::fromUtf8(notices.data(), static_cast<qsizetype>(notices.size())).trimmed();
        report([this, text] { emit headerRead(text); });
    };
    events.restarted = [report, this, &run](const atmosphere::LogRestart& restart) {
        run.collector.Restart();
        // The reading first, so that counts read beside the reset are
        // seen to be of no reading (showProgress).
        const unsigned reading = ++run.reading;
        run.rows = 0;
        run.failedRows = 0;
        const QString reason = QString::fromStdString(restart.notice);
        report([this, reading, reason] {
            shownReading_ = reading;
            emit restarted(reason);
            // The view started over: its counts are told again even where
            // they happen to equal the last reading's.
            shownRows_ = shownFailedRows_ = ~quint64{0};
            showProgress();
        });
    };
    run.worker = std::thread([this, &run, report, options, events, file = path.toStdString()] {
        atmosphere::FollowPace pace;
        pace.wake = &run.wake;
        const atmosphere::BatchOutcome outcome = atmosphere::FollowLog(file, run.discard, options, events, pace);
        if (outcome.status == atmosphere::LogStatus::Failed) {
            const QString message = LastLine(outcome.notices);
            report([this, message] { emit failed(message); });
        }
        report([this] { showProgress(); });
        run.ended = true;
    });
    progressTimer_.start();
}

// The last counts come queued from the worker as it ends.
void FollowController::stop() {
    progressTimer_.stop();
    if (!run_) return;
    run_->cancel = true;
    run_->wake.Wake();
    if (run_->worker.joinable()) run_->worker.join();
}

bool FollowController::running() const { return run_ && !run_->ended; }

std::shared_ptr<const atmosphere::LogChartData> FollowController::chartData() const {
    return run_ ? run_->collector.Snapshot() : nullptr;
}

// Counts read while the worker restarts belong to neither reading: they
// are left for the next look.
void FollowController::showProgress() {
    if (!run_ || run_->reading != shownReading_) return;
    const quint64 rows = run_->rows;
    const quint64 failedRows = run_->failedRows;
    if (run_->reading != shownReading_) return;
    if (rows == shownRows_ && failedRows == shownFailedRows_) return;
    shownRows_ = rows;
    shownFailedRows_ = failedRows;
    emit progressed(rows, failedRows);
}

} // namespace kilnwise::workbench
