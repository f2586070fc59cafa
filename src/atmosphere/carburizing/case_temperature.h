#pragma once
// A temperature in the case's messages, in the unit the user reads: the
// command line's degrees C, or degrees F for a window set to them.

#include "atmosphere/wording/case_depth_text.h"

namespace kilnwise::atmosphere {

// "925" "degrees C", or "1697" "°F"; four significant digits.
CaseTemperature CaseTemperatureOf(double celsius, char decimalSymbol, bool fahrenheit);

} // namespace kilnwise::atmosphere
