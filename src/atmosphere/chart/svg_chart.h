#pragma once
// The table as a line chart in standalone SVG 1.1: one curve per
// temperature over the probe voltage, with ticks, axis titles with units, a
// legend and a title.

#include "atmosphere/chart/chart_model.h"
#include "atmosphere/chart/table_grid.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// More curves than this would not tell apart by colour and dash, nor fit
// the legend.
inline constexpr std::size_t MaxChartCurves = 24;

// The whole document. Each temperature is one <path> (the only paths in
// the document), broken where a cell failed; a curve with a single point
// shows as a small diamond. The subtitle is escaped, as are the axis texts.
std::string SvgChart(const PotentialTable& table, std::string_view subtitle);

// Any chart model as a standalone document, on white, in the colours of
// chart_palette.h: the regions, then the series in order (a Line series is
// one <path>, the document's only kind of path; a Dotted one polylines; a
// Points one dots), the marks, and the legend beside the plot. A right
// axis, when the model has one, widens the page. Points beyond the axes
// are clipped to the plot.
std::string SvgChart(const ChartModel& model);

// Text made safe for XML character data and attribute values; bytes above
// 127 (a decimal symbol from a single-byte locale) become character
// references, so the document stays UTF-8.
std::string EscapeXml(std::string_view text);

} // namespace kilnwise::atmosphere
