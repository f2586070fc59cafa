#include "atmosphere/chart/chart_scale.h"

#include <cmath>

namespace kilnwise::atmosphere {

namespace {

// The 1, 2 or 5 times a power of ten nearest above a rough step.
long double NiceStep(long double rough) {
    const long double magnitude = std::pow(10.0L, std::floor(std::log10(rough)));
    const long double leading = rough / magnitude;
    const long double nice = leading < 1.5L ? 1 : leading < 3 ? 2 : leading < 7 ? 5 : 10;
    return nice * magnitude;
}

} // namespace

AxisScale ScaleAxis(long double min, long double max, int aim, bool extendToTicks) {
    if (min == max) {
        const long double margin = min == 0 ? 1 : std::fabs(min) / 2;
        min -= margin;
        max += margin;
    }
    // Divided before the difference, so values near both ends of the
    // extended range cannot overflow it.
    const long double step = NiceStep(max / aim - min / aim);
    // Values down among the denormals leave no step to take: an axis
    // without ticks rather than a division by zero.
    if (!(step > 0) || !std::isfinite(step)) return AxisScale{min, max, {}};
    long double first = std::ceil(min / step);
    long double last = std::floor(max / step);
    AxisScale scale{min, max, {}};
    if (extendToTicks) {
        first = std::floor(min / step);
        last = std::ceil(max / step);
        scale.low = first * step;
        scale.high = last * step;
    }
    // Each tick from its own index, not by repeated addition, so 0.6 is
    // the 0.6 that NumberToText prints as such. The count is small, but the
    // indexes need not be: far from zero, first + 1 can round to first.
    const long count = std::lround(last - first);
    for (long k = 0; k <= count; ++k) scale.ticks.push_back((first + static_cast<long double>(k)) * step);
    return scale;
}

} // namespace kilnwise::atmosphere
