#pragma once
// A decimal text converted to the model's unit exactly. Every conversion
// here is rational (°F: (v - 32) * 5 / 9; K: v - 273.15; V: v * 1000;
// %: v / 100; ppm: v / 10^6; kPa: v * 1000 / 101325; bar: v * 100000 /
// 101325), so the converted value of a decimal text can be written to 19
// significant digits, correctly rounded, with integer arithmetic alone: more
// exact than extended-precision arithmetic, whose every step rounds, and
// many times faster than formatting an extended value, which a log of a
// million rows in °F needs. The model is handed ExactModelValue, the value
// rounded once; the text serves the messages that have always quoted it.

#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// The converted value as "[-]DIGITSE[-]EXP" (at most 19 digits), which
// TextToNumber reads in format; false, and out untouched, for a text it
// does not handle (more than 18 significant digits, an exponent beyond
// +-30, no number at all), which the caller converts another way.
bool ExactModelText(std::string_view text, Unit unit, NumberFormat format, std::string& out);

// The extended value nearest the exact converted value, rounded once (ties
// to even): what the model is handed for a reading in another unit. The
// same texts handled as ExactModelText; false, and out untouched, for the
// others. A zero keeps the text's sign, as TextToNumber gives "-0" one.
bool ExactModelValue(std::string_view text, Unit unit, NumberFormat format, long double& out);

} // namespace kilnwise::atmosphere
