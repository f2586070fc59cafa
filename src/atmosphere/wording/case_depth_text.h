#pragma once
// The sentences of the case-depth simulator: its refusals, its warnings
// and what it assumed. Figures are written as a person writes them, with
// their units; the decimal symbol is the caller's.

#include <cstddef>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// value with significant digits at most, in fixed notation, trailing
// zeros dropped: CaseFigure(0.84912, 3) -> "0.849", (925.0, 4) -> "925".
std::string CaseFigure(double value, int significant, char decimalSymbol = '.');
// value in scientific notation with significant digits: "1.5e-5", "2.03e-7".
std::string CaseScientific(double value, int significant, char decimalSymbol = '.');
// A duration as the shop says it: "45 s", "12.5 min", "3.25 h".
std::string CaseDuration(double seconds, char decimalSymbol = '.');

// A recipe's step and field: "step 2 (1.5h 925C 0.80): temperature: ..."
std::string RecipeFieldError(std::size_t step, std::string_view stepText, std::string_view field,
                             std::string_view reason);

// A temperature in these words: the figure and its unit as the caller
// writes them for its user ("925", "degrees C"; "1697", "°F").
struct CaseTemperature {
    std::string figure;
    std::string unit;
    std::string Text() const { return figure + " " + unit; }
};

std::string SurfaceAboveAusteniteText(double surface, double limit, const CaseTemperature& temperature,
                                      double atSeconds, char decimalSymbol);
std::string PotentialAboveSootText(double potential, double sootPotential, const CaseTemperature& temperature,
                                   double co, bool coAssumed, double atSeconds, char decimalSymbol);
// The same, with assumedNote after an assumed CO (" (assumed; ...)").
std::string PotentialAboveSootNotedText(double potential, double sootPotential, const CaseTemperature& temperature,
                                        double co, std::string_view assumedNote, double atSeconds, char decimalSymbol);
// A plan's boost potential that carries no more carbon than the wanted
// surface; advice: what the user does about it ("give --boost above it").
std::string BoostNotAboveSurfaceText(double boost, double surface, std::string_view advice, char decimalSymbol);
// lowest's unit is coldest's too.
std::string BelowAusteniteText(const CaseTemperature& lowest, double coreCarbon, double seconds,
                               const CaseTemperature& coldest, double atSeconds, char decimalSymbol);
std::string LogGapsText(std::size_t gaps, double longestSeconds, double heldSeconds, char decimalSymbol);
std::string LogGapRefusedText(std::size_t row, double gapSeconds, double longestSeconds, char decimalSymbol);
std::string FailedRowsHeldText(std::size_t rows, char decimalSymbol);
std::string DefaultBetaText(double metresPerSecond, char decimalSymbol);
std::string SemiInfiniteText();
std::string ThroughCarburizedText(double limit, char decimalSymbol);
std::string PlainLeeText();

} // namespace kilnwise::atmosphere
