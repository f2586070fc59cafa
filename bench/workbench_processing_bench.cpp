// Driver of bench/workbench_processing.sh: processes one log as the
// workbench does, headless: the processing controller on its worker
// thread, in a GUI application (whose start-up state the worker starts
// from), a snapshot of the chart data taken at each progress report as the
// log view takes one. It measures what the window would feel: the wall
// time of the run, the longest the event loop went without serving a 5 ms
// timer, and the peak resident memory, the whole log's chart decimated once
// at the end as the window draws it. Drawing the chart is the chart view's
// own benchmark.
//
// Usage: kilnwise_bench_workbench LOG [SAVE_AS]
// Prints one line: "seconds S rows N status K stall_ms M vmhwm_kb H";
// with SAVE_AS, saves the processed log there, for the script to compare
// with kilnwise-calc's output.

#include "workbench/window/processing_controller.h"

#include "atmosphere/chart/log_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

using kilnwise::workbench::ProcessingController;
using kilnwise::workbench::ProcessingResult;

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
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: kilnwise_bench_workbench LOG [SAVE_AS]\n");
        return 2;
    }

    ProcessingController controller;
    std::shared_ptr<const kilnwise::atmosphere::LogChartData> shown;
    QObject::connect(&controller, &ProcessingController::progressed, [&] { shown = controller.chartData(); });

    // The event loop's pulse: the largest gap between two ticks of a 5 ms
    // timer is the longest the window would have been unresponsive.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    int exitCode = 0;
    QElapsedTimer wall;
    QObject::connect(&controller, &ProcessingController::finished, [&](const ProcessingResult& result) {
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        probe.stop();
        // The whole log drawn once, as the window shows it when the run
        // is done: the peak memory counts what a redraw reads.
        if (result.chart) {
            if (const auto range = kilnwise::atmosphere::FullRange(*result.chart)) {
                const auto model = kilnwise::atmosphere::LogChart(*result.chart, *range, 1200, kilnwise::atmosphere::Unit::Celsius,
                                                                  kilnwise::NumberFormat{'.'});
                if (model.series.empty()) exitCode = 1;
            }
        }
        if (arguments.size() > 2) {
            QString error;
            if (!controller.saveOutput(arguments.at(2), error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                exitCode = 1;
            }
        }
        std::printf("seconds %.4f rows %llu status %d stall_ms %lld vmhwm_kb %ld\n", seconds,
                    static_cast<unsigned long long>(result.outcome.rows), static_cast<int>(result.outcome.status),
                    static_cast<long long>(longestGap), PeakResidentKib());
        QApplication::exit(exitCode);
    });

    QTimer::singleShot(0, [&] {
        sinceTick.start();
        probe.start();
        wall.start();
        controller.start(arguments.at(1), {});
    });
    return QApplication::exec();
}
