#include "atmosphere/wording/reachable_range_text.h"

#include "calc/setpoint_inversion.h"
#include "calc/number_text.h"

namespace kilnwise::atmosphere {

std::string ReachableRangeText(ReachableRange range, std::string_view sign, std::string_view freeInput,
                               NumberFormat format) {
    const std::string scale = NumberToText(PotentialScale(), format);
    const std::string zero = NumberToText(0, format);
    const std::string signText(sign);
    const std::string freeText(freeInput);
    switch (range) {
    case ReachableRange::BetweenZeroAndScale:
        return "under these conditions the model gives only values above " + zero + " and below " + scale;
    case ReachableRange::OutsideZeroToScale:
        return "with a negative " + signText + " the model gives only values below " + zero + " or above " + scale;
    case ReachableRange::ScaleEverywhere:
        return "with a " + signText + " of zero the model gives " + scale + " at every " + freeText;
    case ReachableRange::ZeroEverywhere: break;
    }
    return "at this probe voltage and temperature e^x is " + zero + " and the model gives " + zero + " at every " +
           freeText;
}

} // namespace kilnwise::atmosphere
