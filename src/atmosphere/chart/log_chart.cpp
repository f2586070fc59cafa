#include "atmosphere/chart/log_chart.h"

#include "atmosphere/chart/chart_scale.h"
#include "atmosphere/chart/log_time.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kilnwise::atmosphere {

namespace {

// The first row whose x is not below value (x ascends).
std::size_t LowerBound(const ChunkedColumn& x, double value) {
    std::size_t low = 0, high = x.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (x[middle] < value) low = middle + 1;
        else high = middle;
    }
    return low;
}

std::size_t UpperBound(const ChunkedColumn& x, double value) {
    std::size_t low = 0, high = x.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (x[middle] <= value) low = middle + 1;
        else high = middle;
    }
    return low;
}

// The extremes of a run of rows without a gap, in row order. Kept in
// doubles, as the rows are: a million rows go through Add.
struct Run {
    std::size_t count = 0;
    double leastX = 0, leastY = 0, greatestX = 0, greatestY = 0;
    std::size_t leastRow = 0, greatestRow = 0;

    void Add(std::size_t row, double x, double y) {
        if (count == 0 || y < leastY) leastX = x, leastY = y, leastRow = row;
        if (count == 0 || y > greatestY) greatestX = x, greatestY = y, greatestRow = row;
        ++count;
    }
    void Merge(const Run& other) {
        if (other.count == 0) return;
        if (count == 0 || other.leastY < leastY) leastX = other.leastX, leastY = other.leastY, leastRow = other.leastRow;
        if (count == 0 || other.greatestY > greatestY) {
            greatestX = other.greatestX, greatestY = other.greatestY, greatestRow = other.greatestRow;
        }
        count += other.count;
    }
    void AppendTo(std::vector<ChartPoint>& piece) const {
        if (count == 0) return;
        const ChartPoint least{leastX, leastY}, greatest{greatestX, greatestY};
        if (count == 1 || leastRow == greatestRow) {
            piece.push_back(least);
        } else if (leastRow < greatestRow) {
            piece.push_back(least);
            piece.push_back(greatest);
        } else {
            piece.push_back(greatest);
            piece.push_back(least);
        }
    }
};

std::string TwoDigits(long value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

// "12:30" or "12:30:05", or with seconds' fraction "12:30:05.25".
std::string ClockText(double secondsOfDay, bool withSeconds, NumberFormat format) {
    const long whole = static_cast<long>(std::floor(secondsOfDay));
    std::string text = TwoDigits(whole / 3600) + ":" + TwoDigits(whole / 60 % 60);
    if (withSeconds) {
        text += ":" + TwoDigits(whole % 60);
        const double fraction = secondsOfDay - static_cast<double>(whole);
        const long hundredths = std::lround(fraction * 100);
        if (hundredths > 0 && hundredths < 100) {
            text += format.decimalSymbol + TwoDigits(hundredths);
            if (text.back() == '0') text.pop_back();
        }
    }
    return text;
}

std::string DateText(long days) {
    const CivilDate date = CivilFromDays(days);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", date.year, date.month, date.day);
    return text;
}

// A label of a time axis tick: the clock, with the date (or the day count
// of a log of times of day) only where the day changes or the step is a
// day or more.
std::string TimeLabel(const LogChartData& data, double x, double step, NumberFormat format) {
    const double absolute = data.timeOrigin + x;
    const double day = std::floor(absolute / 86400);
    const double ofDay = absolute - day * 86400;
    const std::string clock = ClockText(ofDay, step < 60, format);
    if (data.timeHasDate) return step >= 86400 ? DateText(static_cast<long>(day)) : clock;
    return day > 0 ? clock + " (+" + std::to_string(static_cast<long>(day)) + " d)" : clock;
}

// Ticks on whole clock steps (1, 2, 5, 10, 15, 30 s; minutes; hours; days),
// about aim of them.
AxisScale TimeScale(double low, double high, double origin, int aim) {
    constexpr std::array<double, 20> steps = {1,    2,    5,     10,    15,    30,    60,    120,   300,   600,
                                              900,  1800, 3600,  7200,  10800, 21600, 43200, 86400, 172800, 604800};
    double step = steps.back();
    for (double candidate : steps) {
        if ((high - low) / candidate <= aim) {
            step = candidate;
            break;
        }
    }
    while ((high - low) / step > aim * 2) step *= 2;
    AxisScale scale{low, high, {}};
    // Whole steps of the clock, not of the first row's time.
    for (double tick = std::ceil((origin + low) / step) * step - origin; tick <= high; tick += step) {
        scale.ticks.push_back(tick);
    }
    return scale;
}

double StepOf(const AxisScale& scale) {
    return scale.ticks.size() >= 2 ? static_cast<double>(scale.ticks[1] - scale.ticks[0]) : 1;
}

ChartAxis NumberAxis(std::string title, AxisScale scale, NumberFormat format) {
    ChartAxis axis{std::move(title), std::move(scale), {}};
    for (long double tick : axis.scale.ticks) axis.tickLabels.push_back(NumberToText(tick, format));
    return axis;
}

bool AnyValue(const ChunkedColumn& column) {
    for (std::size_t c = 0; c < column.chunkCount(); ++c) {
        for (double v : column.chunk(c)) {
            if (!std::isnan(v)) return true;
        }
    }
    return false;
}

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

} // namespace

std::optional<ChartRange> FullRange(const LogChartData& data) {
    if (data.x.empty()) return std::nullopt;
    return ChartRange{data.x[0], data.x[data.x.size() - 1]};
}

std::vector<std::vector<ChartPoint>> DecimateMinMax(const ChunkedColumn& x, const ChunkedColumn& y,
                                                    ChartRange visible, int pixelWidth) {
    std::vector<std::vector<ChartPoint>> pieces;
    const std::size_t rows = std::min(x.size(), y.size());
    if (rows == 0 || !(visible.high >= visible.low)) return pieces;
    const int width = std::max(pixelWidth, 1);
    const double span = visible.high > visible.low ? visible.high - visible.low : 1;
    std::size_t first = LowerBound(x, visible.low);
    std::size_t last = std::min(UpperBound(x, visible.high), rows);
    if (first > 0) --first;
    if (last < rows) ++last;

    std::vector<ChartPoint> piece;
    auto endPiece = [&] {
        if (!piece.empty()) pieces.push_back(std::move(piece));
        piece.clear();
    };
    // The column's rows so far: before its first gap, between its first
    // and last, after its last.
    Run head, middle, tail;
    bool gapInColumn = false;
    long column = std::numeric_limits<long>::min();
    auto endColumn = [&] {
        if (!gapInColumn) {
            head.AppendTo(piece);
        } else {
            if (middle.count > 0) {
                std::vector<ChartPoint> alone;
                middle.AppendTo(alone);
                pieces.push_back(std::move(alone));
            }
            tail.AppendTo(piece);
        }
        head = middle = tail = Run();
        gapInColumn = false;
    };
    const double perUnit = width / span;
    // Chunk by chunk, without an index division per row: x and y are
    // chunked alike.
    for (std::size_t row = first; row < last;) {
        const std::size_t chunk = row / ChunkedColumn::ChunkRows;
        const std::size_t chunkStart = chunk * ChunkedColumn::ChunkRows;
        const double* xs = x.chunk(chunk).data();
        const double* ys = y.chunk(chunk).data();
        const std::size_t end = std::min(last, chunkStart + ChunkedColumn::ChunkRows);
        for (; row < end; ++row) {
            const double px = xs[row - chunkStart], py = ys[row - chunkStart];
            // The rows beyond the ends fall in columns -1 and width.
            const long at = px < visible.low ? -1 : px > visible.high ? width
                          : std::min<long>(static_cast<long>((px - visible.low) * perUnit), width - 1);
            if (at != column) {
                if (column != std::numeric_limits<long>::min()) endColumn();
                column = at;
            }
            if (std::isnan(py)) {
                if (!gapInColumn) {
                    head.AppendTo(piece);
                    head = Run();
                    endPiece();
                    gapInColumn = true;
                } else {
                    middle.Merge(tail);
                    tail = Run();
                }
                continue;
            }
            (gapInColumn ? tail : head).Add(row, px, py);
        }
    }
    if (column != std::numeric_limits<long>::min()) endColumn();
    endPiece();
    return pieces;
}

ChartModel LogChart(const LogChartData& data, ChartRange visible, int pixelWidth, Unit temperatureUnit,
                    NumberFormat format) {
    ChartModel model;
    model.title = "Carbon potential over time";
    // Said on the chart itself, so an export carries it too.
    model.subtitle = data.xNote;
    if (visible.high <= visible.low) {
        // One row, or one time: a little either side of it.
        const double margin = data.xIsTime ? 30 : 0.5;
        visible = {visible.low - margin, visible.low + margin};
    }
    const int aim = std::clamp(pixelWidth / 110, 2, 10);
    if (data.xIsTime) {
        AxisScale scale = TimeScale(visible.low, visible.high, data.timeOrigin, aim);
        const double step = StepOf(scale);
        ChartAxis axis{data.xTitle + (step < 60 ? " (hh:mm:ss)" : " (hh:mm)"), std::move(scale), {}};
        for (long double tick : axis.scale.ticks) axis.tickLabels.push_back(TimeLabel(data, static_cast<double>(tick), step, format));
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
    std::size_t style = 2;
    for (const auto& [name, column] : data.measured) {
        if (!AnyValue(column)) continue;
        ChartSeries reading{name + " (measured)", ChartSide::Left, SeriesKind::Points, style++,
                            DecimateMinMax(data.x, column, visible, pixelWidth)};
        Extend(reading, visible, low, high);
        model.series.push_back(std::move(reading));
    }
    if (!(low <= high)) low = 0, high = 1;
    model.left = NumberAxis("Carbon potential (wt-% C)", ScaleAxis(low, high, 6, true), format);

    if (AnyValue(data.temperature)) {
        ChartSeries temperature{"temperature", ChartSide::Right, SeriesKind::Line, 1,
                                DecimateMinMax(data.x, data.temperature, visible, pixelWidth)};
        for (auto& piece : temperature.pieces) {
            for (ChartPoint& p : piece) p.y = InUnit(static_cast<double>(p.y), temperatureUnit);
        }
        double tLow = std::numeric_limits<double>::infinity(), tHigh = -tLow;
        Extend(temperature, visible, tLow, tHigh);
        if (!(tLow <= tHigh)) tLow = 0, tHigh = 1;
        model.right = NumberAxis("Temperature (" + std::string(UnitSymbol(temperatureUnit)) + ")",
                                 ScaleAxis(tLow, tHigh, 6, true), format);
        // Beside the carbon potential in the legend, before the limit.
        model.series.insert(model.series.begin() + 1, std::move(temperature));
    }
    return model;
}

std::optional<std::size_t> RowNearest(const LogChartData& data, double x) {
    if (data.x.empty()) return std::nullopt;
    const std::size_t after = LowerBound(data.x, x);
    if (after == 0) return 0;
    if (after >= data.x.size()) return data.x.size() - 1;
    return x - data.x[after - 1] <= data.x[after] - x ? after - 1 : after;
}

std::string XText(const LogChartData& data, double x, NumberFormat format) {
    if (!data.xIsTime) return NumberToText(std::round(x), format);
    const double absolute = data.timeOrigin + x;
    const double day = std::floor(absolute / 86400);
    const std::string clock = ClockText(absolute - day * 86400, true, format);
    if (data.timeHasDate) return DateText(static_cast<long>(day)) + " " + clock;
    return day > 0 ? clock + " (+" + std::to_string(static_cast<long>(day)) + " d)" : clock;
}

std::string RowReadout(const LogChartData& data, std::size_t row, Unit temperatureUnit, NumberFormat format) {
    if (row >= data.rows()) return {};
    std::string text = "row " + std::to_string(row + 1);
    if (data.xIsTime) text += ", " + XText(data, data.x[row], format);
    const double potential = data.potential[row];
    text += ": " + (std::isnan(potential) ? std::string("failed") : NumberToText(potential, format) + " %C");
    if (row < data.temperature.size() && !std::isnan(data.temperature[row])) {
        text += ", " + NumberToText(Rounded(InUnit(data.temperature[row], temperatureUnit), 6), format) + " " +
                std::string(UnitSymbol(temperatureUnit));
    }
    if (row < data.sootLimit.size() && !std::isnan(data.sootLimit[row])) {
        text += ", soot limit " + NumberToText(data.sootLimit[row], format) + " %C";
    }
    for (const auto& [name, column] : data.measured) {
        if (row < column.size() && !std::isnan(column[row])) {
            text += ", " + name + " " + NumberToText(column[row], format) + " %C";
        }
    }
    return text;
}

} // namespace kilnwise::atmosphere
