#pragma once
// Every input a furnace log or the command line can give, defined once:
// the model's five (probe voltage, temperature, CO, alloy, alloy percent)
// and the measured gas readings the cross-checks take (h2, dew point,
// CO2). Each row says its name on the command line (--column NAME=,
// --unit NAME=, --NAME), its key (Input), by which log/header_words.cpp's
// table holds the header words that name it, the quantity it measures and
// so its units, the start-up value it falls back to, its words in
// messages and the step of the model that reads it. The column code, the
// flags and the messages take these from here rather than each keeping its
// own list.

#include "atmosphere/quantity.h"
#include "calc/calculation_result.h"
#include "calc/carbon_potential.h"
#include "calc/startup_inputs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kilnwise::atmosphere {

// Every input, the key of its row in InputTable: the model's five first,
// in the order the model reads columns, then the measured gas readings.
// A header's words, a column choice, a resolved column and a message all
// name an input by it.
enum class Input : std::uint8_t { Probe, Temp, Co, Alloy, Percent, H2, DewPoint, Co2 };

struct InputDefinition {
    // The row's own input (the rows are in Input's order).
    Input input;
    // The input's name on the command line and in messages.
    std::string_view name;
    // What it measures: which units a header or --unit may give it. The
    // alloy's name has none of its own (its entry is never read).
    Quantity quantity;
    // The value the input takes when neither a column nor a flag gives
    // one (said in a notice); empty for a gas reading, which has none.
    std::string_view startupDefault;
    // What a message calls it ("no temperature column in the header").
    std::string_view described;
    // The flag's value as a message shows it ("--temp DEGC for every row");
    // empty for a gas reading, which no such message names.
    std::string_view flagValue;
    // The step of the model that reads it, by which a failure of the model
    // names it (calc/calculation_result.h); None for the alloy, picked from
    // its list before the model runs, and for a gas reading, which the gas
    // equilibria read.
    CalculationStep modelStep;
};

inline constexpr std::array<InputDefinition, 8> InputTable = {{
    {Input::Probe, "probe", Quantity::Voltage, StartupProbeVoltage, "probe voltage", "MV",
     CalculationStep::ProbeVoltage},
    {Input::Temp, "temp", Quantity::Temperature, StartupTemperature, "temperature", "DEGC",
     CalculationStep::Temperature},
    {Input::Co, "co", Quantity::GasFraction, StartupCoPressure, "CO partial pressure", "ATM",
     CalculationStep::CoPressure},
    {Input::Alloy, "alloy", Quantity::MassPercent, AlloyNames[StartupAlloyIndex], "alloy", "NAME",
     CalculationStep::None},
    {Input::Percent, "percent", Quantity::MassPercent, StartupAlloyPercent, "alloy percentage", "PERCENT",
     CalculationStep::AlloyPercent},
    {Input::H2, "h2", Quantity::GasFraction, {}, "H2", {}, CalculationStep::None},
    {Input::DewPoint, "dew-point", Quantity::Temperature, {}, "dew point", {}, CalculationStep::None},
    {Input::Co2, "co2", Quantity::GasFraction, {}, "CO2", {}, CalculationStep::None},
}};

// The model's inputs, and the gas readings: the two runs of the table.
inline constexpr std::size_t ModelInputCount = 5;
inline constexpr std::span<const InputDefinition, ModelInputCount> ModelInputTable{InputTable.data(),
                                                                                 ModelInputCount};
inline constexpr std::span<const InputDefinition, InputTable.size() - ModelInputCount> GasReadingTable{
    InputTable.data() + ModelInputCount, InputTable.size() - ModelInputCount};

inline constexpr std::array<Input, ModelInputCount> ModelInputs = {Input::Probe, Input::Temp, Input::Co,
                                                                   Input::Alloy, Input::Percent};

// One T for each of the model's inputs, reached by the input
// (values[Input::Temp]) and gone through in the table's order: what a run
// or a row keeps per model input, with no index that could be another's.
template <class T>
struct ByModelInput {
    std::array<T, ModelInputCount> items{};

    constexpr T& operator[](Input input) { return items[static_cast<std::size_t>(input)]; }
    constexpr const T& operator[](Input input) const { return items[static_cast<std::size_t>(input)]; }
    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    static constexpr std::size_t size() { return ModelInputCount; }

    bool operator==(const ByModelInput&) const = default;
};

constexpr const InputDefinition& DefinitionOf(Input input) { return InputTable[static_cast<std::size_t>(input)]; }

// The input's name on the command line and in messages ("temp",
// "dew-point").
constexpr std::string_view InputName(Input input) { return DefinitionOf(input).name; }

constexpr bool IsModelInput(Input input) { return static_cast<std::size_t>(input) < ModelInputCount; }

// A gas reading's place among the gas readings (H2 0, dew point 1, CO2 2),
// for what is kept per gas reading; and the gas reading at a place.
constexpr std::size_t GasIndex(Input input) { return static_cast<std::size_t>(input) - ModelInputCount; }
constexpr Input GasReadingAt(std::size_t index) { return static_cast<Input>(ModelInputCount + index); }

// The input a header's words name, when it is a model input, or when it
// is a gas reading; nothing for the other kind.
constexpr std::optional<Input> ModelInputOf(Input input) {
    return IsModelInput(input) ? std::optional<Input>(input) : std::nullopt;
}
constexpr std::optional<Input> GasInputOf(Input input) {
    return IsModelInput(input) ? std::nullopt : std::optional<Input>(input);
}

// The input a command-line name stands for ("temp", "dew-point"); nothing
// for a name of no input.
constexpr std::optional<Input> FindInput(std::string_view name) {
    for (const InputDefinition& row : InputTable)
        if (row.name == name) return row.input;
    return std::nullopt;
}

// The model input a command-line name stands for; nothing for another.
constexpr std::optional<Input> FindModelInput(std::string_view name) {
    for (const InputDefinition& row : ModelInputTable)
        if (row.name == name) return row.input;
    return std::nullopt;
}
constexpr std::optional<Input> FindGasReading(std::string_view name) {
    for (const InputDefinition& row : GasReadingTable)
        if (row.name == name) return row.input;
    return std::nullopt;
}

// The rows are in Input's order, so that an input's row is its number.
static_assert([] {
    for (std::size_t i = 0; i < InputTable.size(); ++i)
        if (static_cast<std::size_t>(InputTable[i].input) != i) return false;
    return true;
}());

} // namespace kilnwise::atmosphere
