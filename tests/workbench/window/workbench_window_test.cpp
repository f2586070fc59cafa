// The workbench's window as a user drives it, through its commands: a log
// opened, processed and saved gives what kilnwise-calc batch writes for the
// same choices, and what the committed fixture holds; Save As waits for a
// processed log; the units, the recent files and the window's size are
// kept between runs; failures are message boxes naming the file.

#include "support/fault_code_log.h"
#include "workbench/window/workbench_window.h"

#include "workbench/casework/case_view.h"
#include "workbench/follow/follow_controller.h"

#include "workbench/mapping/mapping_panel.h"
#include "workbench/settings/recent_files.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include "batch_reference.h"
#include "gated_source.h"
#include "ui/modal_dialog_guard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTabWidget>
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
    void followedLogRewrittenStartsOver();
    void saveAsOntoTheLogIsRefused();
    void windowSizeKept();
    void quitDuringProcessingAsksFirst_data();
    void quitDuringProcessingAsksFirst();
    void longLineShownCut_data();
    void longLineShownCut();
    void aTabIsMadeWhenFirstOpened_data();
    void aTabIsMadeWhenFirstOpened();
    void theOutputFolderIsMadeOnceTheWindowIsDrawn();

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

// A followed log written over from its start by a logger that restarts,
// to more than was read (in one write), starts the view over: the summary
// counts the new log's rows alone, the notice says why, and the chart
// holds the new log's rows only.
void WorkbenchWindowTest::followedLogRewrittenStartsOver() {
    WorkbenchWindow window;
    const QString log = fixtureLog();
    QVERIFY(window.openLog(log));
    Command(window, "followAction")->trigger();
    QVERIFY(window.logView()->following());
    QTRY_VERIFY_WITH_TIMEOUT(window.logView()->summaryText().contains(QStringLiteral("48 rows, 1 failed")), 20000);
    const QByteArray old = ReadAll(log);
    QByteArray next = old.left(old.indexOf('\n') + 1);
    for (int i = 0; i < 60; ++i) next += QString::asprintf("2027-01-03 08:%02d:00,1049.0,925,0.2,0,0.2\n", i).toLatin1();
    // Written over without an emptying first, it must leave nothing of the old log.
    QVERIFY(next.size() > old.size());
    {
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(next), next.size());
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.logView()->summaryText().contains(QStringLiteral("60 rows, 0 failed")), 20000);
    QVERIFY2(window.logView()->summaryText().contains(QStringLiteral("The log started over: '") + log +
                                                      QStringLiteral("' was rewritten; reading it again")),
             qPrintable(window.logView()->summaryText()));
    const auto chart = window.logView()->followController()->chartData();
    QCOMPARE(chart->rows(), std::size_t{60});
    for (std::size_t i = 0; i < chart->rows(); ++i) QCOMPARE(chart->temperature[i], 925.0);
    Command(window, "followAction")->trigger();
}

// Saved over the log it was processed from, under its own name or another
// spelling of it, the log would be lost: refused in a box that says so,
// the log as it was.
void WorkbenchWindowTest::saveAsOntoTheLogIsRefused() {
    WorkbenchWindow window;
    const QString log = fixtureLog();
    QVERIFY(openAndProcess(window, log));
    const QByteArray before = ReadAll(log);
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("sub")));
    for (const QString& target : {log, folder_->filePath(QStringLiteral("sub/../furnace-log.csv"))}) {
        QString reason;
        dialogs_->expect([&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) reason = box->informativeText();
            dialog->close();
        });
        QVERIFY(!window.saveProcessedAs(target));
        QCOMPARE(reason, QStringLiteral("'") + QDir::toNativeSeparators(log) +
                             QStringLiteral("' is the log it was processed from: saved over it, the log would be "
                                            "lost; choose another name."));
        QCOMPARE(ReadAll(log), before);
    }
    // Another name is saved as ever.
    QVERIFY(window.saveProcessedAs(folder_->filePath(QStringLiteral("furnace-log-cp.csv"))));
}

void WorkbenchWindowTest::windowSizeKept() {
    QSize size;
    {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Smaller than the first size, which fills most of the screen: a
        // window is never opened larger than its screen.
        size = (window.size() - QSize(113, 71)).expandedTo(window.minimumSizeHint());
        QVERIFY(size != window.size());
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

namespace {

// The longest text any label, list, menu of a box or cell of the window
// holds, with where it is.
QPair<qsizetype, QString> LongestText(const QWidget& window) {
    QPair<qsizetype, QString> longest{0, QString()};
    auto consider = [&longest](const QString& text, const QString& where) {
        if (text.size() > longest.first) longest = {text.size(), where + QStringLiteral(": ") + text.left(80)};
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) consider(label->text(), QStringLiteral("label"));
    for (const QListWidget* list : window.findChildren<QListWidget*>()) {
        for (int i = 0; i < list->count(); ++i) consider(list->item(i)->text(), QStringLiteral("list"));
    }
    for (const QComboBox* box : window.findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i) consider(box->itemText(i), QStringLiteral("box"));
    }
    for (const QTableWidget* table : window.findChildren<QTableWidget*>()) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (const QTableWidgetItem* item = table->horizontalHeaderItem(c)) consider(item->text(), QStringLiteral("header"));
            for (int r = 0; r < table->rowCount(); ++r) {
                if (const QTableWidgetItem* item = table->item(r, c)) consider(item->text(), QStringLiteral("cell"));
            }
        }
    }
    return longest;
}

} // namespace

void WorkbenchWindowTest::longLineShownCut_data() {
    const int size = 8 * 1024 * 1024;
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("previewCut");  // the preview's first block holds the long line, cut
    QTest::addColumn<bool>("processed");   // else the window asks for the probe's column
    QTest::addColumn<QString>("failure");  // how the failed row's message ends
    const QString notANumber = QStringLiteral("is not a valid floating point value");
    QTest::newRow("an 8 MB field") << "time,probe,temp,co\n1,1100,900,0.2\n2," + QByteArray(size, 'x') +
                                          ",900,0.2\n3,1100,900,0.2\n"
                                   << false << true << notANumber;
    // Within the first half megabyte a run reads, the preview holds it.
    QTest::newRow("a 300 KB field in the preview")
        << "time,probe,temp,co\n2," + QByteArray(300 * 1024, 'x') + ",900,0.2\n3,1100,900,0.2\n" << true << true
        << notANumber;
    QTest::newRow("100000 fields in the preview")
        << "time,probe,temp,co\n" + QByteArray("1,1100,900,0.2;").repeated(25000) + "\n2,1100,900,0.2\n" << true
        << true << QStringLiteral("fields where the header has 4");
    QTest::newRow("an 8 MB row without line ends")
        << "time,probe,temp,co\n" + QByteArray("1,1100,900,0.2;").repeated(size / 15) << false << true
        << QStringLiteral("fields where the header has 4");
    QTest::newRow("an 8 MB header") << QByteArray(size, 'a') + "\n1100\n" << true << false << QString();
}

// A log with a line of megabytes opens and processes, the window showing
// the start of the long field (and the end of a message quoting it) with an
// ellipsis, never the whole of it; the saved output still holds every byte.
void WorkbenchWindowTest::longLineShownCut() {
    QFETCH(QByteArray, log);
    QFETCH(bool, previewCut);
    QFETCH(bool, processed);
    QFETCH(QString, failure);
    const QString path = folder_->filePath(QStringLiteral("long-line.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(log), log.size());
    }
    WorkbenchWindow window;
    QVERIFY(window.openLog(path));
    QTableWidget* preview = window.logView()->mappingPanel()->previewTable();
    QVERIFY(preview->columnCount() > 0 && preview->columnCount() <= 201);
    constexpr qsizetype Bound = 1000;  // a few lines' worth, far from megabytes
    const auto opened = LongestText(window);
    QVERIFY2(opened.first < Bound, qPrintable(opened.second));
    bool cut = false;
    for (int c = 0; c < preview->columnCount(); ++c) {
        cut = cut || preview->horizontalHeaderItem(c)->text().contains(QChar(0x2026));
        for (int r = 0; r < preview->rowCount(); ++r) {
            if (const QTableWidgetItem* item = preview->item(r, c)) cut = cut || item->text().contains(QChar(0x2026));
        }
    }
    QCOMPARE(cut, previewCut);
    if (!processed) {
        QVERIFY(!window.logView()->canProcess());
        return;
    }

    QSignalSpy finished(window.logView()->controller(), &ProcessingController::finished);
    window.logView()->process();
    QVERIFY(finished.wait(120000));
    QVERIFY2(window.logView()->summaryText().contains(QStringLiteral(" 1 failed")),
             qPrintable(window.logView()->summaryText().left(300)));
    QListWidget* failures = window.logView()->failureList();
    QCOMPARE(failures->count(), 1);
    QVERIFY2(failures->item(0)->text().endsWith(failure), qPrintable(failures->item(0)->text().right(100)));
    const auto shown = LongestText(window);
    QVERIFY2(shown.first < Bound, qPrintable(shown.second));
    // What is saved is the engine's whole output, as kilnwise-calc writes it.
    const QString target = folder_->filePath(QStringLiteral("saved.csv"));
    QVERIFY(window.saveProcessedAs(target));
    QCOMPARE(ReadAll(target), QByteArray::fromStdString(RunBatchReference(path, {}, scratch()).out));
}

// Each tab opens by its key, in sight at once, in the units chosen before,
// Tab leading into its fields: the probe tools made only then, the case view
// already made out of sight once the window's first frame was drawn.
void WorkbenchWindowTest::aTabIsMadeWhenFirstOpened_data() {
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("madeBefore");
    QTest::newRow("probe tools, Ctrl+2") << QByteArray("kilnwise::workbench::ProbeToolsView") << int(Qt::Key_2) << false;
    QTest::newRow("case depth, Ctrl+3") << QByteArray("kilnwise::workbench::CaseView") << int(Qt::Key_3) << true;
}

void WorkbenchWindowTest::aTabIsMadeWhenFirstOpened() {
    QFETCH(QByteArray, view);
    QFETCH(int, key);
    QFETCH(bool, madeBefore);
    WorkbenchWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Command(window, "fahrenheitAction")->trigger();
    const auto made = [&]() -> QWidget* {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->inherits(view.constData())) return widget;
        }
        return nullptr;
    };
    if (madeBefore) QTRY_VERIFY(made() != nullptr);
    QCOMPARE(made() != nullptr, madeBefore);
    if (madeBefore) QVERIFY(!made()->isVisible());
    QTest::keyClick(&window, Qt::Key(key), Qt::ControlModifier);
    QWidget* shown = made();
    QVERIFY(shown != nullptr);
    QVERIFY(shown->isVisible());
    auto* tabs = qobject_cast<QTabWidget*>(window.centralWidget());
    QVERIFY(tabs != nullptr && tabs->currentWidget()->isAncestorOf(shown));
    QStringList labels;
    for (const QLabel* label : shown->findChildren<QLabel*>()) labels << label->text();
    const QString texts = labels.join(QLatin1Char('\n'));
    QVERIFY2(texts.contains(QStringLiteral("°F")) && !texts.contains(QStringLiteral("°C")), qPrintable(texts));
    // Tab from the tab bar leads into it, as into a tab made with the window.
    QVERIFY(QApplication::focusWidget() != nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()),
             QApplication::focusWidget()->metaObject()->className());
}

// The folder of a run's output (and the clearing of those that ended
// programs left) and the case view wait for the window's first frame, not
// the frame for them.
void WorkbenchWindowTest::theOutputFolderIsMadeOnceTheWindowIsDrawn() {
    WorkbenchWindow window;
    const ProcessingController* controller = window.logView()->controller();
    QVERIFY2(controller->temporaryFolder().isEmpty(), qPrintable(controller->temporaryFolder()));
    QVERIFY(window.findChild<kilnwise::workbench::CaseView*>() == nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(QFileInfo(controller->temporaryFolder()).isDir());
    QTRY_VERIFY(window.findChild<kilnwise::workbench::CaseView*>() != nullptr);
}

QTEST_MAIN(WorkbenchWindowTest)
#include "workbench_window_test.moc"
