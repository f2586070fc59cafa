#pragma once
// A processed log as a chart model: the carbon potential on the left axis,
// the temperature on the right, the soot limit dotted and measured
// readings as points, over the visible part of the x axis, drawn from at
// most a few points per pixel column whatever the number of rows.

#include "atmosphere/chart/chart_model.h"
#include "atmosphere/chart/log_chart_data.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

// A part of the x axis, in x's units (row numbers, or seconds after the
// first row's time).
struct ChartRange {
    double low = 0, high = 0;
    bool operator==(const ChartRange&) const = default;
};

// From the first row's x to the last's; nothing without rows.
std::optional<ChartRange> FullRange(const LogChartData& data);

// Min/max decimation of y over x (ascending) within visible, for a plot
// pixelWidth pixels wide: each pixel column keeps the least and the
// greatest y of its rows, in row order, so every peak and dip stays
// visible. A NaN is a gap: the curve ends before it and starts again after
// it. A pixel column with several gaps keeps the rows before its first gap
// with the curve before it, those after its last with the curve after it,
// and those between as one piece of their own, so no column gives more
// than six points. The rows just outside visible, one on each side, are
// kept, so the curve runs to the plot's edges (a painter clips it).
std::vector<std::vector<ChartPoint>> DecimateMinMax(const ChunkedColumn& x, const ChunkedColumn& y,
                                                    ChartRange visible, int pixelWidth);

// The chart of the rows within visible: temperatures in temperatureUnit
// (Celsius or Fahrenheit), tick labels in format. A column without any
// value in the whole log (no temperature column, no soot limit) has no
// series; the right axis comes with the temperature.
ChartModel LogChart(const LogChartData& data, ChartRange visible, int pixelWidth, Unit temperatureUnit,
                    NumberFormat format);

// The row whose x is nearest to x (index from 0); nothing without rows.
std::optional<std::size_t> RowNearest(const LogChartData& data, double x);

// The time at x as the log's clock shows it: "2026-03-04 12:30:05" for a
// dated log, "23:59:59" or "00:00:01 (+1 d)" for times of day; x itself
// ("17") when x counts rows.
std::string XText(const LogChartData& data, double x, NumberFormat format);

// One row for a cursor readout:
// "row 17, 12:30:05: 0.812 %C, 927.5 °C, soot limit 1.21 %C, dew point 0.80 %C".
// The carbon potential as the output file writes it; "failed" for a row
// without one; the temperature in temperatureUnit to 6 significant digits.
std::string RowReadout(const LogChartData& data, std::size_t row, Unit temperatureUnit, NumberFormat format);

} // namespace kilnwise::atmosphere
