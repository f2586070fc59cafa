#pragma once
// A value converted between a unit and the unit the model reads, in 80-bit
// extended precision, so that the model computes with the converted value
// itself and not with a rounded text of it.

#include "atmosphere/outcome.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// Call inside an ExtendedPrecisionScope: the arithmetic is the model's own
// precision only there.
long double ToModelUnit(long double value, Unit unit);
long double FromModelUnit(long double value, Unit unit);

// The model's text for a value written in unit, which messages quote; the
// model itself is handed ModelNumberOf's value where unit is not its own.
// The text itself when unit is the model's, else the converted value
// written with 19 significant
// digits: exactly rounded from the decimal text (see exact_conversion.h),
// or, for a text of more digits, from the extended-precision conversion. A text
// that is no number throws EConvertError naming the input:
//   "temp: 'hot' is not a valid floating point value"
// Call inside an ExtendedPrecisionScope. Reuses out's buffer.
void ModelTextOf(std::string_view name, std::string_view text, Unit unit, NumberFormat format, std::string& out);

// The number the model is handed for a reading written in unit: nothing
// when unit is the model's (or atm), whose text the model reads itself;
// else the extended value nearest the exact conversion (exact_conversion.h),
// rounded once, or, for a text of more digits, the extended-precision
// conversion of its value. A text that is no number throws EConvertError
// naming the input, as ModelTextOf does. Call inside an ExtendedPrecisionScope.
std::optional<long double> ModelNumberOf(std::string_view name, std::string_view text, Unit unit,
                                         NumberFormat format);

// A value of the model's unit written in unit for the user, in format,
// with the unit after it unless unit is the model's (which the commands
// have always printed bare): "1.10234 V", "1700 °F", "20%", "0.2".
std::string TextInUnit(long double modelValue, Unit unit, NumberFormat format);

// The same as a window writes a figure: the unit always after it, its own
// included, with a space ("925 °C", "2100 °F", "-5 %"); a bare fraction of
// 1 atm bare ("0.2").
std::string FigureInUnit(long double modelValue, Unit unit, NumberFormat format);

// A number text written in one unit written again in another, for a field
// that keeps meaning the same reading when the user's units change ("925"
// degrees C -> "1697" degrees F); from or to unset: the model's unit. A
// difference (a range's step) moves without the offset between the scales.
// The text read as the core reads it; a text that is no number fails.
Outcome<std::string> NumberTextInOtherUnit(std::string_view text, std::optional<Unit> from, std::optional<Unit> to,
                                           NumberFormat format, bool difference = false);

// A value given with its unit on the command line: "1700F", "1700 °F",
// "1.102V", "20%", "200000ppm", "0.2atm". The number's text and the unit;
// no unit when text ends in a digit or the decimal symbol, or holds no
// number at all (the number's own reading then says what is wrong).
struct ValueWithUnit {
    std::string number;
    std::optional<Unit> unit;
    std::string unitText;  // as written; set and unit empty: not a unit of the quantity
};
ValueWithUnit SplitValueUnit(std::string_view text, Quantity quantity, NumberFormat format);

// A text whose exponent marker has no digits after it ("1049e+", "1E",
// "2e-"): the core reads these as the number before the marker, for the
// window's sake; every other reader of the engine refuses them, as the
// command line always has. Spaces after the marker count as none.
bool HasExponentWithoutDigits(std::string_view text);

} // namespace kilnwise::atmosphere
