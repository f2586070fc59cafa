#pragma once
// A chart as data: its axes with their scales, titles and tick labels,
// curves broken at gaps, shaded regions and marked points. The SVG writer
// and the workbench's painter both draw from it, so the command line's
// file, the screen and the screen's exports show the same scales and the
// same series.

#include "atmosphere/chart/chart_scale.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

// Which vertical axis a series or region is drawn against.
enum class ChartSide { Left, Right };

struct ChartAxis {
    std::string title;                    // with its unit: "Probe voltage (mV)"
    AxisScale scale;
    std::vector<std::string> tickLabels;  // one per scale.ticks, in the user's number format
};

struct ChartPoint {
    long double x = 0, y = 0;
};

enum class SeriesKind {
    Line,    // a polyline through the points of each piece
    Dotted,  // a limit or threshold: a thin dotted polyline
    Points,  // separate readings: a small mark at each point
    // Values that are computed but not to be trusted (a reading outside
    // where the probe and the model hold): a cross at each point, never
    // joined to the curve.
    Crosses,
};

struct ChartSeries {
    std::string name;  // as the legend shows it: "925 °C", "Soot limit"
    ChartSide side = ChartSide::Left;
    SeriesKind kind = SeriesKind::Line;
    // Index into the shared palette; past its end the colours repeat dashed.
    std::size_t style = 0;
    // The curve in pieces: a gap (a failed row or cell) ends a piece, so no
    // line is drawn across it. A piece of one point shows as a small mark.
    std::vector<std::vector<ChartPoint>> pieces;
    // A dot on each point as well: the few soot limits of a table, each
    // one a temperature's.
    bool dotEachPoint = false;
};

// A region shaded behind the curves: between the boundary, a polyline over
// x, and the top of the plot (above) or its bottom. The sooting region lies
// above the soot limit.
struct ChartRegion {
    std::string name;
    ChartSide side = ChartSide::Left;
    std::vector<ChartPoint> boundary;
    bool above = true;
};

// One point called out: the current reading on the probe chart.
struct ChartMark {
    std::string label;
    ChartSide side = ChartSide::Left;
    ChartPoint at;
};

// All texts are UTF-8.
struct ChartModel {
    std::string title;
    std::string subtitle;
    std::string legendTitle;  // "Temperature" above the table's curves; may be empty
    ChartAxis x;
    ChartAxis left;
    std::optional<ChartAxis> right;
    std::vector<ChartRegion> regions;  // drawn first
    std::vector<ChartSeries> series;   // in legend order
    std::vector<ChartMark> marks;      // drawn last
};

} // namespace kilnwise::atmosphere
