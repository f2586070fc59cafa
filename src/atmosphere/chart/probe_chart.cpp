#include "atmosphere/chart/probe_chart.h"

#include "atmosphere/chart/chart_scale.h"

#include "calc/number_text.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

ChartAxis Axis(std::string title, AxisScale scale, NumberFormat format) {
    ChartAxis axis{std::move(title), std::move(scale), {}};
    for (long double tick : axis.scale.ticks) axis.tickLabels.push_back(NumberToText(tick, format));
    return axis;
}

// Each temperature's soot limit on the chart's axes, in the temperatures'
// order; none where it did not compute.
std::vector<ChartPoint> SootLimitPoints(const PotentialTable& table) {
    std::vector<ChartPoint> points;
    for (const auto& limit : table.sootLimits) {
        if (limit) points.push_back({limit->probeMillivolts * table.probeAxisPerMillivolt, limit->carbonPotential});
    }
    return points;
}

bool Inside(const ChartPoint& p, const ChartModel& model) {
    return p.x >= model.x.scale.low && p.x <= model.x.scale.high && p.y >= model.left.scale.low &&
           p.y <= model.left.scale.high;
}

} // namespace

ChartModel PotentialTableChart(const PotentialTable& table, std::string_view subtitle) {
    // The voltages are read back from their printed texts, so each point
    // sits where its row label says.
    std::vector<long double> voltages;
    for (const std::string& text : table.probeTexts) voltages.push_back(TextToNumber(text, table.numberFormat));

    const auto [lowVoltage, highVoltage] = std::minmax_element(voltages.begin(), voltages.end());
    long double lowPotential = 0, highPotential = 0; // the axis starts at 0 %C unless values go below it
    for (const auto& cell : table.cells) {
        if (cell) {
            lowPotential = std::min(lowPotential, *cell);
            highPotential = std::max(highPotential, *cell);
        }
    }
    ChartModel model;
    model.title = "Carbon potential by probe voltage";
    model.subtitle = subtitle;
    model.legendTitle = "Temperature";
    model.x = Axis("Probe voltage (" + table.probeUnit + ")",
                   voltages.empty() ? ScaleAxis(0, 1, 6, false) : ScaleAxis(*lowVoltage, *highVoltage, 6, false),
                   table.numberFormat);
    model.left = Axis("Carbon potential (wt-% C)", ScaleAxis(lowPotential, highPotential, 6, true), table.numberFormat);

    for (std::size_t column = 0; column < table.temperatureTexts.size(); ++column) {
        ChartSeries curve;
        curve.name = table.temperatureTexts[column] + " " + table.temperatureUnit;
        curve.style = column;
        std::vector<ChartPoint> piece;
        for (std::size_t row = 0; row < table.probeTexts.size(); ++row) {
            if (const auto& cell = table.Cell(row, column)) {
                piece.push_back({voltages[row], *cell});
            } else if (!piece.empty()) {
                curve.pieces.push_back(std::move(piece));
                piece.clear();
            }
        }
        if (!piece.empty()) curve.pieces.push_back(std::move(piece));
        model.series.push_back(std::move(curve));
    }

    // The limits that fall within the plot, joined in the temperatures'
    // order: on each curve, the point past which the furnace soots.
    ChartSeries soot;
    soot.name = "soot limit (aC = 1)";
    soot.kind = SeriesKind::Dotted;
    soot.dotEachPoint = true;
    std::vector<ChartPoint> limits;
    for (const ChartPoint& p : SootLimitPoints(table)) {
        if (Inside(p, model)) limits.push_back(p);
    }
    if (!limits.empty()) {
        soot.pieces.push_back(std::move(limits));
        model.series.push_back(std::move(soot));
    }
    return model;
}

ChartModel ProbeChart(const PotentialTable& table, std::string_view subtitle, const std::optional<ChartMark>& current) {
    ChartModel model = PotentialTableChart(table, subtitle);
    // Above the line through every limit, in the order of the voltage, and
    // level with the first and last beyond them, to the plot's sides; the
    // parts outside the plot are clipped.
    std::vector<ChartPoint> limits = SootLimitPoints(table);
    if (!limits.empty()) {
        std::sort(limits.begin(), limits.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
        ChartRegion sooting{"sooting (aC > 1)", ChartSide::Left, {}, true};
        if (model.x.scale.low < limits.front().x) sooting.boundary.push_back({model.x.scale.low, limits.front().y});
        sooting.boundary.insert(sooting.boundary.end(), limits.begin(), limits.end());
        if (model.x.scale.high > limits.back().x) sooting.boundary.push_back({model.x.scale.high, limits.back().y});
        model.regions.push_back(std::move(sooting));
    }
    if (current) model.marks.push_back(*current);
    return model;
}

} // namespace kilnwise::atmosphere
