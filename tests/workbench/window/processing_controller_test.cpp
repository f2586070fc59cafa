// The workbench's processing of a log, held to kilnwise-calc batch on the
// same file: the same outcome, the same words, the same bytes; progress
// that only rises and ends at the whole file; a cancel that leaves no file.

#include "workbench/window/processing_controller.h"

#include "batch_reference.h"
#include "atmosphere/chart/log_chart.h"
#include "support/fault_code_log.h"
#include "gated_source.h"

#include "atmosphere/wording/failure_summary.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <cmath>
#include <memory>
#include <vector>

using kilnwise::atmosphere::BatchOutcome;
using kilnwise::atmosphere::ByteSource;
using kilnwise::atmosphere::LogStatus;
using kilnwise::testing::GatedSource;
using kilnwise::testing::GeneratedLog;
using kilnwise::testing::RunBatchReference;
using kilnwise::workbench::LogChoices;
using kilnwise::workbench::ProcessingController;
using kilnwise::workbench::ProcessingProgress;
using kilnwise::workbench::ProcessingResult;

// Needed at global scope so that the LogStatus column of sameOutcomeWordsAndBytesAsBatch can
// travel through QVariant between its data function and QFETCH.
Q_DECLARE_METATYPE(LogStatus)

namespace {

// kilnwise-calc's exit status for each way a run ends: 5 where every row
// computed but some were marked.
int ExitStatusOf(const BatchOutcome& outcome) {
    switch (outcome.status) {
    case LogStatus::Complete: return outcome.markedRows > 0 ? 5 : 0;
    case LogStatus::RowsFailed: return 3;
    case LogStatus::Failed:
    case LogStatus::Cancelled: break;
    }
    return 1;
}

// The text as UTF-16, little-endian, after its byte order mark.
QByteArray Utf16LittleEndian(std::u16string_view text) {
    // The constructor stops at the terminating NUL, so this holds just the two bytes of the mark.
    QByteArray bytes("\xFF\xFE");
    for (const char16_t unit : text) {
        // Low byte first: 'p', U+0070, becomes 70 00. The NUL bytes this puts in the log are why
        // its length is carried along and not measured again.
        bytes.append(static_cast<char>(unit & 0xFF));
        bytes.append(static_cast<char>(unit >> 8));
    }
    return bytes;
}

} // namespace

class ProcessingControllerTest : public QObject {
    Q_OBJECT

private slots:
    // A folder of its own for each test function.
    void init() {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder, so
        // no log or saved.csv is left over from the row before.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void progressRisesToTheWholeFile_data();
    void progressRisesToTheWholeFile();
    void sameOutcomeWordsAndBytesAsBatch_data();
    void sameOutcomeWordsAndBytesAsBatch();
    void failedRowsListedAtTheirLines();
    void cancelMidRunLeavesNoFile();
    void aLogCutShortMidRunFails_data();
    void aLogCutShortMidRunFails();
    void temporaryFolderGoneBetweenRuns();
    void temporaryFolderWaitsForARunOrTheWindow_data();
    void temporaryFolderWaitsForARunOrTheWindow();
    void faultCodesFailOrAreMarkedNeverPlainPoints();

private:
    QString writeLog(const QString& name, const std::string& text) {
        const QString path = scratch_().filePath(name);
        QFile file(path);
        // The file is opened without the Text flag, so line feeds are not translated on Windows
        // and both programs read exactly the bytes given. A failed open gives an empty path.
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }
    // Goes through wide characters so that a folder name outside the system's narrow code page
    // survives on Windows.
    std::filesystem::path scratchPath() const { return std::filesystem::path(scratch_().path().toStdWString()); }

    // Runs the log to its end, with every progress signal.
    static ProcessingResult runToEnd(ProcessingController& controller, const QString& path,
                                     std::vector<ProcessingProgress>* progress = nullptr) {
        // The spy is connected before start, so a short run cannot finish unseen.
        QSignalSpy finished(&controller, &ProcessingController::finished);
        // As the connection's receiver, this object makes the lambda run in the test's thread,
        // where the vector needs no lock. Its destruction on return cuts the connection, so a
        // later run of the same controller cannot write to a vector that is gone.
        QObject context;
        if (progress) {
            QObject::connect(&controller, &ProcessingController::progressed, &context,
                             [progress](const ProcessingProgress& done) { progress->push_back(done); });
        }
        controller.start(path, LogChoices{});
        // The wait runs the event loop and counts a signal that arrives during it, so finished
        // must not be emitted from within start. After two minutes a default result is returned,
        // and the caller's checks must tell it from a real one.
        if (!finished.wait(120000)) return {};
        return finished.takeFirst().at(0).value<ProcessingResult>();
    }

    // Gives an empty array when saving or reading back fails, which then differs from the
    // reference output in the caller's comparison.
    QByteArray saved(const ProcessingController& controller) {
        const QString target = scratch_().filePath(QStringLiteral("saved.csv"));
        QString error;
        if (!controller.saveOutput(target, error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    // Valid once init has run, as folder_ is null before that.
    QTemporaryDir& scratch_() const { return *folder_; }
};

void ProcessingControllerTest::progressRisesToTheWholeFile_data() {
    QTest::addColumn<unsigned>("workers");
    QTest::newRow("on the worker thread itself") << 0U;
    QTest::newRow("two compute threads") << 2U;
}

void ProcessingControllerTest::progressRisesToTheWholeFile() {
    QFETCH(unsigned, workers);
    const int rows = 20000;
    const QString log = writeLog(QStringLiteral("log.csv"), GeneratedLog(rows));
    ProcessingController controller;
    controller.setWorkerThreads(workers);
    // A generated row is 27 bytes and the header 19, so the log has 540019 bytes, about 132
    // blocks.
    controller.setBlockBytes(4096);
    controller.setProgressInterval(std::chrono::milliseconds(0));
    std::vector<ProcessingProgress> progress;
    const ProcessingResult result = runToEnd(controller, log, &progress);
    QCOMPARE(result.outcome.status, LogStatus::Complete);
    QCOMPARE(result.outcome.rows, static_cast<std::uint64_t>(rows));
    // Blocks of 4 KiB make a report per block: many, not just the last.
    QVERIFY2(progress.size() > 10, qPrintable(QString::number(progress.size())));
    // Neighbours are compared, and equal values pass: a report may repeat a count but not lower
    // it.
    for (std::size_t i = 1; i < progress.size(); ++i) {
        QVERIFY2(progress[i].rows >= progress[i - 1].rows && progress[i].bytes >= progress[i - 1].bytes,
                 qPrintable(QStringLiteral("report %1 went back").arg(i)));
        QVERIFY(progress[i].elapsed >= progress[i - 1].elapsed);
    }
    const auto size = static_cast<std::uint64_t>(QFileInfo(log).size());
    QCOMPARE(progress.back().rows, static_cast<std::uint64_t>(rows));
    // The byte count takes in the header line, while the row count above leaves it out.
    QCOMPARE(progress.back().bytes, size);
    QCOMPARE(progress.back().totalBytes, size);
    // The chart, read beside the run, has every row the file has.
    QVERIFY(result.chart);
    QCOMPARE(result.chart->rows(), static_cast<std::size_t>(rows));
}

void ProcessingControllerTest::sameOutcomeWordsAndBytesAsBatch_data() {
    QTest::addColumn<QByteArray>("log");  // empty: the file is not there
    QTest::addColumn<LogStatus>("status");
    // The window's words where batch's differ: a reading and its bounds in
    // the unit the log gives it, without the model's beside it.
    QTest::addColumn<QStringList>("batchWords");
    QTest::addColumn<QStringList>("windowWords");
    QTest::newRow("every row computed") << QByteArray::fromStdString(GeneratedLog(500)) << LogStatus::Complete << QStringList() << QStringList();
    QTest::newRow("some rows failing") << QByteArray::fromStdString(GeneratedLog(500, 7)) << LogStatus::RowsFailed << QStringList() << QStringList();
    QTest::newRow("decimal commas, fallbacks said")
        << QByteArray("probe;temp\n1100,5;900,25\n1049;800\n") << LogStatus::Complete << QStringList() << QStringList();
    QTest::newRow("UTF-16 with its byte order mark") << Utf16LittleEndian(u"probe,temp\n1100,900\n")
                                                     << LogStatus::Complete << QStringList() << QStringList();
    QTest::newRow("no probe column") << QByteArray("temp,co\n900,0.2\n") << LogStatus::Failed << QStringList() << QStringList();
    QTest::newRow("not text") << QByteArray("\0\x01\x02\x03probe\n1100\n", 15) << LogStatus::Failed << QStringList() << QStringList();
    QTest::newRow("a NUL byte in a row")
        << QByteArray("probe,temp\n1100,900\n1\0\x01,\x02\n", 27) << LogStatus::RowsFailed << QStringList() << QStringList();
    QTest::newRow("a quote left open") << QByteArray("probe,note\n1100,\"open\n") << LogStatus::Failed << QStringList() << QStringList();
    QTest::newRow("no such file") << QByteArray() << LogStatus::Failed << QStringList() << QStringList();
    QTest::newRow("fault codes") << QByteArray::fromStdString(kilnwise::testing::FaultLog()) << LogStatus::RowsFailed
                                 << QStringList{QStringLiteral("temp: -999 degrees C is at or below absolute zero (-273.15 degrees C)"),
                                                QStringLiteral("temp: 0 degrees C lies outside 700 to 1100 degrees C")}
                                 << QStringList{QStringLiteral("temp: -999 °C is at or below absolute zero (-273.15 °C)"),
                                                QStringLiteral("temp: 0 °C lies outside 700 to 1100 °C")};
    QTest::newRow("readings outside the model only")
        << QByteArray("probe,temp\n1100,900\n1100,0\n-999,900\n") << LogStatus::Complete
        << QStringList{QStringLiteral("temp: 0 degrees C lies outside 700 to 1100 degrees C")}
        << QStringList{QStringLiteral("temp: 0 °C lies outside 700 to 1100 °C")};
    QTest::newRow("in degrees F")
        << QByteArray("probe,temp (°F)\n1100,1650\n1100,2100\n1100,-500\n") << LogStatus::RowsFailed
        << QStringList{QStringLiteral("temp: -500 °F (-295.555555555556 degrees C) is at or below absolute zero (-273.15 degrees C)"),
                       QStringLiteral("temp: 2100 °F (1148.88888888889 degrees C) lies outside 700 to 1100 degrees C")}
        << QStringList{QStringLiteral("temp: -500 °F is at or below absolute zero (-459.67 °F)"),
                       QStringLiteral("temp: 2100 °F lies outside 1292 to 2012 °F")};
}

void ProcessingControllerTest::sameOutcomeWordsAndBytesAsBatch() {
    QFETCH(QByteArray, log);
    QFETCH(LogStatus, status);
    QFETCH(QStringList, batchWords);
    QFETCH(QStringList, windowWords);
    const QString path = log.isEmpty() ? scratch_().filePath(QStringLiteral("missing.csv"))
                                       : writeLog(QStringLiteral("log.csv"), log.toStdString());
    const auto reference = RunBatchReference(path, {}, scratchPath());
    ProcessingController controller;
    const ProcessingResult result = runToEnd(controller, path);
    const BatchOutcome& outcome = result.outcome;
    QCOMPARE(outcome.status, status);
    QCOMPARE(ExitStatusOf(outcome), reference.status);
    QString expected = QString::fromStdString(reference.notices);
    for (qsizetype i = 0; i < batchWords.size(); ++i) {
        QVERIFY2(expected.contains(batchWords[i]), qPrintable(expected));
        expected.replace(batchWords[i], windowWords.value(i));
    }
    QCOMPARE(QString::fromStdString(outcome.notices), expected);
    const bool readThrough = status == LogStatus::Complete || status == LogStatus::RowsFailed;
    QCOMPARE(controller.hasOutput(), readThrough);
    if (readThrough) QCOMPARE(saved(controller), QByteArray::fromStdString(reference.out));
    // A run that did not read through leaves nothing to save, even half.
    if (!readThrough) QVERIFY(QDir(controller.temporaryFolder()).isEmpty());
}

// The list beside the summary: each entry is "line N: <message>", N the
// line of a failing row and the message the one its error field carries.
void ProcessingControllerTest::failedRowsListedAtTheirLines() {
    const int failEvery = 3;
    const QString path = writeLog(QStringLiteral("failing.csv"), GeneratedLog(1000, failEvery));
    ProcessingController controller;
    // The log is 26020 bytes, so its rows fall into several blocks and the failures have to be
    // counted across them.
    controller.setBlockBytes(4096);
    const ProcessingResult result = runToEnd(controller, path);
    QCOMPARE(result.outcome.status, LogStatus::RowsFailed);
    QCOMPARE(result.outcome.failedRows, 1000U / failEvery);
    // 333 rows fail, and the list is expected to stop at its limit while failedRows goes on
    // counting.
    QCOMPARE(result.outcome.firstFailures.size(), BatchOutcome::FailuresKept);
    const QList<QByteArray> output = saved(controller).split('\n');
    for (std::size_t i = 0; i < result.outcome.firstFailures.size(); ++i) {
        // Row failEvery * (i + 1) fails; the header is line 1.
        const std::size_t line = failEvery * (i + 1) + 1;
        const QByteArray row = output.value(static_cast<qsizetype>(line - 1));
        const QByteArray message = row.mid(row.lastIndexOf(',') + 1);
        QVERIFY(!message.isEmpty());
        QCOMPARE(QString::fromStdString(result.outcome.firstFailures[i]),
                 QStringLiteral("line %1: %2").arg(line).arg(QString::fromUtf8(message)));
    }
}

// A controller's fault codes: the failed rows are gaps, the marked ones
// crosses beside the curve, never points of it; both are counted.
void ProcessingControllerTest::faultCodesFailOrAreMarkedNeverPlainPoints() {
    using kilnwise::testing::FaultRows;
    using kilnwise::testing::FaultVerdict;
    const QString path = writeLog(QStringLiteral("fault-codes.csv"), kilnwise::testing::FaultLog());
    ProcessingController controller;
    const ProcessingResult result = runToEnd(controller, path);
    std::uint64_t marked = 0, failed = 0;
    for (const auto& row : FaultRows) {
        marked += row.verdict == FaultVerdict::Marked ? 1 : 0;
        failed += row.verdict == FaultVerdict::Failed ? 1 : 0;
    }
    QCOMPARE(result.outcome.markedRows, marked);
    QCOMPARE(result.outcome.failedRows, failed);
    QVERIFY(result.outcome.notices.find(std::to_string(marked) + " of 9 rows lie outside") != std::string::npos);
    QVERIFY(result.chart);
    const auto& chart = *result.chart;
    QCOMPARE(chart.rows(), FaultRows.size());
    QCOMPARE(chart.markedRows, marked);
    QCOMPARE(chart.outsideModel.size(), FaultRows.size());
    for (std::size_t i = 0; i < FaultRows.size(); ++i) {
        const FaultVerdict verdict = FaultRows[i].verdict;
        QVERIFY2(std::isnan(chart.potential[i]) == (verdict != FaultVerdict::Computed), FaultRows[i].fields.c_str());
        QVERIFY2(std::isnan(chart.outsideModel[i]) == (verdict != FaultVerdict::Marked), FaultRows[i].fields.c_str());
        // The temperature curve skips the fault codes (-999, -300) and the
        // furnace read cold (0): none of them scales the axis.
        const std::string& fields = FaultRows[i].fields;
        const double written = std::stod(fields.substr(fields.find(',', 6) + 1));
        QVERIFY2(std::isnan(chart.temperature[i]) == (written < 700 || written > 1100), fields.c_str());
    }
    // Drawn: a cross for each marked row, the curve through the others only.
    const auto range = kilnwise::atmosphere::FullRange(chart);
    QVERIFY(range);
    const auto model = kilnwise::atmosphere::LogChart(chart, *range, 800, kilnwise::atmosphere::Unit::Celsius, {'.'});
    std::size_t crosses = 0, curvePoints = 0;
    for (const auto& series : model.series) {
        std::size_t points = 0;
        for (const auto& piece : series.pieces) points += piece.size();
        if (series.kind == kilnwise::atmosphere::SeriesKind::Crosses) crosses += points;
        if (series.name == "carbon potential") curvePoints = points;
    }
    QCOMPARE(crosses, static_cast<std::size_t>(marked));
    QCOMPARE(curvePoints, FaultRows.size() - static_cast<std::size_t>(marked + failed));
    QVERIFY(kilnwise::atmosphere::RowReadout(chart, 3, kilnwise::atmosphere::Unit::Celsius, {'.'})
                .find("%C (outside the model's range)") != std::string::npos);
}

void ProcessingControllerTest::cancelMidRunLeavesNoFile() {
    const QString path = writeLog(QStringLiteral("long.csv"), GeneratedLog(20000));
    ProcessingController controller;
    controller.setBlockBytes(4096);
    QSemaphore reached;
    QSemaphore release;
    // The run stops before its third read, with most of the log unread. The lambda holds both
    // semaphores by reference, so they must outlive the run.
    controller.setSourceWrapper([&](ByteSource& file) { return std::make_unique<GatedSource>(file, 3, reached, release); });
    QSignalSpy finished(&controller, &ProcessingController::finished);
    controller.start(path, LogChoices{});
    // This blocks the test's thread without running its event loop, so the reading has to happen
    // on another thread.
    QVERIFY(reached.tryAcquire(1, 60000));
    // Cancelled while the read is still held: released first, a fast run could reach the end
    // before the cancel.
    controller.cancel();
    release.release();
    QVERIFY(finished.wait(60000));
    const auto result = finished.takeFirst().at(0).value<ProcessingResult>();
    QCOMPARE(result.outcome.status, LogStatus::Cancelled);
    QVERIFY(result.outcome.rows < 20000U);
    QVERIFY(!controller.hasOutput());
    QVERIFY(QDir(controller.temporaryFolder()).isEmpty());
    // Checked before saved is called below, since that puts saved.csv into this same folder.
    QCOMPARE(QDir(scratch_().path()).entryList(QDir::Files), QStringList{QStringLiteral("long.csv")});

    // The next run starts afresh and reads the whole log.
    controller.setSourceWrapper({});
    const ProcessingResult again = runToEnd(controller, path);
    QCOMPARE(again.outcome.status, LogStatus::Complete);
    QCOMPARE(again.outcome.rows, 20000U);
    // The controller still works in 4 KiB blocks here, so the equal bytes also show that the block
    // size leaves no trace in the output.
    QCOMPARE(saved(controller), QByteArray::fromStdString(RunBatchReference(path, {}, scratchPath()).out));
}

namespace {

// In front of the log's file: after read number changeAfter, changes the
// file as the test says, while the run has most of it still to read.
class ChangingSource : public ByteSource {
public:
    ChangingSource(ByteSource& next, int changeAfter, std::function<void()> change)
        : next_(next), changeAfter_(changeAfter), change_(std::move(change)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t got = next_.Read(buffer, size);
        if (++reads_ == changeAfter_) change_();
        return got;
    }

private:
    ByteSource& next_;
    int changeAfter_;
    std::function<void()> change_;
    int reads_ = 0;
};

} // namespace

void ProcessingControllerTest::aLogCutShortMidRunFails_data() {
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("truncated") << false;
    QTest::newRow("truncated and written anew, longer") << true;
}

// A log truncated while it is processed (a logger that restarts, a log
// rotated in place) ends the run as failed with the engine's reason, not as
// done: nothing is offered for saving, nothing is left of the output.
void ProcessingControllerTest::aLogCutShortMidRunFails() {
    QFETCH(bool, rewritten);
    const std::string text = GeneratedLog(20000);
    const QString path = writeLog(QStringLiteral("cut.csv"), text);
    ProcessingController controller;
    controller.setBlockBytes(4096);
    const std::string newLog = GeneratedLog(30000).replace(0, 4, "TIME");
    controller.setSourceWrapper([&](ByteSource& file) {
        return std::make_unique<ChangingSource>(file, 5, [&] {
            QFile log(path);
            if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
            if (rewritten) log.write(newLog.data(), static_cast<qint64>(newLog.size()));
        });
    });
    const ProcessingResult result = runToEnd(controller, path);
    QCOMPARE(result.outcome.status, LogStatus::Failed);
    const std::string name = "'" + QDir::toNativeSeparators(path).toStdString() + "'";
    const std::string reason =
        rewritten ? name + " was rewritten while it was read: the output is not of one log\n"
                  : name + " was truncated while it was read (from " + kilnwise::atmosphere::GroupedCount(text.size()) +
                        " to 0 bytes): the output is not the whole log\n";
    QVERIFY2(result.outcome.notices.ends_with(reason), result.outcome.notices.c_str());
    QVERIFY(result.outcome.rows < 20000U);
    QVERIFY(!controller.hasOutput());
    QVERIFY(QDir(controller.temporaryFolder()).isEmpty());
    QString error;
    QVERIFY(!controller.saveOutput(scratch_().filePath(QStringLiteral("saved.csv")), error));
}

// A cleaner of the temporary folder removes the output's folder between two
// runs: the next run makes it again, and its output can be saved.
void ProcessingControllerTest::temporaryFolderGoneBetweenRuns() {
    const QString path = writeLog(QStringLiteral("log.csv"), GeneratedLog(500));
    const QByteArray expected = QByteArray::fromStdString(RunBatchReference(path, {}, scratchPath()).out);
    ProcessingController controller;
    QCOMPARE(runToEnd(controller, path).outcome.status, LogStatus::Complete);
    const QString before = controller.temporaryFolder();
    QVERIFY(QDir(before).removeRecursively());
    QVERIFY(!QFileInfo::exists(before));

    const ProcessingResult again = runToEnd(controller, path);
    QVERIFY2(again.outcome.status == LogStatus::Complete, again.outcome.notices.c_str());
    QVERIFY(controller.hasOutput());
    QVERIFY(QFileInfo(controller.temporaryFolder()).isDir());
    QCOMPARE(saved(controller), expected);
}

// The folder is not made with the controller, which the window makes
// before its first frame, but by the first run or once the window asks:
// either way the run's output is in it and saved whole.
void ProcessingControllerTest::temporaryFolderWaitsForARunOrTheWindow_data() {
    QTest::addColumn<bool>("prepared");
    QTest::newRow("made by the first run") << false;
    QTest::newRow("made when the window asks") << true;
}

void ProcessingControllerTest::temporaryFolderWaitsForARunOrTheWindow() {
    QFETCH(bool, prepared);
    const QString path = writeLog(QStringLiteral("log.csv"), GeneratedLog(50));
    const QByteArray expected = QByteArray::fromStdString(RunBatchReference(path, {}, scratchPath()).out);
    ProcessingController controller;
    QVERIFY2(controller.temporaryFolder().isEmpty(), qPrintable(controller.temporaryFolder()));
    QString made;
    if (prepared) {
        controller.prepareFolder();
        made = controller.temporaryFolder();
        QVERIFY(QFileInfo(made).isDir());
    }
    QCOMPARE(runToEnd(controller, path).outcome.status, LogStatus::Complete);
    QVERIFY(QFileInfo(controller.temporaryFolder()).isDir());
    if (prepared) QCOMPARE(controller.temporaryFolder(), made);
    QCOMPARE(saved(controller), expected);
}

// A QCoreApplication is enough: the tests need an event loop for the signals but no display.
QTEST_GUILESS_MAIN(ProcessingControllerTest)
#include "processing_controller_test.moc"
