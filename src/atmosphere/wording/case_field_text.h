#pragma once
// What a case read from a window's fields assumed, said in the fields'
// terms rather than the command line's flags.

#include <string>

namespace kilnwise::atmosphere {

std::string FieldDefaultBetaText(double metresPerSecond, char decimalSymbol);
std::string FieldSemiInfiniteText();
std::string FieldPlainLeeText();
// After the CO of a soot warning where it was assumed: a recipe states none.
std::string FieldAssumedCoNote();
// A plan's boost at or below the wanted surface (BoostNotAboveSurfaceText).
std::string FieldBoostNotAboveSurfaceText(double boost, double surface, char decimalSymbol);

} // namespace kilnwise::atmosphere
