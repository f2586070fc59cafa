#pragma once
// A CO partial pressure above 1 atm cannot occur in a furnace at
// atmospheric pressure, so a value above 1 given without a unit is almost
// surely a percentage or ppm written without its unit. It is refused, with
// the reading that makes sense, rather than computed as atm.

#include "calc/number_format.h"

#include <optional>
#include <string>

namespace kilnwise::atmosphere {

// For a CO pressure given without a unit: the failure text when it is
// above 1, else nothing. The suggestion is the one reading that gives a
// possible pressure: percent up to 100, ppm above.
//   20     -> "co: 20 is above 1, but CO without a unit is a fraction of 1 atm: if it is 20 %, that is 0.2;
//              give the unit (20%, or 'CO (%)' in a log's header)"
//   200000 -> "... if it is 200000 ppm, that is 0.2; give the unit (200000ppm, or 'CO (ppm)' ...)"
std::optional<std::string> BareCoAboveOne(long double coPressure, NumberFormat format);

} // namespace kilnwise::atmosphere
