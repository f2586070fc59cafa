#pragma once
// Axis ticks a reader can count on: steps of 1, 2 or 5 times a power of ten.

#include <vector>

namespace kilnwise::atmosphere {

struct AxisScale {
    long double low, high;          // the ends of the axis
    std::vector<long double> ticks; // ascending, all within [low, high]
};

// About `aim` ticks (between aim / 2 and 2 * aim) over [min, max].
// extendToTicks widens the axis to the ticks just outside the data, so the
// axis starts and ends on a label; otherwise the axis is [min, max]. An
// empty interval (min == max) is widened around its value first.
//   (0, 1.3, 5, extend) -> axis 0..1.4, ticks 0 0.2 ... 1.4
//   (1000, 1200, 5, no extend) -> axis 1000..1200, ticks 1000 1050 ... 1200
AxisScale ScaleAxis(long double min, long double max, int aim, bool extendToTicks);

} // namespace kilnwise::atmosphere
