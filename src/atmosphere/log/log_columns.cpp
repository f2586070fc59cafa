#include "atmosphere/log/log_columns.h"

#include "atmosphere/conditions.h"
#include "atmosphere/wording/quoted.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

struct KnownName {
    std::string_view name;  // normalised: lower case, single spaces
    BatchInput input;
};

constexpr KnownName KnownNames[] = {
    {"probe", BatchInput::Probe},          {"probe mv", BatchInput::Probe},
    {"probe voltage", BatchInput::Probe},  {"probe millivolts", BatchInput::Probe},
    {"mv", BatchInput::Probe},             {"millivolts", BatchInput::Probe},
    {"temp", BatchInput::Temp},            {"temperature", BatchInput::Temp},
    {"furnace temp", BatchInput::Temp},    {"furnace temperature", BatchInput::Temp},
    {"co", BatchInput::Co},                {"co pressure", BatchInput::Co},
    {"pco", BatchInput::Co},               {"co partial pressure", BatchInput::Co},
    {"alloy", BatchInput::Alloy},          {"element", BatchInput::Alloy},
    {"percent", BatchInput::Percent},      {"alloy percent", BatchInput::Percent},
    {"alloy %", BatchInput::Percent},      {"alloy pct", BatchInput::Percent},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lower case, '_' and '-' as spaces, a trailing bracketed unit dropped,
// runs of spaces as one, none at either end.
std::string Normalise(std::string_view name) {
    const std::size_t open = name.find_last_of("([");
    if (open != std::string_view::npos && open > 0 && (name.back() == ')' || name.back() == ']')) {
        name = name.substr(0, open);
    }
    std::string text;
    for (char c : name) {
        c = (c == '_' || c == '-' || c == '\t') ? ' ' : Lower(c);
        if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
        text.push_back(c);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::optional<BatchInput> Known(std::string_view normalised) {
    for (const KnownName& known : KnownNames) {
        if (known.name == normalised) return known.input;
    }
    return std::nullopt;
}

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

constexpr std::array<std::string_view, 5> Described = {"probe voltage", "temperature", "CO partial pressure", "alloy",
                                                       "alloy percentage"};
constexpr std::array<std::string_view, 5> FlagValue = {"MV", "DEGC", "ATM", "NAME", "PERCENT"};

} // namespace

std::string NormaliseHeaderName(std::string_view headerName) { return Normalise(headerName); }

std::optional<BatchInput> RecognisedInput(std::string_view headerName) {
    const std::string name = Normalise(headerName);
    if (auto input = Known(name)) return input;
    // A unit after a space: "Probe mV", "Temp C", "temp_c".
    const std::size_t space = name.rfind(' ');
    if (space != std::string::npos) return Known(std::string_view(name).substr(0, space));
    return std::nullopt;
}

std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           std::string& error) {
    BatchColumns columns;
    columns.headerFields = header.size();
    columns.withOxygen = choice.withOxygen;
    columns.numberFormat = choice.numberFormat;
    std::vector<bool> mappedColumn(header.size(), false);
    for (std::size_t input = 0; input < 5; ++input) {
        if (!choice.mapped[input]) continue;
        const std::string& wanted = *choice.mapped[input];
        auto found = std::find(header.begin(), header.end(), wanted);
        if (found == header.end()) {
            error = "--column " + std::string(BatchInputNames[input]) + "=" + wanted + ": the header has no column " +
                    Quoted(wanted) + " (its columns: " + HeaderList(header) + ")";
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(found - header.begin());
        columns.column[input] = index;
        mappedColumn[index] = true;
    }
    for (std::size_t index = 0; index < header.size(); ++index) {
        if (mappedColumn[index]) continue;
        const auto recognised = RecognisedInput(header[index]);
        if (!recognised) continue;
        const auto input = static_cast<std::size_t>(*recognised);
        if (choice.mapped[input]) continue;  // the mapping chose another column
        if (columns.column[input] != NoColumn) {
            error = "header: " + ColumnName(columns.column[input], header[columns.column[input]]) + " and " +
                    ColumnName(index, header[index]) + " are both read as " + std::string(BatchInputNames[input]) +
                    " (choose one with --column " + std::string(BatchInputNames[input]) + "=NAME)";
            return std::nullopt;
        }
        columns.column[input] = index;
    }

    for (std::size_t input = 0; input < 5; ++input) {
        const std::string name(BatchInputNames[input]);
        if (choice.constant[input]) {
            columns.constantText[input] = *choice.constant[input];
            if (columns.column[input] != NoColumn) {
                columns.notices.push_back(name + ": --" + name + " " + *choice.constant[input] + " for every row; " +
                                          ColumnName(columns.column[input], header[columns.column[input]]) +
                                          " is passed through unread");
                columns.column[input] = NoColumn;
            }
            continue;
        }
        columns.constantText[input] = choice.defaults[input];
        if (columns.column[input] != NoColumn) continue;
        if (input <= static_cast<std::size_t>(BatchInput::Temp)) {
            error = "no " + std::string(Described[input]) + " column in the header (its columns: " +
                    HeaderList(header) + "): name one with --column " + name + "=NAME, or give --" + name + " " +
                    std::string(FlagValue[input]) + " for every row";
            return std::nullopt;
        }
    }
    // Fallbacks the user did not give, named once. The percentage enters
    // the result only where an alloy can be chosen.
    const auto& alloyFlag = choice.constant[static_cast<std::size_t>(BatchInput::Alloy)];
    const bool alloyChosen =
        columns.ColumnOf(BatchInput::Alloy) != NoColumn || (alloyFlag && AlloyIndexFromText(*alloyFlag) > 0);
    for (const BatchInput input : {BatchInput::Co, BatchInput::Alloy, BatchInput::Percent}) {
        const auto i = static_cast<std::size_t>(input);
        if (columns.column[i] != NoColumn || choice.constant[i]) continue;
        if (input == BatchInput::Percent && !alloyChosen) continue;
        const std::string name(BatchInputNames[i]);
        columns.notices.push_back(name + ": no column, " + choice.defaults[i] +
                                  " for every row (the start-up value; map one with --column " + name +
                                  "=NAME, or give --" + name + ")");
    }
    const std::string& alloy = columns.constantText[static_cast<std::size_t>(BatchInput::Alloy)];
    columns.constantAlloy = std::max(0, AlloyIndexFromText(alloy));
    if (choice.gas.Any()) {
        auto gas = ResolveGasColumns(header, choice.gas, choice.numberFormat, columns.notices, error);
        if (!gas) return std::nullopt;
        columns.gas = std::move(*gas);
    }
    return columns;
}

} // namespace kilnwise::atmosphere
