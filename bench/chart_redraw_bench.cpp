// Redrawing the chart of a 1,000,000-row processed log, as the log view
// does on every zoom, pan or resize: the min/max decimation of every
// series into the model, then painting it. The rows are generated in
// memory as the engine writes them and read by the chart's collector,
// outside the timed loop. Target: under 50 ms per redraw.
//   kilnwise_bench_chart [google benchmark flags]

#include "atmosphere/chart/log_chart.h"
#include "atmosphere/chart/log_chart_data.h"
#include "workbench/chart/chart_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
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

// A day of a furnace log, one row every 86.4 ms: a carbon potential and a
// temperature that wander, a soot limit, a failed row now and then.
std::shared_ptr<const LogChartData> MillionRows() {
    static std::shared_ptr<const LogChartData> data = [] {
        NullSink sink;
        ColumnChoice choice;
        LogChartCollector collector(sink, choice);
        collector.Write("time,probe,temp,carbon_potential,soot_limit_probe (mV),soot_limit_carbon_potential (%C),error\n");
        std::string block;
        char row[160];
        for (int i = 0; i < 1000000; ++i) {
            const double seconds = i * 0.0864;
            const int whole = static_cast<int>(seconds);
            const double potential = 0.8 + 0.1 * std::sin(i / 20000.0) + 0.01 * std::sin(i * 0.37);
            const double temperature = 925 + 5 * std::sin(i / 50000.0);
            if (i % 10007 == 0) {
                std::snprintf(row, sizeof row, "2026-03-04 %02d:%02d:%02d,1100,%.1f,,,,probe: failed\n", whole / 3600,
                              whole / 60 % 60, whole % 60, temperature);
            } else {
                std::snprintf(row, sizeof row, "2026-03-04 %02d:%02d:%02d,1100,%.1f,%.15g,1150,%.15g,\n", whole / 3600,
                              whole / 60 % 60, whole % 60, temperature, potential, 1.2 + 0.01 * std::sin(i / 9000.0));
            }
            block += row;
            if (block.size() > 512 * 1024) {
                collector.Write(block);
                block.clear();
            }
        }
        collector.Write(block);
        return collector.Snapshot();
    }();
    return data;
}

void ChartRedraw(benchmark::State& state, bool zoomed) {
    const auto data = MillionRows();
    if (data->rows() != 1000000) {
        state.SkipWithError("the collector did not read every row");
        return;
    }
    QImage image(1200, 700, QImage::Format_ARGB32_Premultiplied);
    const QFont font = QApplication::font();
    const QRectF area(0, 0, image.width(), image.height());
    ChartRange range = *FullRange(*data);
    if (zoomed) range = {range.low + (range.high - range.low) * 0.3, range.low + (range.high - range.low) * 0.6};
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        // As the view does: decimated for the whole width, then laid out.
        const ChartModel model = LogChart(*data, range, image.width(), Unit::Celsius, NumberFormat{'.'});
        const workbench::ChartLayout layout = workbench::LayOutChart(model, area, font);
        QPainter painter(&image);
        workbench::PaintChart(painter, model, layout, workbench::ScreenColours(palette), font);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What reading the rows for the chart adds to processing a log: the
// collector on 1,000,000 output rows as the engine writes them, in blocks.
void CollectorReadsRows(benchmark::State& state) {
    std::vector<std::string> blocks(1);
    char row[160];
    for (int i = 0; i < 1000000; ++i) {
        std::snprintf(row, sizeof row, "2026-03-04 %02d:%02d:%02d,1100,%.1f,%.15g,\n", i / 3600 % 24, i / 60 % 60, i % 60,
                      925 + 5 * std::sin(i / 50000.0), 0.8 + 0.1 * std::sin(i / 20000.0));
        blocks.back() += row;
        if (blocks.back().size() > 512 * 1024) blocks.emplace_back();
    }
    for (auto _ : state) {
        NullSink sink;
        LogChartCollector collector(sink);
        collector.Write("time,probe,temp,carbon_potential,error\n");
        for (const std::string& block : blocks) collector.Write(block);
        if (collector.Snapshot()->rows() != 1000000) state.SkipWithError("the collector did not read every row");
    }
}
BENCHMARK(CollectorReadsRows)->Unit(benchmark::kMillisecond);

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
