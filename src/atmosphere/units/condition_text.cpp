#include "atmosphere/units/condition_text.h"

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/units/bare_co_check.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/quoted.h"
#include "calc/errors.h"
#include "calc/extended_scope.h"

namespace kilnwise::atmosphere {

Outcome<ModelReading> ConditionModelText(Input input, std::string_view text, std::optional<Unit> chosen,
                                         NumberFormat format) {
    const Quantity quantity = DefinitionOf(input).quantity;
    const std::string name(InputName(input));
    ValueWithUnit value = SplitValueUnit(text, quantity, format);
    if (!value.unitText.empty() && !value.unit) {
        return Failure{FailureStep::Reading, FailureKind::NotAUnit, name, std::string(text),
                       name + ": " + Quoted(value.unitText) + " in " + Quoted(text) +
                           " is not a unit of " + name + " (units understood: " +
                           UnitsUnderstood(quantity) + ")"};
    }
    const std::optional<Unit> unit = value.unit ? value.unit : chosen;
    ModelReading reading{value.number, unit.has_value(), std::nullopt};
    if (!unit) return reading;
    try {
        ExtendedPrecisionScope calculationSettings;
        // The text still names the reading in messages, as it always has;
        // the number is what the model computes with.
        ModelTextOf(name, value.number, *unit, format, reading.text);
        reading.number = ModelNumberOf(name, value.number, *unit, format);
    } catch (const EConvertError&) {
        reading.text = value.number;  // the model names the text that does not convert
        reading.number.reset();
    }
    return reading;
}

Outcome<Done> SetConditionText(Conditions& conditions, Input input, std::string_view text,
                               std::optional<Unit> chosen) {
    // The CO's fields unless the input is the percentage, the probe voltage
    // or the temperature.
    const std::optional<Input> model = ModelInputOf(input);
    const Input which = model.value_or(Input::Co);
    std::string* target = which == Input::Percent ? &conditions.alloyPercent
                          : which == Input::Probe ? &conditions.probeVoltage
                          : which == Input::Temp  ? &conditions.temperature
                                                  : &conditions.coPressure;
    std::optional<long double>* number = which == Input::Percent ? &conditions.numbers.alloyPercent
                                         : which == Input::Probe ? &conditions.numbers.probeVoltage
                                         : which == Input::Temp  ? &conditions.numbers.temperature
                                                                 : &conditions.numbers.coPressure;
    Outcome<ModelReading> reading = ConditionModelText(input, text, chosen, conditions.numberFormat);
    if (reading) *target = std::move(reading->text);
    *number = reading ? reading->number : std::nullopt;
    const bool unitGiven = reading && reading->unitGiven;
    if (model == Input::Co) conditions.coUnitGiven = unitGiven;
    // The probe voltage's, the temperature's and the CO's are kept, in
    // Input's order (the alloy and its percentage come after them).
    const std::size_t written = model ? static_cast<std::size_t>(*model) : conditions.writtenAs.size();
    if (written < conditions.writtenAs.size()) {
        conditions.writtenAs[written] = *target == text ? std::string() : std::string(text);
        conditions.units[written] = std::nullopt;
        if (reading) {
            const ValueWithUnit value = SplitValueUnit(text, DefinitionOf(input).quantity, conditions.numberFormat);
            conditions.units[written] = value.unit ? value.unit : chosen;
        }
    }
    if (!reading) return reading.Fault();
    return Done{};
}

std::optional<std::string> CoWithoutUnitFailure(const Conditions& conditions, long double coPressure) {
    if (conditions.coUnitGiven) return std::nullopt;
    return BareCoAboveOne(coPressure, conditions.numberFormat);
}

Outcome<int> ReadAlloy(std::string_view text) {
    const int index = AlloyIndexFromText(text);
    if (index < 0) return Failure{FailureStep::Reading, FailureKind::NotInTheList, std::string(InputName(Input::Alloy)), std::string(text),
                                   UnknownAlloyText(text)};
    return index;
}

} // namespace kilnwise::atmosphere
