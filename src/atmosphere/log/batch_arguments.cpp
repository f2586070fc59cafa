#include "atmosphere/log/batch_arguments.h"

#include "atmosphere/conditions.h"
#include "atmosphere/log/added_columns.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

std::string SeparatorText(char separator) { return separator == '\t' ? "\\t" : std::string(1, separator); }

// The suffix that keeps a value in the model's unit when it would be read
// otherwise.
std::string_view ModelUnitSuffix(Input input) {
    switch (input) {
    case Input::Probe: return "mV";
    case Input::Temp: return "C";
    case Input::Co: return "atm";
    default: break;  // the alloy, its percentage and the gas readings: none
    }
    return {};
}

// A unit as --unit takes it: its symbol, but ASCII where the symbol is
// not, and one word for a fraction of 1 atm.
std::string_view UnitFlagName(Unit unit) {
    switch (unit) {
    case Unit::Celsius: return "C";
    case Unit::Fahrenheit: return "F";
    case Unit::Fraction: return "fraction";
    default: return UnitSymbol(unit);
    }
}

bool Bare(std::string_view word) {
    constexpr std::string_view safe = "_-./:=,+@%^";
    return !word.empty() && std::all_of(word.begin(), word.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || byte >= 0x80 ||
               safe.find(c) != std::string_view::npos;
    });
}

} // namespace

ColumnChoice BatchDefaultChoice(NumberFormat format) {
    ColumnChoice choice;
    const Conditions startup = LocalisedStartup(format);
    choice.numberFormat = format;
    choice.valueFormat = format;
    choice.probe.fallback = startup.probeVoltage;
    choice.temp.fallback = startup.temperature;
    choice.co.fallback = startup.coPressure;
    choice.alloy.fallback = std::string(AlloyNames[0]);
    choice.percent.fallback = startup.alloyPercent;
    return choice;
}

std::vector<std::string> BatchArguments(std::string_view file, std::optional<char> separator,
                                        const ColumnChoice& choice) {
    std::vector<std::string> arguments;
    const bool readsAsOption = file.starts_with("-") && file != "-";
    arguments.push_back((readsAsOption ? "./" : "") + std::string(file));
    if (separator) {
        arguments.emplace_back("--separator");
        arguments.push_back(SeparatorText(*separator));
    }
    if (choice.decimalChosen) {
        arguments.emplace_back("--decimal");
        arguments.emplace_back(1, choice.numberFormat.decimalSymbol);
    }
    for (const Input input : ModelInputs) {
        if (!choice.Of(input).mapped) continue;
        arguments.emplace_back("--column");
        arguments.push_back(std::string(InputName(input)) + "=" + *choice.Of(input).mapped);
    }
    for (const InputDefinition& gas : GasReadingTable) {
        const std::optional<std::string>& mapped = choice.gas.MappedOf(gas.input);
        if (!mapped) continue;
        arguments.emplace_back("--column");
        arguments.push_back(std::string(gas.name) + "=" + *mapped);
    }
    for (const Input input : ModelInputs) {
        if (!choice.Of(input).unit) continue;
        arguments.emplace_back("--unit");
        arguments.push_back(std::string(InputName(input)) + "=" + std::string(UnitFlagName(*choice.Of(input).unit)));
    }
    // The dew point follows temp's unit unless it has its own.
    if (choice.gas.dewPointUnit) {
        arguments.emplace_back("--unit");
        arguments.push_back(std::string(InputName(Input::DewPoint)) + "=" + std::string(UnitFlagName(*choice.gas.dewPointUnit)));
    }
    for (const Input input : ModelInputs) {
        if (!choice.Of(input).constant) continue;
        std::string value = *choice.Of(input).constant;
        if (choice.Of(input).unit || (input == Input::Co && choice.coConstantUnitGiven)) {
            value.append(ModelUnitSuffix(input));
        }
        arguments.push_back("--" + std::string(InputName(input)));
        arguments.push_back(std::move(value));
    }
    std::string with;
    for (const AddedColumn& column : AddedColumns()) {
        if (Asked(column, choice)) with.append(with.empty() ? "" : ",").append(column.name);
    }
    if (!with.empty()) {
        arguments.emplace_back("--with");
        arguments.push_back(std::move(with));
    }
    if (choice.gas.h2) {
        arguments.push_back("--" + std::string(InputName(Input::H2)));
        arguments.push_back(*choice.gas.h2);
    }
    return arguments;
}

std::string CommandLineText(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text.push_back(' ');
        if (Bare(word)) {
            text.append(word);
        } else if (word.find_first_of("\"$`!") == std::string::npos && !word.ends_with('\\')) {
            text.append("\"").append(word).append("\"");
        } else {
            text.push_back('\'');
            for (char c : word) {
                if (c == '\'') {
                    text.append("'\\''");
                } else {
                    text.push_back(c);
                }
            }
            text.push_back('\'');
        }
    }
    return text;
}

} // namespace kilnwise::atmosphere
