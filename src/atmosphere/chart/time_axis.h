#pragma once
// The x axis of a log with a time column: ticks on whole steps of the
// clock, and times written as the log's clock shows them.

#include "atmosphere/chart/chart_scale.h"
#include "atmosphere/chart/log_chart_data.h"
#include "calc/number_format.h"

#include <string>

namespace kilnwise::atmosphere {

// Ticks on whole clock steps (1, 2, 5, 10, 15, 30 s; minutes; hours; days)
// over [low, high] seconds after origin, about aim of them.
AxisScale TimeScale(double low, double high, double origin, int aim);

// A tick's label for ticks step seconds apart: "12:30", "12:30:05" below a
// minute's step, "2026-03-04" at a day's; a log of times of day adds the
// day count after the first ("00:00 (+1 d)").
std::string TimeTickLabel(const LogChartData& data, double x, double step, NumberFormat format);

// The time at x to the second: "2026-03-04 12:30:05", "23:59:59",
// "00:00:01 (+1 d)"; hundredths where the log has them.
std::string TimeText(const LogChartData& data, double x, NumberFormat format);

} // namespace kilnwise::atmosphere
