// The Workbench on one office screen: the screen given by the test's
// platform (its size less the taskbar) and scale (QT_SCALE_FACTOR), as
// CMake lists them. Whatever the log shows, the window's smallest size
// fits the screen with room for its title bar, the reason Process waits is
// in sight at that size, and the chart keeps a height a plot reads in.

#include "workbench/window/workbench_window.h"

#include "workbench/chart/log_chart_view.h"
#include "workbench/report/run_report_controller.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kilnwise::workbench::LogView;
using kilnwise::workbench::WorkbenchWindow;

namespace {

// What a desktop puts above the window's own area: its title bar.
constexpr int TitleBarRoom = 32;

QString SizeText(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// The run's details (its summary, notices, bands, statistics) are whole in
// their strip, or it scrolls: none is squeezed out of reach.
void DetailsWholeOrScrolling(const LogView& view) {
    const auto* details = view.findChild<QScrollArea*>(QStringLiteral("runDetails"));
    QVERIFY(details != nullptr);
    const QWidget* content = details->widget();
    QVERIFY2(content->height() >= content->minimumSizeHint().height(),
             qPrintable(QStringLiteral("the details are %1 high in a strip of %2, need %3")
                            .arg(content->height())
                            .arg(details->height())
                            .arg(content->minimumSizeHint().height())));
    QVERIFY2(details->height() >= details->minimumHeight(),
             qPrintable(QStringLiteral("the strip is %1 high, its least %2").arg(details->height()).arg(details->minimumHeight())));
    QVERIFY2(content->width() <= details->viewport()->width() || details->horizontalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("the details are %1 wide in a strip of %2 with no way to them")
                            .arg(content->width())
                            .arg(details->viewport()->width())));
    QVERIFY2(content->width() >= content->minimumSizeHint().width(),
             qPrintable(QStringLiteral("the details are %1 wide in a strip of %2, need %3")
                            .arg(content->width())
                            .arg(details->viewport()->width())
                            .arg(content->minimumSizeHint().width())));
    if (content->width() > details->viewport()->width()) QVERIFY(details->horizontalScrollBar()->isVisible());
    if (content->height() > details->viewport()->height()) {
        QVERIFY(details->verticalScrollBar()->isVisible());
        QCOMPARE(details->verticalScrollBar()->maximum(), content->height() - details->viewport()->height());
    }
}

} // namespace

class OfficeScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(folder_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        // The screen is the one asked for, so that a platform that ignored
        // its size fails here rather than passing on a large screen.
        const QSize expected(qEnvironmentVariableIntValue("KILNWISE_TEST_SCREEN_WIDTH"),
                             qEnvironmentVariableIntValue("KILNWISE_TEST_SCREEN_HEIGHT"));
        QVERIFY(!expected.isEmpty());
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(qAbs(screen.width() - expected.width()) <= 1 && qAbs(screen.height() - expected.height()) <= 1,
                 qPrintable(SizeText(screen) + QStringLiteral(", want ") + SizeText(expected)));
    }

    void theWindowAtItsSmallestFitsAndShowsWhatMatters_data() {
        QTest::addColumn<QByteArray>("before");  // a log opened first, or none
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<bool>("processed");
        const QByteArray question("time,temp\n0,900\n");
        const QByteArray run("time,probe,temp,co\n2026-12-15 06:00,1100,900,0.2\n2026-12-15 06:05,x,905,0.2\n"
                             "2026-12-15 06:10,1110,910,0.2\n");
        // A question open: Process waits, and says for what.
        QTest::newRow("a question open") << QByteArray() << question << false;
        // A run done: the summary, a notice, the band's fields and the chart.
        QTest::newRow("processed") << QByteArray() << run << true;
        // The same after a log that asked a question: the details grow
        // within a window already laid out.
        QTest::newRow("processed after a question") << question << run << true;
        QTest::newRow("processed after another run") << run << run << true;
    }
    void theWindowAtItsSmallestFitsAndShowsWhatMatters() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, log);
        QFETCH(bool, processed);
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!before.isEmpty()) {
            QVERIFY(window.openLog(write(before)));
            if (window.logView()->canProcess()) {
                QSignalSpy made(window.logView()->runReport(), &kilnwise::workbench::RunReportController::reportMade);
                window.logView()->process();
                QVERIFY(made.wait(30000));
            }
            QCoreApplication::processEvents();
        }
        QVERIFY(window.openLog(write(log)));
        LogView* view = window.logView();
        if (processed) {
            // The statistics come after the run, and the strip grows then.
            QSignalSpy made(view->runReport(), &kilnwise::workbench::RunReportController::reportMade);
            view->process();
            QVERIFY(made.wait(30000));
            QVERIFY(view->hasChart());
        } else {
            QVERIFY(!view->canProcess());
        }
        // As the user sees it: once the window has laid itself out.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRect screen = window.screen()->availableGeometry();
        const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(smallest.width() <= screen.width() && smallest.height() + TitleBarRoom <= screen.height(),
                 qPrintable(QStringLiteral("smallest %1 with a title bar of %2 on %3")
                                .arg(SizeText(smallest))
                                .arg(TitleBarRoom)
                                .arg(SizeText(screen.size()))));
        QVERIFY2(window.frameGeometry().width() <= screen.width() && window.frameGeometry().height() <= screen.height(),
                 qPrintable(SizeText(window.frameGeometry().size())));

        // As it opens, and at its smallest, nothing of the run's details
        // is out of reach; there the reason is in sight and the chart reads.
        DetailsWholeOrScrolling(*view);
        if (QTest::currentTestFailed()) return;
        window.resize(smallest);
        QTRY_COMPARE(window.size(), smallest);
        QCoreApplication::processEvents();
        const QLabel* reason = view->processReasonLabel();
        if (!processed) {
            QVERIFY(reason->isVisible());
            QVERIFY2(reason->visibleRegion().boundingRect().height() >= reason->fontMetrics().height(),
                     qPrintable(QStringLiteral("%1 of the reason in sight").arg(reason->visibleRegion().boundingRect().height())));
        }
        // The chart, or the line that says where it will be.
        QVERIFY(!view->chartView()->visibleRegion().isEmpty());
        const int lines = view->chartView()->height() / window.fontMetrics().lineSpacing();
        QVERIFY2(lines >= (processed ? 7 : 3), qPrintable(QStringLiteral("the chart is %1 lines high (%2 px)")
                                                              .arg(lines)
                                                              .arg(view->chartView()->height())));
        DetailsWholeOrScrolling(*view);
        if (QTest::currentTestFailed()) return;
    }

    // Once laid out the window rests: fitting the details asks for no
    // layout again and again (which kept a processor busy while idle).
    void aLaidOutWindowRests() {
        WorkbenchWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openLog(write("time,probe,temp,co\n0,1100,900,0.2\n60,x,905,0.2\n")));
        QSignalSpy made(window.logView()->runReport(), &kilnwise::workbench::RunReportController::reportMade);
        window.logView()->process();
        QVERIFY(made.wait(30000));
        for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
        LayoutRequests requests;
        qApp->installEventFilter(&requests);
        for (int round = 0; round < 50; ++round) QCoreApplication::processEvents();
        qApp->removeEventFilter(&requests);
        QVERIFY2(requests.count < 10, qPrintable(QStringLiteral("%1 layout requests in 50 rounds of an idle loop").arg(requests.count)));
    }

private:
    // Counts the layout requests delivered to any widget.
    struct LayoutRequests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    };

    QString write(const QByteArray& bytes) {
        const QString path = folder_.filePath(QStringLiteral("log %1.csv").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    QTemporaryDir settings_, folder_;
    int files_ = 0;
};

QTEST_MAIN(OfficeScreenTest)
#include "office_screen_test.moc"
