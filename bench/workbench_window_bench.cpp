// Driver of bench/long_line.sh: the whole workbench window, headless, as a
// user meets a log: opened as from the command line (the inspection, the
// mapping and its preview), then processed to the end with the summary, the
// failed rows and the chart shown. It measures what the user would feel:
// the wall time of each step, the longest the event loop went without
// serving a 5 ms timer, and the peak resident memory.
//
// Usage: kilnwise_bench_workbench_window LOG
// Prints one line:
//   "open_s S process_s S status K stall_ms M vmhwm_kb H"
// status is the run's LogStatus (0 complete, 1 some rows failed, 2 failed,
// 3 cancelled), or -1 when the log opened but cannot be processed as it is
// (the mapping asks a question); the process exits 1 when it did not open.

#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"
#include "workbench/window/workbench_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using kilnwise::workbench::ProcessingController;
using kilnwise::workbench::ProcessingResult;
using kilnwise::workbench::WorkbenchWindow;

namespace {

// The peak resident set of this process, in KiB; 0 where /proc has none.
long PeakResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: kilnwise_bench_workbench_window LOG\n");
        return 2;
    }
    // A failure's message box would wait for a click: it is closed at once,
    // its text on standard error.
    QObject::connect(&app, &QApplication::focusChanged, [] {
        QTimer::singleShot(0, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    std::fprintf(stderr, "message box: %s\n", qPrintable(box->text().left(300)));
                    box->done(QMessageBox::Ok);
                }
            }
        });
    });

    WorkbenchWindow window;
    window.show();

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    double openSeconds = 0;
    QElapsedTimer wall;
    auto report = [&](double processSeconds, int status) {
        probe.stop();
        std::printf("open_s %.3f process_s %.3f status %d stall_ms %lld vmhwm_kb %ld\n", openSeconds, processSeconds,
                    status, static_cast<long long>(longestGap), PeakResidentKib());
        std::fflush(stdout);
    };
    QObject::connect(window.logView()->controller(), &ProcessingController::finished, &app,
                     [&](const ProcessingResult& result) {
                         // The window shows the result in the same turn of the loop;
                         // the next turns paint it.
                         QTimer::singleShot(50, [&, status = static_cast<int>(result.outcome.status)] {
                             report(static_cast<double>(wall.nsecsElapsed()) / 1e9, status);
                             QApplication::exit(0);
                         });
                     });

    QTimer::singleShot(100, [&] {
        sinceTick.start();
        probe.start();
        wall.start();
        const bool opened = window.openLog(arguments.at(1));
        // The loop paints what the opening showed before the run starts.
        QTimer::singleShot(50, [&, opened] {
            openSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
            if (!opened || !window.logView()->canProcess()) {
                report(0, -1);
                QApplication::exit(opened ? 0 : 1);
                return;
            }
            wall.restart();
            window.logView()->process();
        });
    });
    return QApplication::exec();
}
