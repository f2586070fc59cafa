// A run by keyboard alone, as a user without a mouse makes it: File > Open
// (Ctrl+O) and the path typed in the dialog, the question answered in the
// column box its letter leads to, Process (Alt+P), a band typed, and File >
// Report (Ctrl+R) with the report's path typed. Every key goes to the
// widget that has the focus, as a keyboard's would, and a field typed in
// is in sight: CMake runs this on a small screen at 200 % too.

#include "workbench/window/workbench_window.h"

#include "workbench/chart/log_chart_view.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/report/limits_panel.h"
#include "workbench/report/run_report_controller.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include "ui/modal_dialog_guard.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using kilnwise::workbench::LogView;
using kilnwise::workbench::ProcessingController;
using kilnwise::workbench::RunReportController;
using kilnwise::workbench::WorkbenchWindow;

namespace {

// The key to whatever has the focus now.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr, "nothing has the focus");
    QTest::keyClick(focus, key, modifiers);
}

// A file dialog answered by typing: its name field emptied, the path
// typed, Enter.
ModalDialogGuard::Handler TypePath(const QString& path, QString& title) {
    return [path, &title](QWidget* dialog) {
        title = dialog->windowTitle();
        // The keys go where the dialog puts the focus once it is active.
        // (a desktop makes a new dialog the active window; the test's
        // platform is asked to).
        dialog->activateWindow();
        if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) return;
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || !dialog->isAncestorOf(focus)) return;
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, path);
        QTest::keyClick(focus, Qt::Key_Return);
    };
}

// The widget with the focus is whole in sight: within the screen and not
// hidden by a scrolled area.
void InSight() {
    const QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    const QRect onScreen(focus->mapToGlobal(QPoint(0, 0)), focus->size());
    const QRect screen = focus->screen()->availableGeometry();
    QVERIFY2(screen.contains(onScreen), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on a screen of %6x%7")
                                                       .arg(QString::fromLatin1(focus->metaObject()->className()))
                                                       .arg(onScreen.x())
                                                       .arg(onScreen.y())
                                                       .arg(onScreen.width())
                                                       .arg(onScreen.height())
                                                       .arg(screen.width())
                                                       .arg(screen.height())));
    QCOMPARE(focus->visibleRegion().boundingRect(), focus->rect());
}

// Back in the window once a dialog has closed, as a desktop hands the
// activation back to it (the test's platform is asked to), with the focus
// where the window had it.
bool BackIn(QWidget& window) {
    if (QApplication::activeWindow() != &window) window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window && QApplication::focusWidget() != nullptr; });
}

} // namespace

class KeyboardRunTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(folder_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        // The dialog a user of this platform sees, whose keys a test can press.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    void openMapProcessAndReportByKeyboard() {
        // The probe's column is not named: the log opens with a question.
        const QString log = folder_.filePath(QStringLiteral("unnamed.csv"));
        {
            QFile file(log);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("time,ch_1,temp (degC),co (atm)\n2026-12-15 06:00:00,1080,900,0.2\n"
                       "2026-12-15 06:05:00,1090,905,0.2\n2026-12-15 06:10:00,1100,910,0.2\n");
        }
        const QString report = folder_.filePath(QStringLiteral("batch 17.pdf"));
        ModalDialogGuard dialogs;
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        LogView* view = window.logView();

        QString openTitle;
        dialogs.expect(TypePath(log, openTitle));
        Key(Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(view->logPath(), log);
        QCOMPARE(openTitle, QStringLiteral("Open a furnace log"));
        QVERIFY(BackIn(window));
        QVERIFY(!view->canProcess());

        // Back to as detected lies a Shift+Tab before the probe's column box.
        Key(Qt::Key_G, Qt::AltModifier);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view->mappingPanel()->detectedButton()));
        // Alt+G leads to the probe's column box, whose first choice is no
        // column; the next is the unnamed one.
        Key(Qt::Key_G, Qt::AltModifier);
        Key(Qt::Key_Home);
        Key(Qt::Key_Down);
        QVERIFY2(view->canProcess(), qPrintable(view->processReasonLabel()->text()));

        QSignalSpy made(view->runReport(), &RunReportController::reportMade);
        Key(Qt::Key_P, Qt::AltModifier);
        QVERIFY(made.wait(30000));
        QVERIFY(view->hasChart());
        QVERIFY2(view->summaryText().contains(QStringLiteral("3 rows done")), qPrintable(view->summaryText()));

        // The carbon potential band (Alt+B, its source; Tab, its field),
        // typed and counted with Enter.
        Key(Qt::Key_B, Qt::AltModifier);
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view->runReport()->panel()->carbonBand()));
        InSight();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.01:4"));
        Key(Qt::Key_Return);
        QVERIFY(made.wait(30000));
        const QString statistics = view->runReport()->panel()->summaryText();
        QVERIFY2(statistics.contains(QStringLiteral("in band 10 min")), qPrintable(statistics));

        QString reportTitle;
        QSignalSpy written(view->runReport(), &RunReportController::reportWritten);
        dialogs.expect(TypePath(report, reportTitle));
        Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(reportTitle, QStringLiteral("Write the run report"));
        QVERIFY(written.count() == 1 || written.wait(30000));
        QCOMPARE(written.takeFirst().at(0).toString(), report);
        QFile pdf(report);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));

        QVERIFY2(dialogs.failures().isEmpty(), qPrintable(dialogs.failures().join(QStringLiteral("; "))));
        QCOMPARE(dialogs.pendingExpectations(), 0);
    }

private:
    QTemporaryDir settings_, folder_;
};

QTEST_MAIN(KeyboardRunTest)
#include "keyboard_run_test.moc"
