// The workbench's window as a user drives it, through its commands: a log
// opened, processed and saved gives what kilnwise-calc batch writes for the
// same choices, and what the committed fixture holds; Save As waits for a
// processed log; the units, the recent files and the window's size are
// kept between runs; failures are message boxes naming the file.

#include "support/fault_code_log.h"
#include "workbench/window/workbench_window.h"

#include "workbench/mapping/mapping_panel.h"
#include "workbench/settings/recent_files.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include "batch_reference.h"
#include "gated_source.h"
#include "ui/modal_dialog_guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QMessageBox>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kilnwise::atmosphere::ByteSource;
using kilnwise::testing::GatedSource;
using kilnwise::testing::RunBatchReference;
using kilnwise::workbench::LogView;
using kilnwise::workbench::ProcessingController;
using kilnwise::workbench::UnitsPreference;
using kilnwise::workbench::WorkbenchWindow;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QAction* Command(const WorkbenchWindow& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

} // namespace

class WorkbenchWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savedLogIsBatchOutputByteForByte();
    void saveAsWaitsForAProcessedLog();
    void faultCodesAreCountedInTheSummary();
    void unitsPreferenceKept_data();
    void unitsPreferenceKept();
    void recentFilesNewestFirstWithoutMissingOnes();
    void failureBoxNamesTheFile();
    void droppedFileOpens();
    void followShowsRowsAsTheyCome();
    void windowSizeKept();
    void quitDuringProcessingAsksFirst_data();
    void quitDuringProcessingAsksFirst();

private:
    // The fixture log, copied where the window can open it.
    QString fixtureLog() {
        const QString path = folder_->filePath(QStringLiteral("furnace-log.csv"));
        if (!QFile::exists(path)) {
            QFile::copy(QStringLiteral(":/fixtures/furnace-log.csv"), path);
            // A copy takes the resource's read-only permissions, and Windows
            // refuses to delete a read-only file; a logger's log is writable.
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        }
        return path;
    }
    // Opens and processes the log through the window, to the end.
    bool openAndProcess(WorkbenchWindow& window, const QString& path) {
        if (!window.openLog(path)) return false;
        QSignalSpy finished(window.logView()->controller(), &ProcessingController::finished);
        window.logView()->process();
        return finished.wait(60000);
    }
    std::filesystem::path scratch() const { return std::filesystem::path(folder_->path().toStdWString()); }

    QTemporaryDir settingsFolder_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ModalDialogGuard> dialogs_;
};

void WorkbenchWindowTest::initTestCase() {
    // The settings of these runs stay in a folder of their own, on Windows too.
    QVERIFY(settingsFolder_.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
}

void WorkbenchWindowTest::init() {
    QSettings().clear();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    dialogs_ = std::make_unique<ModalDialogGuard>();
}

void WorkbenchWindowTest::cleanup() {
    const QStringList failures = dialogs_->failures();
    const int pending = dialogs_->pendingExpectations();
    dialogs_.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    QCOMPARE(pending, 0);
}

void WorkbenchWindowTest::savedLogIsBatchOutputByteForByte() {
    WorkbenchWindow window;
    const QString log = fixtureLog();
    QVERIFY(openAndProcess(window, log));
    const QString target = folder_->filePath(QStringLiteral("saved.csv"));
    QVERIFY(window.saveProcessedAs(target));
    const QByteArray saved = ReadAll(target);
    const QStringList arguments = window.logView()->mappingPanel()->batchArguments();
    QCOMPARE(saved, QByteArray::fromStdString(RunBatchReference(log, arguments, scratch()).out));
    // What the Linux command line writes for the fixture (checked by
    // workbench.batch_fixture), so that under Wine this compares the
    // Windows workbench with Linux.
    QCOMPARE(saved, ReadAll(QStringLiteral(":/fixtures/furnace-log-cp.csv")));
}

// A controller's fault codes: the summary counts the failed rows and, apart,
// the rows computed outside the model's range; the saved file is batch's.
void WorkbenchWindowTest::faultCodesAreCountedInTheSummary() {
    WorkbenchWindow window;
    const QString log = folder_->filePath(QStringLiteral("fault-codes.csv"));
    {
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::string text = kilnwise::testing::FaultLog();
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    QVERIFY(openAndProcess(window, log));
    const QString summary = window.logView()->summaryText();
    QVERIFY2(summary.contains(QStringLiteral("9 rows done, 4 failed.")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("3 outside the model's range (marked)")), qPrintable(summary));
    const QString target = folder_->filePath(QStringLiteral("saved.csv"));
    QVERIFY(window.saveProcessedAs(target));
    const QStringList arguments = window.logView()->mappingPanel()->batchArguments();
    QCOMPARE(ReadAll(target), QByteArray::fromStdString(RunBatchReference(log, arguments, scratch()).out));
}

void WorkbenchWindowTest::saveAsWaitsForAProcessedLog() {
    WorkbenchWindow window;
    QAction* saveAs = Command(window, "saveAsAction");
    QVERIFY(saveAs);
    QVERIFY(!saveAs->isEnabled());
    QVERIFY(window.openLog(fixtureLog()));
    QVERIFY(!saveAs->isEnabled());
    QSignalSpy finished(window.logView()->controller(), &ProcessingController::finished);
    window.logView()->process();
    QVERIFY(!saveAs->isEnabled());
    QVERIFY(finished.wait(60000));
    QVERIFY(saveAs->isEnabled());
    // Another log drops the processed one.
    const QString other = folder_->filePath(QStringLiteral("other.csv"));
    QVERIFY(QFile::copy(fixtureLog(), other));
    QVERIFY(window.openLog(other));
    QVERIFY(!saveAs->isEnabled());
}

void WorkbenchWindowTest::unitsPreferenceKept_data() {
    QTest::addColumn<QByteArray>("temperature");
    QTest::addColumn<QByteArray>("co");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<bool>("coPercent");
    QTest::newRow("°F, percent") << QByteArray("fahrenheitAction") << QByteArray("coPercentAction") << true << true;
    QTest::newRow("°F, fraction") << QByteArray("fahrenheitAction") << QByteArray("coFractionAction") << true << false;
    QTest::newRow("°C, percent") << QByteArray("celsiusAction") << QByteArray("coPercentAction") << false << true;
}

void WorkbenchWindowTest::unitsPreferenceKept() {
    QFETCH(QByteArray, temperature);
    QFETCH(QByteArray, co);
    QFETCH(bool, fahrenheit);
    QFETCH(bool, coPercent);
    const UnitsPreference wanted{fahrenheit, coPercent};
    {
        WorkbenchWindow window;
        // From the other units, so that every choice is a change.
        Command(window, fahrenheit ? "celsiusAction" : "fahrenheitAction")->trigger();
        Command(window, coPercent ? "coFractionAction" : "coPercentAction")->trigger();
        Command(window, temperature.constData())->trigger();
        Command(window, co.constData())->trigger();
        QCOMPARE(window.units(), wanted);
    }
    WorkbenchWindow next;
    QCOMPARE(next.units(), wanted);
    QVERIFY(Command(next, temperature.constData())->isChecked());
    QVERIFY(Command(next, co.constData())->isChecked());
}

void WorkbenchWindowTest::recentFilesNewestFirstWithoutMissingOnes() {
    WorkbenchWindow window;
    const QString first = fixtureLog();
    const QString second = folder_->filePath(QStringLiteral("second.csv"));
    QVERIFY(QFile::copy(first, second));
    QVERIFY(window.openLog(first));
    QVERIFY(window.openLog(second));
    QVERIFY(window.openLog(first));
    QCOMPARE(kilnwise::workbench::LoadRecentFiles(), (QStringList{first, second}));
    // A file that has gone since is said so, and leaves the list.
    QVERIFY(QFile::remove(second));
    dialogs_->expect([](QWidget* box) { box->close(); });
    QVERIFY(!window.openLog(second));
    QCOMPARE(kilnwise::workbench::LoadRecentFiles(), QStringList{first});
}

void WorkbenchWindowTest::failureBoxNamesTheFile() {
    WorkbenchWindow window;
    const QString missing = folder_->filePath(QStringLiteral("missing.csv"));
    QString text;
    QString reason;
    dialogs_->expect([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box) {
            text = box->text();
            reason = box->informativeText();
        }
        dialog->close();
    });
    QVERIFY(!window.openLog(missing));
    QVERIFY2(text.contains(QDir::toNativeSeparators(missing)), qPrintable(text));
    QVERIFY(!reason.isEmpty());
}

// A file dropped on the window opens as File > Open would open it; a drop
// of anything but one local file is not taken.
void WorkbenchWindowTest::droppedFileOpens() {
    WorkbenchWindow window;
    const QString log = fixtureLog();
    const auto drop = [&window](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        return true;
    };
    QVERIFY(!drop({QUrl(QStringLiteral("https://example.org/log.csv"))}));
    QVERIFY(!drop({QUrl::fromLocalFile(log), QUrl::fromLocalFile(log)}));
    QVERIFY(window.logView()->logPath().isEmpty());
    QVERIFY(drop({QUrl::fromLocalFile(log)}));
    QCOMPARE(QFileInfo(window.logView()->logPath()), QFileInfo(log));
    QVERIFY(window.logView()->canProcess());
}

// File > Follow keeps the summary current as the log grows, and stops
// when unchecked.
void WorkbenchWindowTest::followShowsRowsAsTheyCome() {
    WorkbenchWindow window;
    const QString log = fixtureLog();
    QVERIFY(window.openLog(log));
    QAction* follow = Command(window, "followAction");
    QVERIFY(follow && follow->isEnabled());
    follow->trigger();
    QVERIFY(window.logView()->following());
    QTRY_VERIFY_WITH_TIMEOUT(window.logView()->summaryText().contains(QStringLiteral("48 rows, 1 failed")), 20000);
    {
        QFile file(log);
        QVERIFY(file.open(QIODevice::Append));
        file.write("2026-12-15 10:00:00,1100.0,910,0.2,0,0.2\n2026-12-15 10:05:00,n/a,910,0.2,0,0.2\n");
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.logView()->summaryText().contains(QStringLiteral("50 rows, 2 failed")), 20000);
    // Processing waits while the log is followed.
    QVERIFY(!window.logView()->canProcess());
    follow->trigger();
    QVERIFY(!window.logView()->following());
    QVERIFY(window.logView()->canProcess());
}

void WorkbenchWindowTest::windowSizeKept() {
    QSize size;
    {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        size = window.size() + QSize(113, 71);
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        window.close();
    }
    WorkbenchWindow next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.size(), size);
}

void WorkbenchWindowTest::quitDuringProcessingAsksFirst_data() {
    QTest::addColumn<bool>("quit");
    QTest::newRow("stays when the user says no") << false;
    QTest::newRow("stops the run and quits on yes") << true;
}

void WorkbenchWindowTest::quitDuringProcessingAsksFirst() {
    QFETCH(bool, quit);
    WorkbenchWindow window;
    window.show();
    QVERIFY(window.openLog(fixtureLog()));
    ProcessingController* controller = window.logView()->controller();
    QSemaphore reached;
    QSemaphore release;
    controller->setBlockBytes(64);
    controller->setSourceWrapper([&](ByteSource& file) { return std::make_unique<GatedSource>(file, 2, reached, release); });
    window.logView()->process();
    QVERIFY(reached.tryAcquire(1, 60000));
    // The worker waits at the gate until the question is answered.
    dialogs_->expect([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        release.release();
        if (box) box->button(quit ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    QCOMPARE(window.close(), quit);
    QCOMPARE(window.isVisible(), !quit);
    if (quit) {
        QVERIFY(!controller->running());
        QVERIFY(QDir(controller->temporaryFolder()).isEmpty());
    } else {
        QVERIFY(window.logView()->processing());
        QSignalSpy finished(controller, &ProcessingController::finished);
        QVERIFY(finished.wait(60000));
    }
}

QTEST_MAIN(WorkbenchWindowTest)
#include "workbench_window_test.moc"
