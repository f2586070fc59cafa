#include "atmosphere/wording/case_depth_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kilnwise::atmosphere {

std::string CaseFigure(double value, int significant, char decimalSymbol) {
    if (!std::isfinite(value)) return value > 0 ? "infinity" : "not a number";
    const double magnitude = std::abs(value);
    int before = magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
    if (magnitude > 0 && magnitude < 1) before = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::clamp(significant - before, 0, 12);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    std::replace(text.begin(), text.end(), '.', decimalSymbol);
    return text;
}

std::string CaseScientific(double value, int significant, char decimalSymbol) {
    if (!std::isfinite(value) || value == 0) return CaseFigure(value, significant, decimalSymbol);
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    // Rounding may carry the mantissa to 10.
    const double scale = std::pow(10.0, significant - 1);
    if (std::abs(std::round(mantissa * scale) / scale) >= 10) {
        ++exponent;
        mantissa /= 10;
    }
    return CaseFigure(mantissa, significant, decimalSymbol) + "e" + std::to_string(exponent);
}

std::string CaseDuration(double seconds, char decimalSymbol) {
    if (seconds < 120) return CaseFigure(seconds, 3, decimalSymbol) + " s";
    if (seconds < 7200) return CaseFigure(seconds / 60, 3, decimalSymbol) + " min";
    return CaseFigure(seconds / 3600, 4, decimalSymbol) + " h";
}

std::string RecipeFieldError(std::size_t step, std::string_view stepText, std::string_view field,
                             std::string_view reason) {
    return "recipe step " + std::to_string(step) + " ('" + std::string(stepText) + "'): " + std::string(field) +
           ": " + std::string(reason);
}

std::string SurfaceAboveAusteniteText(double surface, double limit, const CaseTemperature& temperature,
                                      double atSeconds, char decimalSymbol) {
    return "the surface reaches " + CaseFigure(surface, 3, decimalSymbol) + " %C after " +
           CaseDuration(atSeconds, decimalSymbol) + ", above the " + CaseFigure(limit, 3, decimalSymbol) +
           " %C austenite holds at " + temperature.Text() +
           " (the Acm line): carbides form at the surface, and the profile beyond that is "
           "the austenite's alone";
}

std::string PotentialAboveSootText(double potential, double sootPotential, const CaseTemperature& temperature,
                                   double co, bool coAssumed, double atSeconds, char decimalSymbol) {
    return PotentialAboveSootNotedText(potential, sootPotential, temperature, co,
                                       coAssumed ? " (assumed; --co gives the gas's)" : "", atSeconds, decimalSymbol);
}

std::string PotentialAboveSootNotedText(double potential, double sootPotential, const CaseTemperature& temperature,
                                        double co, std::string_view assumedNote, double atSeconds, char decimalSymbol) {
    return "the carbon potential " + CaseFigure(potential, 3, decimalSymbol) + " %C after " +
           CaseDuration(atSeconds, decimalSymbol) + " lies above the soot limit, " +
           CaseFigure(sootPotential, 3, decimalSymbol) + " %C at " + temperature.Text() +
           " and CO " + CaseFigure(co, 3, decimalSymbol) + std::string(assumedNote) +
           ": the gas deposits soot, and no furnace holds that potential";
}

std::string BoostNotAboveSurfaceText(double boost, double surface, std::string_view advice, char decimalSymbol) {
    return "the boost potential " + CaseFigure(boost, 3, decimalSymbol) + " %C lies at or below the wanted surface " +
           CaseFigure(surface, 3, decimalSymbol) + " %C (+0.02): a boost must carry more carbon than the case keeps; " +
           std::string(advice);
}

std::string BelowAusteniteText(const CaseTemperature& lowest, double coreCarbon, double seconds,
                               const CaseTemperature& coldest, double atSeconds, char decimalSymbol) {
    return CaseDuration(seconds, decimalSymbol) + " of the cycle, from " + CaseDuration(atSeconds, decimalSymbol) +
           " on, lie below " + lowest.Text() + " (down to " + coldest.figure + "), where a steel of " +
           CaseFigure(coreCarbon, 3, decimalSymbol) +
           " %C is not wholly austenite: no diffusion fit holds there, and those times were computed as if it were";
}

std::string LogGapsText(std::size_t gaps, double longestSeconds, double heldSeconds, char decimalSymbol) {
    return std::to_string(gaps) + (gaps == 1 ? " gap" : " gaps") + " in the log's times (the longest " +
           CaseDuration(longestSeconds, decimalSymbol) + ", " + CaseDuration(heldSeconds, decimalSymbol) +
           " in all): each bridged by the last row's conditions holding";
}

std::string LogGapRefusedText(std::size_t row, double gapSeconds, double longestSeconds, char decimalSymbol) {
    return "row " + std::to_string(row) + " comes " + CaseDuration(gapSeconds, decimalSymbol) +
           " after the row before it, more than the " + CaseDuration(longestSeconds, decimalSymbol) +
           " a gap may be bridged by holding the last row's conditions; the case is not computed";
}

std::string FailedRowsHeldText(std::size_t rows, char /*decimalSymbol*/) {
    return std::to_string(rows) + (rows == 1 ? " row" : " rows") +
           " without a carbon potential or temperature (failed or empty): the last good row's conditions "
           "held over their time";
}

std::string DefaultBetaText(double metresPerSecond, char decimalSymbol) {
    return "carbon transfer coefficient " + CaseScientific(metresPerSecond * 100, 3, decimalSymbol) +
           " cm/s assumed, the middle of the 1-3e-5 cm/s of endothermic gas at 900-950 degrees C "
           "(O. Karabelchtchikova, WPI 2007); it moves the case: give --beta, calibrate it from a coupon "
           "(--coupon-depth), or --saturated";
}

std::string SemiInfiniteText() {
    return "the part is taken as thick beside its case (semi-infinite); --thickness or --diameter gives its size";
}

std::string ThroughCarburizedText(double limit, char decimalSymbol) {
    return "the carbon stays above " + CaseFigure(limit, 3, decimalSymbol) +
           " %C to the core: the part is carburized through, and its case depth is its whole depth";
}

std::string PlainLeeText() {
    return "no alloy elements given (--elements): Lee's fit is read for a plain carbon steel";
}

} // namespace kilnwise::atmosphere
