// Redrawing the chart of a processed log (1,000,000 rows, or
// KILNWISE_BENCH_ROWS), as the log view does on every zoom, pan or resize:
// the min/max decimation of every series into the model, then painting it.
// The log is generated in memory and processed with the chart's collector
// as the run's row sink, outside the timed loop. Target: under 30 ms per
// redraw at any length. ProcessedLog times what the chart adds to the run
// itself (bench/chart_cost.sh takes the ratio).
//   KILNWISE_BENCH_ROWS=10000000 kilnwise_bench_chart [google benchmark flags]

#include "atmosphere/chart/log_chart.h"
#include "atmosphere/chart/log_chart_data.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/worker_count.h"
#include "workbench/chart/chart_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kilnwise;
using namespace kilnwise::atmosphere;

class NullSink : public ByteSink {
public:
    void Write(std::string_view) override {}
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view text) : text_(text) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, text_.size());
        std::memcpy(buffer, text_.data(), count);
        text_.remove_prefix(count);
        return count;
    }

private:
    std::string_view text_;
};

// A day of a furnace log, its rows spread evenly over it: a probe voltage and a
// temperature that wander, a soot limit asked for, an unreadable probe
// reading now and then.
std::size_t LogRows() {
    const char* rows = std::getenv("KILNWISE_BENCH_ROWS");
    return rows != nullptr && std::atol(rows) > 0 ? static_cast<std::size_t>(std::atol(rows)) : 1000000;
}

// KILNWISE_BENCH_LOG: a log file to run instead (bench/chart_cost.sh
// hands it the log of bench/workbench_processing.sh); its rows must number
// KILNWISE_BENCH_ROWS.
std::string LogFromFile() {
    const char* path = std::getenv("KILNWISE_BENCH_LOG");
    if (path == nullptr) return {};
    std::string text;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char buffer[1 << 16];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

const std::string& MillionRowLog() {
    static const std::string log = [] {
        if (std::string file = LogFromFile(); !file.empty()) return file;
        std::string text = "time,probe,temp,co\n";
        char row[160];
        for (int i = 0; i < static_cast<int>(LogRows()); ++i) {
            const double seconds = i * (86400.0 / static_cast<double>(LogRows()));
            const int whole = static_cast<int>(seconds);
            const double probe = 1100 + 40 * std::sin(i / 20000.0) + 4 * std::sin(i * 0.37);
            const double temperature = 925 + 5 * std::sin(i / 50000.0);
            if (i % 10007 == 0) {
                std::snprintf(row, sizeof row, "2026-03-04 %02d:%02d:%02d,n/a,%.1f,0.2\n", whole / 3600,
                              whole / 60 % 60, whole % 60, temperature);
            } else {
                std::snprintf(row, sizeof row, "2026-03-04 %02d:%02d:%02d,%.1f,%.1f,0.2\n", whole / 3600,
                              whole / 60 % 60, whole % 60, probe, temperature);
            }
            text += row;
        }
        return text;
    }();
    return log;
}

BatchOptions MillionRowOptions(bool sootLimit) {
    BatchOptions options;
    options.columns.gas.sootLimit = sootLimit;
    // As many as the cores the process may use, as the Workbench runs.
    options.workerThreads = WorkerCount(std::nullopt, std::nullopt);
    return options;
}

// The log processed as the workbench processes it, the chart taking the
// rows beside the output; spilled: its full chunks in a file of the
// temporary folder, as the Workbench keeps them.
std::shared_ptr<const LogChartData> Processed(bool spilled) {
    NullSink sink;
    MemorySource source(MillionRowLog());
    LogChartCollector collector;
    if (spilled) {
        const char* folder = std::getenv("TMPDIR");
        collector.SpillRowsTo(folder != nullptr ? folder : "/tmp");
    }
    BatchOptions options = MillionRowOptions(true);
    options.rowSink = &collector;
    RunBatchPipeline(source, sink, options);
    return collector.Snapshot();
}

std::shared_ptr<const LogChartData> SpilledRows() {
    static std::shared_ptr<const LogChartData> data = Processed(true);
    return data;
}

std::shared_ptr<const LogChartData> MillionRows() {
    static std::shared_ptr<const LogChartData> data = [] {
        NullSink sink;
        MemorySource source(MillionRowLog());
        LogChartCollector collector;
        BatchOptions options = MillionRowOptions(true);
        options.rowSink = &collector;
        RunBatchPipeline(source, sink, options);
        return collector.Snapshot();
    }();
    return data;
}

void ChartRedraw(benchmark::State& state, bool zoomed, bool spilled = false, bool resized = false) {
    const auto data = spilled ? SpilledRows() : MillionRows();
    if (data->rows() != LogRows()) {
        state.SkipWithError("the collector did not read every row");
        return;
    }
    QImage image(1200, 700, QImage::Format_ARGB32_Premultiplied);
    const QFont font = QApplication::font();
    const QRectF area(0, 0, image.width(), image.height());
    ChartRange range = *FullRange(*data);
    if (zoomed) range = {range.low + (range.high - range.low) * 0.3, range.low + (range.high - range.low) * 0.6};
    const QPalette palette = QApplication::palette();
    int width = image.width();
    for (auto _ : state) {
        // Resized: a pixel narrower each time, so that no redraw finds
        // the rows the one before read.
        if (resized) width = width > 1000 ? width - 1 : image.width();
        // As the view does: decimated for the whole width, then laid out.
        const ChartModel model = LogChart(*data, range, width, Unit::Celsius, NumberFormat{'.'});
        const workbench::ChartLayout layout = workbench::LayOutChart(model, area, font);
        QPainter painter(&image);
        workbench::PaintChart(painter, model, layout, workbench::ScreenColours(palette), font);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What taking the rows for the chart adds to processing a log of
// 1,000,000 rows (target: at most 10 %): the same run without a row sink,
// and with the chart's collector as one. Both check that every row went by.
void ProcessedLog(benchmark::State& state, bool chart) {
    const std::string& log = MillionRowLog();
    for (auto _ : state) {
        NullSink sink;
        MemorySource source(log);
        auto collector = std::make_unique<LogChartCollector>();
        BatchOptions options = MillionRowOptions(false);
        if (chart) options.rowSink = collector.get();
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        const std::size_t charted = collector->Snapshot()->rows();
        // The chart stays while its window shows it: freeing it is no part
        // of the run.
        state.PauseTiming();
        if (outcome.rows != LogRows()) state.SkipWithError("the run did not process every row");
        if (chart && charted != LogRows()) state.SkipWithError("the chart did not take every row");
        collector.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(ProcessedLog, without_chart, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(ProcessedLog, with_chart, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The two halves of a redraw apart, to see where its time goes.
void ChartModelOnly(benchmark::State& state) {
    const auto data = MillionRows();
    const ChartRange range = *FullRange(*data);
    for (auto _ : state) benchmark::DoNotOptimize(LogChart(*data, range, 1200, Unit::Celsius, NumberFormat{'.'}));
}

void ChartPaintOnly(benchmark::State& state) {
    const auto data = MillionRows();
    QImage image(1200, 700, QImage::Format_ARGB32_Premultiplied);
    const QFont font = QApplication::font();
    const ChartModel model = LogChart(*data, *FullRange(*data), 1200, Unit::Celsius, NumberFormat{'.'});
    const workbench::ChartLayout layout = workbench::LayOutChart(model, QRectF(0, 0, 1200, 700), font);
    for (auto _ : state) {
        QPainter painter(&image);
        workbench::PaintChart(painter, model, layout, workbench::ScreenColours(QApplication::palette()), font);
    }
}

BENCHMARK(ChartModelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ChartPaintOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartRedraw, whole_log, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartRedraw, zoomed_to_a_third, true)->Unit(benchmark::kMillisecond);
// As the Workbench draws it: the rows read back from the chart's file.
BENCHMARK_CAPTURE(ChartRedraw, whole_log_from_file, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartRedraw, zoomed_to_a_third_from_file, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartRedraw, whole_log_from_file_resized, false, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartRedraw, zoomed_to_a_third_from_file_resized, true, true, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
