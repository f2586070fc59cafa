#pragma once
// The number text reader without its floating-point bracket, for callers that
// already run inside a ExtendedPrecisionScope and test the flags
// themselves: a calculation that reads several texts pays for one bracket
// instead of one per text.

#include "calc/internal_header.h"

#include <string>
#include <string_view>

namespace kilnwise::detail {

// Reads text in the accepted form into value, using decimalSymbol. Returns
// false when the text is not in that form; an overflow is not reported here
// but leaves the overflow flag raised (and the value infinite). Must run
// under the calculation settings.
bool ReadNumberText(std::string_view text, char decimalSymbol, long double& value);

} // namespace kilnwise::detail
