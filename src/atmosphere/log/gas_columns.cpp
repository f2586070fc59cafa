#include "atmosphere/log/gas_columns.h"

#include "atmosphere/log/header_name.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/wording/quoted.h"
#include "calc/errors.h"
#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <span>

namespace kilnwise::atmosphere {

namespace {

// CO2 is read in percent: no unit written, or any spelling of a gas's
// percent that units/unit.h knows ("vol%", "Vol.-%", "% v/v"). A unit
// written is a unit read: any other is refused. The dew point is a
// temperature and H2 a gas's share: any unit of theirs (unit.h).
bool IsCo2Unit(std::string_view unit) {
    return unit.empty() || UnitFromText(Quantity::GasFraction, unit) == Unit::Percent;
}

std::string_view InputDescription(Input input) {
    switch (input) {
    case Input::H2: return "H2, read as a fraction of 1 atm";
    case Input::DewPoint: return "a dew point, read as a temperature";
    default: break;  // CO2; a model input is no gas reading
    }
    return "CO2, read in percent";
}

std::string LowerTrimmed(std::string_view text) {
    std::string lower;
    for (char c : text) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    while (!lower.empty() && lower.back() == ' ') lower.pop_back();
    while (!lower.empty() && lower.front() == ' ') lower.erase(0, 1);
    return lower;
}

std::string ColumnText(std::size_t index, std::string_view name) {
    return "column " + std::to_string(index + 1) + " " + Quoted(name);
}

} // namespace

std::optional<RecognisedGasName> RecognisedGasInput(std::string_view headerName) {
    if (headerName.size() > LongestHeaderName) return std::nullopt;
    const HeaderReading reading = ReadHeaderWords(headerName);
    if (reading.named.size() != 1 || reading.role == ColumnRole::Setpoint) return std::nullopt;
    const auto input = GasInputOf(reading.named.front());
    if (!input) return std::nullopt;
    return RecognisedGasName{*input, LowerTrimmed(reading.unitText)};
}

namespace {

Unit ColumnUnit(Input input, const GasColumns& columns) {
    return input == Input::DewPoint ? columns.dewPointUnit
           : input == Input::H2     ? columns.h2Unit
                                          : Unit::Percent;
}

} // namespace

std::optional<long double> GasReadingNumber(Input input, const std::string& text, const GasColumns& columns,
                                            NumberFormat format) {
    if (input == Input::Co2) return std::nullopt;
    try {
        return ModelNumberOf(InputName(input), text, ColumnUnit(input, columns),
                             format);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string GasReadingText(Input input, const std::string& text, const GasColumns& columns, NumberFormat format) {
    const Unit unit = ColumnUnit(input, columns);
    if (unit == Unit::Celsius || unit == Unit::Fraction || input == Input::Co2) return text;
    std::string converted;
    try {
        ModelTextOf(InputName(input), text, unit, format, converted);
    } catch (const EConvertError&) {
        return text;
    }
    return converted;
}

std::optional<GasColumns> ResolveGasColumns(const std::vector<std::string_view>& header, const GasColumnChoice& choice,
                                            NumberFormat format, std::vector<std::string>& notices,
                                            std::vector<std::string>& valuesAssumed,
                                            std::vector<std::string>& unitsAssumed, std::string& error) {
    GasColumns columns;
    columns.choice = choice;
    auto slot = [&](Input input) -> std::optional<std::size_t>& {
        return input == Input::H2 ? columns.h2 : input == Input::DewPoint ? columns.dewPoint : columns.co2;
    };
    // Measured readings are read only for a cross-check; otherwise they
    // pass through as any other column.
    auto read = [&](Input input) { return input == Input::H2 || choice.crossCheck; };
    // The unit of a column: its header's, else the one chosen, else the
    // input's own. A unit written that the input cannot have is refused.
    auto takeUnit = [&](Input input, std::size_t index, const std::string& unit) {
        if (input == Input::DewPoint) {
            const auto temperature = unit.empty() ? choice.dewPointUnit.value_or(Unit::Celsius)
                                                  : UnitFromText(Quantity::Temperature, unit);
            if (!temperature) {
                error = "header: " + ColumnText(index, header[index]) + " is a dew point, not in " + Quoted(unit) +
                        " (units understood: " + UnitsUnderstood(Quantity::Temperature) + ")";
                return false;
            }
            columns.dewPointUnit = *temperature;
            // 25.7 is a dew point in degrees F as much as in C: say which.
            if (unit.empty() && !choice.dewPointUnit) {
                unitsAssumed.push_back(Quoted(header[index]) + " in " + std::string(UnitSymbol(Unit::Celsius)));
            }
            return true;
        }
        if (input == Input::H2) {
            const auto fraction = unit.empty() ? Unit::Fraction : UnitFromText(Quantity::GasFraction, unit);
            if (!fraction) {
                error = "header: " + ColumnText(index, header[index]) + " is H2, not in " + Quoted(unit) +
                        " (units understood: " + UnitsUnderstood(Quantity::GasFraction) + ")";
                return false;
            }
            columns.h2Unit = *fraction;
            // 40 is an H2 share in percent as much as 0.4 is one as a
            // fraction: say which, where H2 enters a result.
            if (unit.empty() && (choice.dewPoint || choice.crossCheck)) {
                unitsAssumed.push_back(Quoted(header[index]) + " as a fraction of 1 atm");
            }
            return true;
        }
        const bool unitKnown = IsCo2Unit(unit);
        if (!unitKnown) {
            error = "header: " + ColumnText(index, header[index]) + " is " + std::string(InputDescription(input)) +
                    ", not in " + Quoted(unit);
        }
        return unitKnown;
    };
    std::vector<bool> mappedColumn(header.size(), false);
    for (const InputDefinition& gas : GasReadingTable) {
        const Input input = gas.input;
        if (!choice.MappedOf(input)) continue;
        const std::string& wanted = *choice.MappedOf(input);
        const auto found = std::find(header.begin(), header.end(), wanted);
        if (found == header.end()) {
            error = "--column " + std::string(gas.name) + "=" + wanted + ": the header has no column " +
                    Quoted(wanted);
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(found - header.begin());
        mappedColumn[index] = true;
        if (!read(input)) continue;
        if (!takeUnit(input, index, LowerTrimmed(HeaderUnitText(wanted)))) return std::nullopt;
        slot(input) = index;
    }
    // Columns that name a gas input among others ("CO/CO2", "H2 + N2 flow"
    // is another quantity): none is taken for it, and no default either.
    std::array<std::optional<std::size_t>, 3> unclear;
    for (std::size_t index = 0; index < header.size(); ++index) {
        if (mappedColumn[index]) continue;
        const HeaderReading reading = ReadHeaderWords(header[index]);
        if (reading.role == ColumnRole::Setpoint) continue;
        if (reading.named.size() > 1) {
            for (Input named : reading.named) {
                if (auto gas = GasInputOf(named); gas && !unclear[GasIndex(*gas)]) {
                    unclear[GasIndex(*gas)] = index;
                }
            }
            continue;
        }
        const auto recognised = RecognisedGasInput(header[index]);
        if (!recognised || choice.MappedOf(recognised->input)) continue;
        if (!read(recognised->input)) continue;
        std::optional<std::size_t>& column = slot(recognised->input);
        if (column) {
            error = "header: " + ColumnText(*column, header[*column]) + " and " + ColumnText(index, header[index]) +
                    " are both read as " + std::string(InputDescription(recognised->input)) + " (choose one with --column " +
                    std::string(InputName(recognised->input)) + "=NAME)";
            return std::nullopt;
        }
        if (!takeUnit(recognised->input, index, recognised->unit)) return std::nullopt;
        column = index;
    }
    auto refuseUnclear = [&](Input input, std::string_view instead) {
        const std::size_t index = *unclear[GasIndex(input)];
        const std::string name(InputName(input));
        error = "header: " + ColumnText(index, header[index]) + " names " + name +
                " among other inputs and cannot be read as it: say which column " + name + " is with --column " +
                name + "=NAME" + std::string(instead);
    };
    const bool h2Needed = !choice.h2 && !columns.h2 && (choice.dewPoint || (choice.crossCheck && columns.dewPoint));
    if (h2Needed && unclear[GasIndex(Input::H2)]) {
        refuseUnclear(Input::H2, ", or give --h2");
        return std::nullopt;
    }
    if (choice.crossCheck && !columns.dewPoint && !columns.co2) {
        for (Input input : {Input::DewPoint, Input::Co2}) {
            if (!unclear[GasIndex(input)]) continue;
            refuseUnclear(input, "");
            return std::nullopt;
        }
        error = "--with cross-check: the header has no measured dew point or CO2 column (such as 'dew point' or "
                "'CO2 %'; name one with --column dew-point=NAME or --column co2=NAME)";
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
