// The window by keyboard and at the sizes of office screens: each menu's
// accelerators are its own, an Alt and a letter that nothing takes types
// nothing, the splitter stays where the user left it, the reason Process
// waits is in sight, and the window fits the screen it opens on.

#include "workbench/window/workbench_window.h"

#include "workbench/chart/log_chart_view.h"
#include "workbench/mapping/input_row.h"
#include "workbench/mapping/mapping_panel.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using kilnwise::atmosphere::Input;
using kilnwise::workbench::LogChartView;
using kilnwise::workbench::LogView;
namespace atmosphere = kilnwise::atmosphere;
using kilnwise::workbench::WorkbenchWindow;

namespace {

// The letter after a single '&' of a menu text, lower case; none for none.
QChar Accelerator(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every menu's accelerators among its own entries, submenus opened as the
// user opens them (so that a list filled on opening is filled).
void CheckMenu(QMenu* menu, const QString& path) {
    emit menu->aboutToShow();
    QHash<QChar, QString> seen;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
        const QChar key = Accelerator(action->text());
        QVERIFY2(!key.isNull(), qPrintable(path + QStringLiteral(" > ") + action->text() + QStringLiteral(": no accelerator")));
        QVERIFY2(!seen.contains(key), qPrintable(path + QStringLiteral(": '") + key + QStringLiteral("' for both ") +
                                                 seen.value(key) + QStringLiteral(" and ") + action->text()));
        seen.insert(key, action->text());
        if (action->menu() != nullptr) CheckMenu(action->menu(), path + QStringLiteral(" > ") + action->text());
    }
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(settingsFolder_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    }
    void init() {
        QSettings().clear();
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void everyMenusAcceleratorsAreUnique() {
        WorkbenchWindow window;
        QHash<QChar, QString> bar;
        for (QAction* action : window.menuBar()->actions()) {
            const QChar key = Accelerator(action->text());
            QVERIFY2(!key.isNull() && !bar.contains(key), qPrintable(action->text()));
            bar.insert(key, action->text());
            CheckMenu(action->menu(), action->text());
        }
        QVERIFY(bar.size() >= 3);
    }

    // In the log view, processed, with its failed rows and a gas reading
    // shown, each Alt and letter leads to one field or button: a letter
    // bound twice takes the user to the first, or to each in turn.
    void theLogViewsLettersAreItsOwn() {
        WorkbenchWindow window;
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openLog(write("time,probe,temp,co,dew point\n0,1100,900,0.2,-5\n60,x,905,0.2,-5\n")));
        LogView* view = window.logView();
        QSignalSpy finished(view->controller(), &kilnwise::workbench::ProcessingController::finished);
        view->process();
        QVERIFY(finished.wait(30000));
        QHash<QChar, QString> seen;
        const QList<QWidget*> widgets = view->findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->buddy() != nullptr) {
                text = label->text();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                text = button->text();
            }
            const QChar key = Accelerator(text);
            if (key.isNull() || !widget->isVisibleTo(&window)) continue;
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("Alt+%1 for both '%2' and '%3'").arg(key, seen.value(key), text)));
            seen.insert(key, text);
        }
        QVERIFY2(seen.size() >= 10, qPrintable(QStringList(seen.values()).join(QStringLiteral(", "))));
        // Nor does a letter of the window's menus lead into the view.
        for (QAction* action : window.menuBar()->actions()) {
            const QChar key = Accelerator(action->text());
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("Alt+%1 for both the menu '%2' and '%3'")
                                                         .arg(key, action->text(), seen.value(key))));
        }
    }

    // The command that ends the program is named as the platform names it.
    void theProgramEndsAsThePlatformSays() {
        WorkbenchWindow window;
        const QAction* quit = window.findChild<QAction*>(QStringLiteral("quitAction"));
        QVERIFY(quit != nullptr);
#ifdef Q_OS_WIN
        QCOMPARE(quit->text(), QStringLiteral("E&xit"));
#else
        QCOMPARE(quit->text(), QStringLiteral("&Quit"));
        QCOMPARE(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
#endif
    }

    // Alt+Q has no field in the log view: the value that has the focus
    // stays as typed.
    void anUnboundAltLetterTypesNothing() {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.openLog(write("probe,temp\n1100,900\n")));
        QLineEdit* value = window.logView()->mappingPanel()->row(Input::Co)->valueEdit();
        value->setFocus();
        QTest::keyClicks(value, QStringLiteral("0.2"));
        QTest::keyClick(value, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(value, Qt::Key_J, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(value->text(), QStringLiteral("0.2"));
        // A bound one still leads to its field.
        QTest::keyClick(value, Qt::Key_T, Qt::AltModifier);
        QVERIFY(window.logView()->mappingPanel()->row(Input::Temp)->columnBox()->hasFocus());
    }

    void theSplittersPlaceIsKept() {
        QList<int> sizes;
        {
            WorkbenchWindow window;
            window.resize(1000, 760);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QSplitter* splitter = window.logView()->splitter();
            const QList<int> before = splitter->sizes();
            QCOMPARE(before.size(), 2);
            splitter->setSizes({before[0] - 90, before[1] + 90});
            sizes = splitter->sizes();
            QVERIFY(sizes != before);
            window.close();
        }
        WorkbenchWindow next;
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.logView()->splitter()->sizes(), sizes);
    }

    // Process is disabled while a question is open: the line beside it
    // says which field to answer, whatever the mapping panel shows.
    void theReasonProcessWaitsIsInSight() {
        WorkbenchWindow window;
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openLog(write("time,temp\n0,900\n")));
        const QLabel* reason = window.logView()->processReasonLabel();
        QVERIFY(!window.logView()->canProcess());
        QVERIFY(reason->isVisible());
        QVERIFY2(reason->text().contains(QStringLiteral("Probe voltage (Alt+G)")), qPrintable(reason->text()));
        QVERIFY(!reason->visibleRegion().isEmpty());
        QLineEdit* value = window.logView()->mappingPanel()->row(Input::Probe)->valueEdit();
        QTest::keyClicks(value, QStringLiteral("abc"));
        QVERIFY2(reason->text().contains(QStringLiteral("Probe voltage (Alt+G): 'abc'")), qPrintable(reason->text()));
        value->clear();
        QTest::keyClicks(value, QStringLiteral("1100"));
        QVERIFY(window.logView()->canProcess());
        QVERIFY(!reason->isVisible());
    }

    // On a screen of office size the window opens within it, with a chart
    // of a height that reads.
    void theWindowFitsItsScreen() {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(window.frameGeometry().width() <= screen.width() && window.frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QVERIFY(window.minimumSizeHint().height() <= screen.height());
        const int lines = window.logView()->chartView()->height() / window.fontMetrics().lineSpacing();
        QVERIFY2(lines >= 12, qPrintable(QString::number(lines)));
    }

    // A size kept from a larger screen, or from a smaller scale, opens
    // within this one.
    void aKeptSizeLargerThanTheScreenIsCut() {
        QSize screen;
        {
            WorkbenchWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            screen = window.screen()->availableGeometry().size();
            window.resize(screen + QSize(300, 200));
            QTRY_COMPARE(window.size(), screen + QSize(300, 200));
            window.close();
        }
        WorkbenchWindow next;
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QVERIFY2(next.width() <= screen.width() && next.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(next.width()).arg(next.height())));
    }

    // Another choice keeps the chart of the run before in sight until the
    // new run is ready; it is then no chart to export or save.
    void aChangedChoiceKeepsTheChartUntilTheNewRun() {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openLog(write("time,probe,temp,co\n0,1100,900,0.2\n60,1110,905,0.2\n120,1120,910,0.2\n")));
        LogView* view = window.logView();
        QSignalSpy finished(view->controller(), &kilnwise::workbench::ProcessingController::finished);
        view->process();
        QVERIFY(finished.wait(30000));
        QVERIFY(view->hasChart());
        QLineEdit* co = view->mappingPanel()->row(Input::Co)->valueEdit();
        QTest::keyClicks(co, QStringLiteral("0.25"));
        QVERIFY(view->chartView()->hasData());
        QVERIFY(view->chartKept());
        QVERIFY(!view->hasChart());
        QVERIFY(!view->hasProcessedOutput());
        QVERIFY(view->summaryText().contains(QStringLiteral("the chart shows the run before")));
        view->process();
        QVERIFY(view->chartView()->hasData());  // still, while the run goes
        QVERIFY(finished.wait(30000));
        QVERIFY(view->hasChart());
        QVERIFY(!view->chartKept());
    }

    // A failed row chosen in the list is shown on the chart: the list and
    // the readout name the same row, whatever line of the file it is on.
    void aFailedRowChosenInTheListIsShownOnTheChart() {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openLog(write("note,probe,temp,co\n\"two\nlines\",1100,900,0.2\n,1110,905,0.2\n,x,910,0.2\n"
                                     ",1120,915,0.2\n")));
        LogView* view = window.logView();
        QSignalSpy finished(view->controller(), &kilnwise::workbench::ProcessingController::finished);
        view->process();
        QVERIFY(finished.wait(30000));
        QListWidget* failures = view->failureList();
        QCOMPARE(failures->count(), 1);
        QVERIFY2(failures->item(0)->text().startsWith(QStringLiteral("row 3, line 5: Probe voltage: 'x'")),
                 qPrintable(failures->item(0)->text()));
        failures->setCurrentRow(0);
        QCOMPARE(view->chartView()->cursorRow(), std::optional<std::size_t>(2));
        QVERIFY2(view->chartView()->readout().startsWith(QStringLiteral("row 3: failed")),
                 qPrintable(view->chartView()->readout()));
    }

    // The columns the model reads are series the user shows: with them
    // shown, the failed row chosen in the list is still the row the
    // readout names, and the readout gives its readings as the log writes
    // them (volts, percent), the carbon potential still drawn over them.
    void aFailedRowsReadingsAreReadOutInTheLogsUnits() {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openLog(write("note,Probe (V),temp,CO (%)\n\"two\nlines\",1.1,900,20\n,1.11,905,20\n"
                                     ",1.15,910,-5\n,1.12,915,20\n")));
        LogView* view = window.logView();
        QSignalSpy finished(view->controller(), &kilnwise::workbench::ProcessingController::finished);
        view->process();
        QVERIFY(finished.wait(30000));
        LogChartView* chart = view->chartView();
        const QStringList names = chart->seriesNames();
        QVERIFY2(names.contains(QStringLiteral("Probe (V)")) && names.contains(QStringLiteral("CO (%)")),
                 qPrintable(names.join(QStringLiteral(", "))));
        QVERIFY(!chart->seriesShown(QStringLiteral("Probe (V)")));  // hidden until shown
        chart->setSeriesShown(QStringLiteral("Probe (V)"), true);
        chart->setSeriesShown(QStringLiteral("CO (%)"), true);
        QListWidget* failures = view->failureList();
        QCOMPARE(failures->count(), 1);
        QVERIFY2(failures->item(0)->text().startsWith(QStringLiteral("row 3, line 5: ")),
                 qPrintable(failures->item(0)->text()));
        failures->setCurrentRow(0);
        QCOMPARE(chart->cursorRow(), std::optional<std::size_t>(2));
        const QString readout = chart->readout();
        QVERIFY2(readout.startsWith(QStringLiteral("row 3: failed")) && readout.endsWith(QStringLiteral(
                                                                               ", Probe (V) 1.15, CO (%) -5")),
                 qPrintable(readout));
        const atmosphere::ChartModel& model = chart->model();
        QVERIFY(!model.series.empty());
        QCOMPARE(model.series.front().name, std::string("carbon potential"));
        QVERIFY(std::any_of(model.series.begin(), model.series.end(),
                            [](const atmosphere::ChartSeries& s) { return s.name == "Probe (V)"; }));
    }

private:
    QString write(const QByteArray& bytes) {
        const QString path = folder_->filePath(QStringLiteral("log %1.csv").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    QTemporaryDir settingsFolder_;
    std::unique_ptr<QTemporaryDir> folder_;
    int files_ = 0;
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
