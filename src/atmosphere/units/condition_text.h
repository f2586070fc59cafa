#pragma once
// A condition's text as the user wrote it (perhaps with its unit: "1700F",
// "20%", "1.102V") turned into the text the model reads, the one step that
// the command line's flags and the workbench's fields both take, so that
// the same text in the same unit gives the same figures and failures.

#include "atmosphere/conditions.h"
#include "atmosphere/inputs/input_table.h"
#include "atmosphere/outcome.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// A condition's reading as the model takes it.
struct ModelReading {
    // The text the model reads and messages quote: the number's text, in
    // the model's unit.
    std::string text;
    bool unitGiven = false;  // a unit was stated, with the text or chosen
    // The number the model is to be handed: the value nearest the exact
    // conversion for a reading in another unit, nothing where the model
    // reads text itself (its own unit, or a text that does not convert,
    // which the model names).
    std::optional<long double> number;
};

// A condition text as the model reads it: text with its unit suffix, or in
// chosen (the unit the user reads that input in) when it carries none,
// converted to the model's unit in extended precision. A unit the input
// cannot have is the failure (FailureKind::NotAUnit)
//   "temp: 'X' in '1700X' is not a unit of temp (units understood: ...)"
// A number that does not convert is left for the model to name
// ("temp: 'hot' is not ...").
Outcome<ModelReading> ConditionModelText(Input input, std::string_view text, std::optional<Unit> chosen,
                                         NumberFormat format);

// Sets the condition input (the percentage, the probe voltage, the
// temperature or the CO; any other input sets the CO's) from text read in
// chosen, keeping the text as written for a failure to quote
// and whether the CO's unit was stated. The unit error of
// ConditionModelText, else nothing. Alloys are set by AlloyIndexFromText.
Outcome<Done> SetConditionText(Conditions& conditions, Input input, std::string_view text,
                               std::optional<Unit> chosen);

// The failure text for a CO pressure above 1 given without its unit (see
// units/bare_co_check.h), else nothing.
std::optional<std::string> CoWithoutUnitFailure(const Conditions& conditions, long double coPressure);

// AlloyIndexFromText for a front: the index, or the failure (NotInTheList,
// naming "alloy") in UnknownAlloyText's words (wording/failure_text.h).
Outcome<int> ReadAlloy(std::string_view text);

} // namespace kilnwise::atmosphere
