#pragma once
// Min/max decimation: a million rows drawn as a few points per pixel
// column, so every peak and dip stays visible and every failed row a gap.

#include "atmosphere/chart/chart_model.h"
#include "atmosphere/chart/log_chart_data.h"

#include <cstddef>
#include <vector>

namespace kilnwise::atmosphere {

// A part of the x axis, in x's units (row numbers, or seconds after the
// first row's time).
struct ChartRange {
    double low = 0, high = 0;
    bool operator==(const ChartRange&) const = default;
};

// The first row whose x is not below value, for x ascending; x.size()
// when there is none.
std::size_t FirstRowNotBelow(const ChunkedColumn& x, double value);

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

} // namespace kilnwise::atmosphere
