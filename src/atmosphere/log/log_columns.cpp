#include "atmosphere/log/log_columns.h"

#include "atmosphere/conditions.h"
#include "atmosphere/log/header_name.h"
#include "atmosphere/wording/quoted.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

std::string HeaderList(const std::vector<std::string_view>& header) {
    std::string list;
    for (std::size_t i = 0; i < header.size() && i < 12; ++i) {
        if (i > 0) list.append(", ");
        list.append(Quoted(header[i]));
    }
    if (header.size() > 12) list.append(", ...");
    return list;
}

std::string ColumnName(std::size_t index, std::string_view name) {
    return "column " + std::to_string(index + 1) + " " + Quoted(name);
}

std::string_view Described(Input input) { return DefinitionOf(input).described; }
std::string_view FlagValue(Input input) { return DefinitionOf(input).flagValue; }

std::string_view GasDescribed(Input input) {
    const auto gas = GasInputOf(input);
    return DefinitionOf(gas ? *gas : Input::Co2).described;
}

struct Candidate {
    std::size_t index;
    HeaderMeaning meaning;
};

// The column an input is read from among the header's candidates for it,
// or an error: an exact name beats a quantity's word among other words; a
// process value and an unmarked column, or two of a kind, are not guessed.
std::optional<std::size_t> ChooseColumn(const std::vector<Candidate>& candidates, Input input,
                                        const std::vector<std::string_view>& header, ColumnFailure& failure) {
    const std::string name(InputName(input));
    auto chooseOne = [&](auto&& fits) -> std::optional<std::size_t> {
        std::optional<std::size_t> chosen;
        for (const Candidate& candidate : candidates) {
            if (!fits(candidate)) continue;
            if (chosen) {
                failure.problem = ColumnProblem::RecognisedTwice;
                failure.input = input;
                failure.columns = {*chosen, candidate.index};
                failure.message = "header: " + ColumnName(*chosen, header[*chosen]) + " and " +
                        ColumnName(candidate.index, header[candidate.index]) + " are both read as " + name +
                        " (choose one with --column " + name + "=NAME)";
                return NoColumn;
            }
            chosen = candidate.index;
        }
        return chosen;
    };
    auto process = [](const Candidate& c) { return c.meaning.role == ColumnRole::ProcessValue; };
    auto plain = [](const Candidate& c) { return c.meaning.role == ColumnRole::Measurement; };
    auto plainExact = [](const Candidate& c) { return c.meaning.role == ColumnRole::Measurement && c.meaning.exact; };
    const auto firstProcess = std::find_if(candidates.begin(), candidates.end(), process);
    const auto firstPlain = std::find_if(candidates.begin(), candidates.end(), plain);
    if (firstProcess != candidates.end() && firstPlain != candidates.end()) {
        failure.problem = ColumnProblem::ProcessValueCompeting;
        failure.input = input;
        failure.columns = {firstPlain->index, firstProcess->index};
        failure.message = "header: " + ColumnName(firstPlain->index, header[firstPlain->index]) + " and the process value " +
                ColumnName(firstProcess->index, header[firstProcess->index]) + " could both be the " +
                std::string(Described(input)) + ": say which with --column " + name + "=NAME";
        return NoColumn;
    }
    if (firstProcess != candidates.end()) return chooseOne(process);
    if (std::any_of(candidates.begin(), candidates.end(), plainExact)) return chooseOne(plainExact);
    return chooseOne(plain);
}

// The unit a read column is written in, from its header, else --unit,
// else the model's (an assumption, said once). An unknown unit is an error.
bool ReadColumnUnit(Input input, std::size_t index, std::string_view headerName, const std::string& unitText,
                    const ColumnChoice& choice, BatchColumns& columns, std::vector<std::string>& assumed,
                    ColumnFailure& failure) {
    const Quantity quantity = DefinitionOf(input).quantity;
    columns.inputs[input].unitText = unitText;
    if (!unitText.empty()) {
        const auto unit = UnitFromText(quantity, unitText);
        if (!unit) {
            failure.problem = ColumnProblem::UnknownUnit;
            failure.input = input;
            failure.columns = {index};
            failure.message = "header: " + ColumnName(index, headerName) + ": " + Quoted(unitText) + " is not a unit of the " +
                    std::string(Described(input)) + " (units understood: " + UnitsUnderstood(quantity) + ")";
            return false;
        }
        columns.inputs[input].unit = *unit;
        columns.inputs[input].unitOrigin = UnitOrigin::Header;
        if (input == Input::Co) columns.coUnitless = false;
        return true;
    }
    if (choice.Of(input).unit) {
        columns.inputs[input].unit = *choice.Of(input).unit;
        columns.inputs[input].unitOrigin = UnitOrigin::Chosen;
        if (input == Input::Co) columns.coUnitless = false;
        return true;
    }
    columns.inputs[input].unit = ModelUnit(quantity);
    // The alloy percentage has one unit only: nothing to assume.
    if (quantity != Quantity::MassPercent) {
        const bool fraction = columns.inputs[input].unit == Unit::Fraction;
        assumed.push_back(Quoted(headerName) + (fraction ? " as a " : " in ") +
                          std::string(UnitSymbol(columns.inputs[input].unit)));
    }
    return true;
}

} // namespace

std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           std::string& error) {
    ColumnFailure failure;
    auto columns = ResolveColumns(header, choice, failure);
    if (!columns) error = std::move(failure.message);
    return columns;
}

std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           ColumnFailure& failure) {
    BatchColumns columns;
    columns.headerFields = header.size();
    columns.withOxygen = choice.withOxygen;
    // The texts every row takes are written as the user wrote them until
    // they are complete; then they follow the log's mark.
    columns.numberFormat = choice.valueFormat;
    ByModelInput<std::string> unitText;
    std::vector<bool> mappedColumn(header.size(), false);
    for (const Input input : ModelInputs) {
        if (!choice.Of(input).mapped) continue;
        const std::string& wanted = *choice.Of(input).mapped;
        auto found = std::find(header.begin(), header.end(), wanted);
        if (found == header.end()) {
            failure.problem = ColumnProblem::MappedColumnMissing;
            failure.input = input;
            failure.message = "--column " + std::string(InputName(input)) + "=" + wanted + ": the header has no column " +
                    Quoted(wanted) + " (its columns: " + HeaderList(header) + ")";
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(found - header.begin());
        columns.inputs[input].column = index;
        mappedColumn[index] = true;
        if (input != Input::Alloy) {
            // The unit its header writes, whatever its words: "CO%" in percent.
            if (auto meaning = ReadHeaderName(wanted); meaning && meaning->input == input) {
                unitText[input] = meaning->unitText;
            } else {
                unitText[input] = HeaderUnitText(wanted);
            }
        }
    }
    for (const auto& gasColumn : choice.gas.mapped) {
        if (!gasColumn) continue;
        const auto found = std::find(header.begin(), header.end(), *gasColumn);
        if (found != header.end()) mappedColumn[static_cast<std::size_t>(found - header.begin())] = true;
    }
    ByModelInput<std::vector<Candidate>> candidates;
    // Columns whose words name an input among others ("Probe Temp"): never
    // read as it, and while one is there the input takes no default.
    ByModelInput<std::vector<std::size_t>> unclear;
    for (std::size_t index = 0; index < header.size(); ++index) {
        if (mappedColumn[index]) continue;
        // Dew point, CO2 and H2 columns are the gas cross-check's, never a
        // model input read from a word they share.
        if (RecognisedGasInput(header[index])) continue;
        const HeaderReading reading = ReadHeaderWords(header[index]);
        if (reading.role == ColumnRole::Setpoint) continue;
        if (reading.named.size() > 1) {
            // A name holding another separator ("probe,temp" read with ';')
            // is a separator to choose, which the missing input's message
            // shows with the header's columns.
            if (header[index].find_first_of(",;\t") != std::string_view::npos) continue;
            for (Input named : reading.named) {
                if (auto input = ModelInputOf(named)) unclear[*input].push_back(index);
            }
            continue;
        }
        auto meaning = ReadHeaderName(header[index]);
        // A setpoint is what the controller aimed at, never what the furnace did.
        if (!meaning || meaning->role == ColumnRole::Setpoint) continue;
        const std::optional<Input> input = ModelInputOf(meaning->input);
        if (!input || choice.Of(*input).mapped) continue;  // the mapping chose another column
        candidates[*input].push_back({index, std::move(*meaning)});
    }
    for (const Input input : ModelInputs) {
        if (candidates[input].empty()) continue;
        // A column only its unit names ("Kanal 1 (°C)") is read when no
        // column names the input in words.
        std::vector<Candidate>& named = candidates[input];
        if (std::any_of(named.begin(), named.end(), [](const Candidate& c) { return !c.meaning.byUnitAlone; })) {
            std::erase_if(named, [](const Candidate& c) { return c.meaning.byUnitAlone; });
        }
        const auto chosen = ChooseColumn(candidates[input], input, header, failure);
        if (!chosen) continue;
        if (*chosen == NoColumn) return std::nullopt;
        columns.inputs[input].column = *chosen;
        for (const Candidate& candidate : candidates[input]) {
            if (candidate.index == *chosen) unitText[input] = candidate.meaning.unitText;
        }
    }

    std::vector<std::string> assumed;
    for (const Input input : ModelInputs) {
        const std::string name(InputName(input));
        if (choice.Of(input).constant) {
            columns.inputs[input].constantText = *choice.Of(input).constant;
            columns.inputs[input].origin = InputOrigin::Flag;
            if (input == Input::Co) columns.coUnitless = !choice.coConstantUnitGiven;
            if (columns.inputs[input].column != NoColumn) {
                columns.notices.push_back(name + ": --" + name + " " + EscapedControls(*choice.Of(input).constant) + " for every row; " +
                                          ColumnName(columns.inputs[input].column, header[columns.inputs[input].column]) +
                                          " is passed through unread");
                columns.inputs[input].column = NoColumn;
            }
            continue;
        }
        columns.inputs[input].constantText = choice.Of(input).fallback;
        columns.inputs[input].origin = columns.inputs[input].column != NoColumn ? InputOrigin::Column : InputOrigin::Default;
        if (columns.inputs[input].column != NoColumn) {
            if (input == Input::Alloy) continue;
            const std::size_t index = columns.inputs[input].column;
            if (!ReadColumnUnit(input, index, header[index], unitText[input], choice, columns, assumed, failure)) {
                return std::nullopt;
            }
            continue;
        }
        if (input <= Input::Co && !unclear[input].empty()) {
            const std::size_t index = unclear[input].front();
            std::string others;
            for (Input named : ReadHeaderWords(header[index]).named) {
                const auto model = ModelInputOf(named);
                others.append(others.empty() ? "" : ", ")
                    .append(model ? Described(*model) : GasDescribed(named));
            }
            failure.problem = ColumnProblem::UnclearColumn;
            failure.input = input;
            failure.columns = unclear[input];
            failure.message = "header: " + ColumnName(index, header[index]) + " names the " +
                    std::string(Described(input)) + " among other inputs (" + others +
                    ") and is not read as it: name its column with --column " + name + "=NAME, or give --" + name +
                    " " + std::string(FlagValue(input)) + " for every row";
            return std::nullopt;
        }
        if (input <= Input::Temp) {
            failure.problem = ColumnProblem::NoInputColumn;
            failure.input = input;
            failure.message = "no " + std::string(Described(input)) + " column in the header (its columns: " +
                    HeaderList(header) + "): name one with --column " + name + "=NAME, or give --" + name + " " +
                    std::string(FlagValue(input)) + " for every row";
            return std::nullopt;
        }
    }
    // Fallbacks the user did not give. The percentage enters the result
    // only where an alloy can be chosen; no alloy column is plain steel,
    // which is what a log without one means.
    std::vector<std::string> valuesAssumed;
    const auto& alloyFlag = choice.alloy.constant;
    const bool alloyChosen =
        columns.ColumnOf(Input::Alloy) != NoColumn || (alloyFlag && AlloyIndexFromText(*alloyFlag) > 0);
    for (const Input input : {Input::Co, Input::Percent}) {
        if (columns.ColumnOf(input) != NoColumn || choice.Of(input).constant) continue;
        if (input == Input::Percent && !alloyChosen) continue;
        const std::string name(InputName(input));
        valuesAssumed.push_back(name + " " + EscapedControls(choice.Of(input).fallback) + " for every row (no column; map one with --column " +
                          name + "=NAME, or give --" + name + ")");
    }
    if (choice.gas.Any()) {
        // A bare dew point column is read in temp's --unit unless it has its own.
        GasColumnChoice gasChoice = choice.gas;
        if (!gasChoice.dewPointUnit) gasChoice.dewPointUnit = choice.temp.unit;
        auto gas = ResolveGasColumns(header, gasChoice, choice.valueFormat, columns.notices, valuesAssumed, assumed,
                                     failure.message);
        if (!gas) {
            failure.problem = ColumnProblem::GasColumns;
            failure.input.reset();
            return std::nullopt;
        }
        columns.gas = std::move(*gas);
    }
    // Every assumption on one line: the units, then the values.
    std::string line;
    auto join = [](const std::vector<std::string>& parts, std::string_view between) {
        std::string text;
        for (const std::string& part : parts) text.append(text.empty() ? "" : between).append(part);
        return text;
    };
    if (!assumed.empty()) line = join(assumed, ", ") + " (no unit in the header; state one there or with --unit)";
    if (!valuesAssumed.empty()) line.append(line.empty() ? "" : "; ").append(join(valuesAssumed, "; "));
    if (!line.empty()) columns.notices.insert(columns.notices.begin(), "assumed: " + line);
    const std::string& alloy = columns.Of(Input::Alloy).constantText;
    columns.constantAlloy = std::max(0, AlloyIndexFromText(alloy));
    UseDecimalMark(columns, choice.numberFormat.decimalSymbol);
    return columns;
}

void UseDecimalMark(BatchColumns& columns, char mark) {
    const char written = columns.numberFormat.decimalSymbol;
    columns.numberFormat.decimalSymbol = mark;
    if (written == mark) return;
    for (const Input input : ModelInputs) {
        // An alloy is a name or an index, never a decimal number.
        if (input == Input::Alloy) continue;
        std::string& text = columns.inputs[input].constantText;
        std::replace(text.begin(), text.end(), written, mark);
    }
    std::replace(columns.gas.h2Text.begin(), columns.gas.h2Text.end(), written, mark);
}

} // namespace kilnwise::atmosphere
