#pragma once
// The probe chart: the carbon potential against the probe voltage, one
// curve per temperature of a table, the sooting region shaded above the
// soot limits, and the current reading marked.

#include "atmosphere/chart/chart_model.h"
#include "atmosphere/chart/table_grid.h"

#include <optional>
#include <string_view>

namespace kilnwise::atmosphere {

// The table's line chart as a model: the curves, the dotted soot limit
// with a dot at each temperature's limit, the legend titled
// "Temperature". SvgChart(table, subtitle) writes this model.
ChartModel PotentialTableChart(const PotentialTable& table, std::string_view subtitle);

// The table's chart, with the region above the soot limits shaded (the
// furnace soots there) and current, when given, marked: its point is in
// the table's axis units (probe voltage in table.probeUnit, carbon
// potential in wt-% C), its label as the legend shows it
// ("reading 1050 mV, 0.81 %C"). Without any computed soot limit the
// region is left out.
ChartModel ProbeChart(const PotentialTable& table, std::string_view subtitle,
                      const std::optional<ChartMark>& current);

} // namespace kilnwise::atmosphere
