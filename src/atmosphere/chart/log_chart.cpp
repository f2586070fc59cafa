#include "atmosphere/chart/log_chart.h"

#include "atmosphere/chart/chart_scale.h"
#include "atmosphere/chart/time_axis.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kilnwise::atmosphere {

namespace {

double StepOf(const AxisScale& scale) {
    return scale.ticks.size() >= 2 ? static_cast<double>(scale.ticks[1] - scale.ticks[0]) : 1;
}

ChartAxis NumberAxis(std::string title, AxisScale scale, NumberFormat format) {
    ChartAxis axis{std::move(title), std::move(scale), {}};
    for (long double tick : axis.scale.ticks) axis.tickLabels.push_back(NumberToText(tick, format));
    return axis;
}

bool AnyValue(const ChunkedColumn& column) { return column.anyNumber(); }

void Extend(const ChartSeries& series, const ChartRange& visible, double& low, double& high) {
    for (const auto& piece : series.pieces) {
        for (const ChartPoint& p : piece) {
            if (p.x < visible.low || p.x > visible.high) continue;
            low = std::min(low, static_cast<double>(p.y));
            high = std::max(high, static_cast<double>(p.y));
        }
    }
}

// Fewer digits than the model's 15 for a temperature read off a chart:
// a furnace's tenths of a degree, without a conversion's last-place noise
// (1705 °F is 929.444 °C, not 929.444444444444).
long double Rounded(long double value, int digits) {
    if (value == 0 || !std::isfinite(value)) return value;
    const long double scale = std::pow(10.0L, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    return std::round(value * scale) / scale;
}

long double InUnit(double celsius, Unit unit) {
    ExtendedPrecisionScope scope;
    return unit == Unit::Celsius ? celsius : FromModelUnit(celsius, unit);
}

// The unit after a column's figure in a readout, where its header does
// not say it already: "Probe 1102 mV", not "Probe (mV) 1102 mV".
std::string UnitAfter(const LogColumnSeries& column) {
    if (column.unit.empty() || column.name.find(column.unit) != std::string::npos) return {};
    return " " + column.unit;
}

} // namespace

std::optional<ChartRange> FullRange(const LogChartData& data) {
    if (data.x.empty()) return std::nullopt;
    return ChartRange{data.x[0], data.x[data.x.size() - 1]};
}

std::vector<std::string> ChartableColumns(const LogChartData& data) {
    std::vector<std::string> names;
    for (const LogColumnSeries& column : data.columns) {
        if (AnyValue(column.values)) names.push_back(column.name);
    }
    return names;
}

ChartModel LogChart(const LogChartData& data, ChartRange visible, int pixelWidth, Unit temperatureUnit,
                    NumberFormat format, const std::set<std::string>& shownColumns) {
    // The log's columns asked for, with a value somewhere, by quantity.
    std::vector<const LogColumnSeries*> temperatureColumns, carbonColumns, otherColumns;
    std::string notDrawn;  // shown columns the right axis has no room for
    for (const LogColumnSeries& column : data.columns) {
        if (shownColumns.count(column.name) == 0 || !AnyValue(column.values)) continue;
        switch (column.quantity) {
        case ColumnQuantity::Temperature: temperatureColumns.push_back(&column); break;
        case ColumnQuantity::Carbon: carbonColumns.push_back(&column); break;
        case ColumnQuantity::Other:
            // Read in the same unit (CO and CO2 in %), two share the axis.
            if (otherColumns.empty() || (!column.unit.empty() && column.unit == otherColumns.front()->unit)) {
                otherColumns.push_back(&column);
            } else {
                notDrawn += (notDrawn.empty() ? "" : ", ") + column.name;
            }
            break;
        }
    }
    ChartModel model;
    model.title = "Carbon potential over time";
    // Said on the chart itself, so an export carries it too.
    model.subtitle = data.xNote;
    if (!otherColumns.empty()) {
        for (const LogColumnSeries* column : temperatureColumns) notDrawn += (notDrawn.empty() ? "" : ", ") + column->name;
    }
    if (!notDrawn.empty()) {
        // Never a series the user asked for left out without a word.
        if (!model.subtitle.empty()) model.subtitle += "; ";
        model.subtitle += notDrawn + " not drawn: the right axis shows " + otherColumns.front()->name +
                          " (hide it to draw the other)";
    }
    if (visible.high <= visible.low) {
        // One row, or one time: a little either side of it.
        const double margin = data.xIsTime ? 30 : 0.5;
        visible = {visible.low - margin, visible.low + margin};
    }
    const int aim = std::clamp(pixelWidth / 110, 2, 10);
    if (data.xIsTime) {
        // Ticks on whole steps of the log's own clock.
        const double clockOrigin = LogClockAt(data, visible.low) - visible.low;
        AxisScale scale = TimeScale(visible.low, visible.high, clockOrigin, aim);
        const double step = StepOf(scale);
        ChartAxis axis{TimeAxisTitle(data, step), std::move(scale), {}};
        axis.tickLabels = TimeTickLabels(data, axis.scale, format);
        model.x = std::move(axis);
    } else {
        model.x = NumberAxis(data.xTitle, ScaleAxis(visible.low, visible.high, aim, false), format);
    }

    ChartSeries potential{"carbon potential", ChartSide::Left, SeriesKind::Line, 0,
                          DecimateMinMax(data.x, data.potential, visible, pixelWidth)};
    double low = std::numeric_limits<double>::infinity(), high = -low;
    Extend(potential, visible, low, high);
    model.series.push_back(std::move(potential));
    if (!data.sootLimit.empty() && AnyValue(data.sootLimit)) {
        ChartSeries soot{"soot limit (aC = 1)", ChartSide::Left, SeriesKind::Dotted, 0,
                         DecimateMinMax(data.x, data.sootLimit, visible, pixelWidth)};
        Extend(soot, visible, low, high);
        model.series.push_back(std::move(soot));
    }
    if (!data.outsideModel.empty() && AnyValue(data.outsideModel)) {
        ChartSeries marked{"outside the model's range", ChartSide::Left, SeriesKind::Crosses, 0,
                           DecimateMinMax(data.x, data.outsideModel, visible, pixelWidth)};
        Extend(marked, visible, low, high);
        model.series.push_back(std::move(marked));
    }
    std::size_t style = 2;
    for (const auto& [name, column] : data.measured) {
        if (!AnyValue(column)) continue;
        ChartSeries reading{name + " (measured)", ChartSide::Left, SeriesKind::Points, style++,
                            DecimateMinMax(data.x, column, visible, pixelWidth)};
        Extend(reading, visible, low, high);
        model.series.push_back(std::move(reading));
    }
    for (const LogColumnSeries* column : carbonColumns) {
        ChartSeries series{column->name, ChartSide::Left, SeriesKind::Line, style++,
                           DecimateMinMax(data.x, column->values, visible, pixelWidth)};
        Extend(series, visible, low, high);
        model.series.push_back(std::move(series));
    }
    if (!(low <= high)) low = 0, high = 1;
    model.left = NumberAxis("Carbon potential (wt-% C)", ScaleAxis(low, high, 6, true), format);

    if (!otherColumns.empty()) {
        double oLow = std::numeric_limits<double>::infinity(), oHigh = -oLow;
        std::vector<ChartSeries> others;
        for (const LogColumnSeries* column : otherColumns) {
            ChartSeries series{column->name, ChartSide::Right, SeriesKind::Line, others.empty() ? 1 : style++,
                               DecimateMinMax(data.x, column->values, visible, pixelWidth)};
            Extend(series, visible, oLow, oHigh);
            others.push_back(std::move(series));
        }
        if (!(oLow <= oHigh)) oLow = 0, oHigh = 1;
        // One column: its header, which says its unit; two: the unit they share.
        const std::string title = otherColumns.size() == 1 ? otherColumns.front()->name : otherColumns.front()->unit;
        model.right = NumberAxis(title, ScaleAxis(oLow, oHigh, 6, true), format);
        // Beside the carbon potential in the legend, drawn below it.
        model.series.insert(model.series.begin() + 1, std::make_move_iterator(others.begin()),
                            std::make_move_iterator(others.end()));
        return model;
    }
    if (AnyValue(data.temperature) || !temperatureColumns.empty()) {
        std::vector<ChartSeries> columnSeries;
        for (const LogColumnSeries* column : temperatureColumns) {
            columnSeries.push_back({column->name, ChartSide::Right, SeriesKind::Line, style++,
                                    DecimateMinMax(data.x, column->values, visible, pixelWidth)});
        }
        ChartSeries temperature{"temperature", ChartSide::Right, SeriesKind::Line, 1,
                                DecimateMinMax(data.x, data.temperature, visible, pixelWidth)};
        for (auto& piece : temperature.pieces) {
            for (ChartPoint& p : piece) p.y = InUnit(static_cast<double>(p.y), temperatureUnit);
        }
        double tLow = std::numeric_limits<double>::infinity(), tHigh = -tLow;
        Extend(temperature, visible, tLow, tHigh);
        for (ChartSeries& series : columnSeries) {
            for (auto& piece : series.pieces) {
                for (ChartPoint& p : piece) p.y = InUnit(static_cast<double>(p.y), temperatureUnit);
            }
            Extend(series, visible, tLow, tHigh);
            model.series.push_back(std::move(series));
        }
        if (!(tLow <= tHigh)) tLow = 0, tHigh = 1;
        model.right = NumberAxis("Temperature (" + std::string(UnitSymbol(temperatureUnit)) + ")",
                                 ScaleAxis(tLow, tHigh, 6, true), format);
        // Beside the carbon potential in the legend, before the limit.
        if (!temperature.pieces.empty()) model.series.insert(model.series.begin() + 1, std::move(temperature));
    }
    return model;
}

std::optional<std::size_t> RowNearest(const LogChartData& data, double x) {
    if (data.x.empty()) return std::nullopt;
    const std::size_t after = FirstRowNotBelow(data.x, x);
    if (after == 0) return 0;
    if (after >= data.x.size()) return data.x.size() - 1;
    return x - data.x[after - 1] <= data.x[after] - x ? after - 1 : after;
}

std::string XText(const LogChartData& data, double x, NumberFormat format) {
    return data.xIsTime ? TimeText(data, x, format) : NumberToText(std::round(x), format);
}

std::string RowReadout(const LogChartData& data, std::size_t row, Unit temperatureUnit, NumberFormat format,
                       const std::set<std::string>& hidden, const std::set<std::string>& shownColumns) {
    auto shown = [&](const std::string& series) { return hidden.count(series) == 0; };
    if (row >= data.rows()) return {};
    std::string text = "row " + std::to_string(row + 1);
    if (data.xIsTime) text += ", " + XText(data, data.x[row], format);
    const double potential = data.potential[row];
    const double marked = row < data.outsideModel.size() ? data.outsideModel[row] : std::nan("");
    if (!std::isnan(marked)) {
        text += ": " + NumberToText(marked, format) + " %C (outside the model's range)";
    } else {
        text += ": " + (std::isnan(potential) ? std::string("failed") : NumberToText(potential, format) + " %C");
    }
    if (shown("temperature") && row < data.temperature.size() && !std::isnan(data.temperature[row])) {
        text += ", " + NumberToText(Rounded(InUnit(data.temperature[row], temperatureUnit), 6), format) + " " +
                std::string(UnitSymbol(temperatureUnit));
    }
    if (shown("soot limit (aC = 1)") && row < data.sootLimit.size() && !std::isnan(data.sootLimit[row])) {
        text += ", soot limit " + NumberToText(data.sootLimit[row], format) + " %C";
    }
    for (const auto& [name, column] : data.measured) {
        if (shown(name + " (measured)") && row < column.size() && !std::isnan(column[row])) {
            text += ", " + name + " " + NumberToText(column[row], format) + " %C";
        }
    }
    for (const LogColumnSeries& column : data.columns) {
        if (shownColumns.count(column.name) == 0 || row >= column.values.size()) continue;
        const double value = column.values[row];
        if (std::isnan(value)) continue;
        text += ", " + column.name + " ";
        text += column.quantity == ColumnQuantity::Temperature
                    ? NumberToText(Rounded(InUnit(value, temperatureUnit), 6), format) + " " +
                          std::string(UnitSymbol(temperatureUnit))
                    : NumberToText(value, format) + UnitAfter(column);
    }
    return text;
}

} // namespace kilnwise::atmosphere
