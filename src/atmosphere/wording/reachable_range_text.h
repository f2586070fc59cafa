#pragma once
// How a command words the carbon potentials the model can reach when it
// refuses a target outside them.

#include "calc/number_format.h"
#include "calc/reachable_range.h"

#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// "under these conditions the model gives only values above 0 and below
// 3.792", and for the other ranges the same with the reason: sign names
// the quantity whose sign decides the range ("CO term", "alloy factor"),
// freeInput the input left free ("voltage", "pressure"). Numbers in the
// given format.
std::string ReachableRangeText(ReachableRange range, std::string_view sign, std::string_view freeInput,
                               NumberFormat format);

} // namespace kilnwise::atmosphere
