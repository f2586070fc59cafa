#include "cli/shell/unit_flags.h"

#include "atmosphere/wording/quoted.h"

namespace kilnwise::cli {

using atmosphere::InputName;
using atmosphere::ModelUnit;
using atmosphere::Quoted;
using atmosphere::UnitFromText;
using atmosphere::UnitsUnderstood;

namespace {

// --unit o2= sets the unit of the oxygen command's pressure, which is no
// input of the table.
constexpr std::string_view OxygenName = "o2";

// The choice of an input that --unit takes.
template <class Choice>
auto* SlotOf(Choice& units, Input input, bool withDewPoint) {
    using Slot = decltype(&units.probe);
    switch (input) {
    case Input::Probe: return &units.probe;
    case Input::Temp: return &units.temp;
    case Input::Co: return &units.co;
    case Input::DewPoint: return withDewPoint ? &units.dewPoint : Slot{};
    default: return Slot{};
    }
}

// The names --unit takes, as its usage error lists them.
std::string UnitNames(bool withDewPoint) {
    std::string names;
    for (const Input input : {Input::Probe, Input::Temp, Input::Co}) names.append(InputName(input)).append(", ");
    names.append(OxygenName);
    if (withDewPoint) names.append(", ").append(InputName(Input::DewPoint));
    return names;
}

} // namespace

std::optional<Unit> UnitChoice::Of(Input input) const {
    const std::optional<Unit>* chosen = SlotOf(*this, input, true);
    if (chosen == &dewPoint && !dewPoint) return temp;  // a dew point is read as the temperature
    return chosen ? *chosen : std::nullopt;
}

Unit UnitChoice::OutputOf(Input input) const {
    return Of(input).value_or(ModelUnit(atmosphere::DefinitionOf(input).quantity));
}

std::optional<std::string> ReadUnitFlags(std::span<const GivenFlag> flags, UnitChoice& units, bool withDewPoint) {
    for (const GivenFlag& given : flags) {
        if (given.flag != UnitFlag.name) continue;
        const std::size_t equals = given.value.find('=');
        const std::string_view name = given.value.substr(0, equals);
        const std::optional<Input> input = atmosphere::FindInput(name);
        std::optional<Unit>* slot = name == OxygenName ? &units.o2
                                    : input            ? SlotOf(units, *input, withDewPoint)
                                                       : nullptr;
        if (equals == std::string_view::npos || slot == nullptr) {
            return "option '--unit' takes INPUT=UNIT, INPUT one of " + UnitNames(withDewPoint) + "; not " +
                   Quoted(given.value);
        }
        const std::string_view unitText = given.value.substr(equals + 1);
        const Quantity quantity = input ? atmosphere::DefinitionOf(*input).quantity : Quantity::GasFraction;
        *slot = UnitFromText(quantity, unitText);
        if (!*slot) {
            return "--unit " + std::string(name) + ": " + Quoted(unitText) + " is not a unit of " + std::string(name) +
                   " (units understood: " + UnitsUnderstood(quantity) + ")";
        }
    }
    return std::nullopt;
}

atmosphere::Outcome<atmosphere::ModelReading> ConditionModelText(Input input, std::string_view text,
                                                                 const UnitChoice& units, NumberFormat format) {
    return atmosphere::ConditionModelText(input, text, units.Of(input), format);
}

} // namespace kilnwise::cli
