#include "atmosphere/log/gas_columns.h"

#include "atmosphere/log/header_name.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/wording/quoted.h"
#include "calc/number_text.h"

#include <array>
#include <span>

namespace kilnwise::atmosphere {

namespace {

struct KnownGasName {
    std::string_view name;  // normalised as Normalise does
    GasLogInput input;
};

constexpr KnownGasName KnownNames[] = {
    {"h2", GasLogInput::H2},
    {"ph2", GasLogInput::H2},
    {"h2 pressure", GasLogInput::H2},
    {"h2 partial pressure", GasLogInput::H2},
    {"dew point", GasLogInput::DewPoint},
    {"dewpoint", GasLogInput::DewPoint},
    {"dp", GasLogInput::DewPoint},
    {"measured dew point", GasLogInput::DewPoint},
    {"co2", GasLogInput::Co2},
    {"measured co2", GasLogInput::Co2},
};

// The units each input is read in, lower case; no unit written reads as
// the first. A unit written is a unit read: any other is refused.
// The degree sign comes in UTF-8 or as the Windows-1252 byte, as in the
// model inputs' headers.
constexpr std::array<std::string_view, 5> H2Units = {"atm", "fraction", "", "", ""};
constexpr std::array<std::string_view, 5> DewPointUnits = {"c", "degc", "\xC2\xB0" "c", "\xB0" "c", "deg c"};
constexpr std::array<std::string_view, 5> Co2Units = {"%", "percent", "pct", "vol %", "vol%"};

std::span<const std::string_view> UnitsOf(GasLogInput input) {
    switch (input) {
    case GasLogInput::H2: return {H2Units.data(), 2};
    case GasLogInput::DewPoint: return DewPointUnits;
    case GasLogInput::Co2: break;
    }
    return Co2Units;
}

std::string_view InputDescription(GasLogInput input) {
    switch (input) {
    case GasLogInput::H2: return "H2, read as a fraction of 1 atm";
    case GasLogInput::DewPoint: return "a dew point, read in degrees C";
    case GasLogInput::Co2: break;
    }
    return "CO2, read in percent";
}

std::optional<GasLogInput> Known(std::string_view normalised) {
    for (const KnownGasName& known : KnownNames) {
        if (known.name == normalised) return known.input;
    }
    return std::nullopt;
}

std::string LowerTrimmed(std::string_view text) {
    std::string lower;
    for (char c : text) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    while (!lower.empty() && lower.back() == ' ') lower.pop_back();
    while (!lower.empty() && lower.front() == ' ') lower.erase(0, 1);
    return lower;
}

// Lower case, '_', '-' and tabs as spaces, a trailing bracketed unit
// dropped, runs of spaces as one, none at either end.
std::string Normalise(std::string_view name) {
    const std::size_t open = name.find_last_of("([");
    if (open != std::string_view::npos && open > 0 && (name.back() == ')' || name.back() == ']')) {
        name = name.substr(0, open);
    }
    std::string text;
    for (char c : name) {
        c = (c == '_' || c == '-' || c == '\t') ? ' ' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
        text.push_back(c);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string ColumnText(std::size_t index, std::string_view name) {
    return "column " + std::to_string(index + 1) + " " + Quoted(name);
}

} // namespace

bool ApplyGasField(std::string_view name, GasColumnChoice& choice) {
    if (name == "dew-point") return choice.dewPoint = true;
    if (name == "co2") return choice.co2 = true;
    if (name == "activity") return choice.activity = true;
    if (name == "soot-limit") return choice.sootLimit = true;
    if (name == "cross-check") return choice.crossCheck = true;
    return false;
}

std::optional<RecognisedGasName> RecognisedGasInput(std::string_view headerName) {
    if (headerName.size() > LongestHeaderName) return std::nullopt;
    // A unit in brackets at the end, else one word after the name.
    std::string unit;
    const std::size_t open = headerName.find_last_of("([");
    if (open != std::string_view::npos && open > 0 && (headerName.back() == ')' || headerName.back() == ']')) {
        unit = LowerTrimmed(headerName.substr(open + 1, headerName.size() - open - 2));
        headerName = headerName.substr(0, open);
    }
    const std::string name = Normalise(headerName);
    if (auto input = Known(name)) return RecognisedGasName{*input, unit};
    const std::size_t space = name.rfind(' ');
    if (space == std::string::npos || !unit.empty()) return std::nullopt;
    if (auto input = Known(std::string_view(name).substr(0, space))) {
        return RecognisedGasName{*input, name.substr(space + 1)};
    }
    return std::nullopt;
}

std::vector<std::string> GasColumns::FieldNames() const {
    std::vector<std::string> names;
    if (choice.dewPoint) names.emplace_back("dew_point (degC)");
    if (choice.co2) names.emplace_back("co2 (%)");
    if (choice.activity) names.emplace_back("carbon_activity");
    if (choice.sootLimit) {
        names.emplace_back("soot_limit_probe (mV)");
        names.emplace_back("soot_limit_carbon_potential (%C)");
    }
    if (choice.crossCheck && dewPoint) {
        names.emplace_back("dew_point_carbon_potential (%C)");
        names.emplace_back("dew_point_difference (%C)");
    }
    if (choice.crossCheck && co2) {
        names.emplace_back("co2_carbon_potential (%C)");
        names.emplace_back("co2_difference (%C)");
    }
    return names;
}

std::optional<GasColumns> ResolveGasColumns(const std::vector<std::string_view>& header, const GasColumnChoice& choice,
                                            NumberFormat format, std::vector<std::string>& notices,
                                            std::vector<std::string>& valuesAssumed, std::string& error) {
    GasColumns columns;
    columns.choice = choice;
    for (std::size_t index = 0; index < header.size(); ++index) {
        const auto recognised = RecognisedGasInput(header[index]);
        if (!recognised) continue;
        // Measured readings are read only for a cross-check; otherwise
        // they pass through as any other column.
        if (recognised->input != GasLogInput::H2 && !choice.crossCheck) continue;
        std::optional<std::size_t>& column = recognised->input == GasLogInput::H2 ? columns.h2
                                             : recognised->input == GasLogInput::DewPoint ? columns.dewPoint
                                                                                         : columns.co2;
        if (column) {
            error = "header: " + ColumnText(*column, header[*column]) + " and " + ColumnText(index, header[index]) +
                    " are both read as " + std::string(InputDescription(recognised->input));
            return std::nullopt;
        }
        bool unitKnown = recognised->unit.empty();
        for (std::string_view unit : UnitsOf(recognised->input)) unitKnown |= unit == recognised->unit;
        if (!unitKnown) {
            error = "header: " + ColumnText(index, header[index]) + " is " +
                    std::string(InputDescription(recognised->input)) + ", not in " + Quoted(recognised->unit);
            return std::nullopt;
        }
        column = index;
    }
    if (choice.crossCheck && !columns.dewPoint && !columns.co2) {
        error = "--with cross-check: the header has no measured dew point or CO2 column (such as 'dew point' or "
                "'CO2 %')";
        return std::nullopt;
    }
    if (choice.h2) {
        columns.h2Text = *choice.h2;
        if (columns.h2) {
            notices.push_back("h2: --h2 " + EscapedControls(*choice.h2) + " for every row; " + ColumnText(*columns.h2, header[*columns.h2]) +
                              " is passed through unread");
            columns.h2.reset();
        }
    } else if (!columns.h2) {
        columns.h2Text = NumberToText(DefaultHydrogen, format);
        // H2 enters the dew point and a measured dew point's comparison only.
        if (choice.dewPoint || (choice.crossCheck && columns.dewPoint)) {
            valuesAssumed.push_back("h2 " + columns.h2Text +
                                    " for every row (no column; endothermic gas from natural gas; give --h2, a "
                                    "fraction of 1 atm)");
        }
    }
    return columns;
}

} // namespace kilnwise::atmosphere
