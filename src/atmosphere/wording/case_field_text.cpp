#include "atmosphere/wording/case_field_text.h"

#include "atmosphere/wording/case_depth_text.h"

namespace kilnwise::atmosphere {

std::string FieldDefaultBetaText(double metresPerSecond, char decimalSymbol) {
    return "carbon transfer coefficient " + CaseScientific(metresPerSecond * 100, 3, decimalSymbol) +
           " cm/s assumed, the middle of the 1-3e-5 cm/s of endothermic gas at 900-950 degrees C "
           "(O. Karabelchtchikova, WPI 2007); it moves the case: fill in Transfer coeff., or tick Saturated surface";
}

std::string FieldSemiInfiniteText() {
    return "the part is taken as thick beside its case (semi-infinite); a plate thickness or a bar diameter gives its size";
}

std::string FieldAssumedCoNote() {
    return " (assumed: a recipe gives no CO; the case of a log with a CO column reads the gas's)";
}

std::string FieldBoostNotAboveSurfaceText(double boost, double surface, char decimalSymbol) {
    return BoostNotAboveSurfaceText(boost, surface, "type a Boost potential above it", decimalSymbol);
}

std::string FieldPlainLeeText() { return "no alloy elements are given: Lee's fit is read for a plain carbon steel"; }

} // namespace kilnwise::atmosphere
