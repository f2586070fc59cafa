#include "atmosphere/log/added_columns.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

constexpr std::array<AddedColumn, 6> Columns = {{
    {.name = "oxygen",
     .own = &ColumnChoice::withOxygen,
     .help = "also an oxygen_partial_pressure column after\n"
             "carbon_potential: in atm, as the oxygen command gives",
     .boxLabel = "O&xygen pressure"},
    {.name = "dew-point",
     .gas = &GasColumnChoice::dewPoint,
     .titles = "dew_point (degC)",
     .results = {AddedResult::DewPoint},
     .boxLabel = "Dew poi&nt"},
    {.name = "co2",
     .gas = &GasColumnChoice::co2,
     .titles = "co2 (%)",
     .results = {AddedResult::CarbonDioxide},
     .boxLabel = "CO&2"},
    {.name = "activity",
     .gas = &GasColumnChoice::activity,
     .titles = "carbon_activity",
     .results = {AddedResult::CarbonActivity},
     .boxLabel = "Carbon activit&y"},
    {.name = "soot-limit",
     .gas = &GasColumnChoice::sootLimit,
     .titles = "soot_limit_probe (mV)\nsoot_limit_carbon_potential (%C)",
     .results = {AddedResult::SootLimitProbe, AddedResult::SootLimitPotential},
     .help = "the probe's atmosphere as check gives it: columns\n"
             "'dew_point (degC)', 'co2 (%)', carbon_activity,\n"
             "'soot_limit_probe (mV)',\n"
             "'soot_limit_carbon_potential (%C)'",
     .boxLabel = "Soot l&imit"},
    {.name = "cross-check",
     .gas = &GasColumnChoice::crossCheck,
     .help = "for a log with measured dew point (dew point, dewpoint,\n"
             "dp, Taupunkt; in its header's unit, else --unit\n"
             "temp's or degC) or CO2 (co2, CO2 %) columns: each\n"
             "reading's equivalent carbon potential and its\n"
             "difference to the probe's, '<reading>_carbon_potential\n"
             "(%C)' and '<reading>_difference (%C)'; an empty cell is\n"
             "no reading. Standard error sums it up per reading:\n"
             "rows, mean and largest difference, rows per band\n"
             "(agrees within 0.05 %C, look-closer to 0.10, beyond)",
     .boxLabel = "Cross-chec&k of measured readings"},
}};

constexpr std::size_t TitlesIn(std::string_view titles) {
    return titles.empty() ? 0 : static_cast<std::size_t>(std::count(titles.begin(), titles.end(), '\n')) + 1;
}

// A figure for each title, and no more titles than the row holds figures.
static_assert([] {
    for (const AddedColumn& column : Columns) {
        if (TitlesIn(column.titles) > column.results.size()) return false;
    }
    return true;
}());

} // namespace

std::span<const AddedColumn> AddedColumns() { return Columns; }

std::size_t TitleCount(const AddedColumn& column) { return TitlesIn(column.titles); }

bool Asked(const AddedColumn& column, const ColumnChoice& choice) {
    return column.own ? choice.*column.own : Asked(column, choice.gas);
}

bool Asked(const AddedColumn& column, const GasColumnChoice& choice) { return column.gas && choice.*column.gas; }

void Ask(const AddedColumn& column, ColumnChoice& choice, bool asked) {
    (column.own ? choice.*column.own : choice.gas.*column.gas) = asked;
}

bool AskForAddedColumn(std::string_view name, ColumnChoice& choice) {
    for (const AddedColumn& column : Columns) {
        if (column.name != name) continue;
        Ask(column, choice, true);
        return true;
    }
    return false;
}

std::string AddedColumnNames(std::string_view separator, std::string_view last) {
    std::string names;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (i > 0) names.append(i + 1 == Columns.size() ? last : separator);
        names.append(Columns[i].name);
    }
    return names;
}

bool ApplyGasField(std::string_view name, GasColumnChoice& choice) {
    for (const AddedColumn& column : AddedColumns()) {
        if (column.gas && column.name == name) return choice.*column.gas = true;
    }
    return false;
}

std::vector<std::string> GasColumns::FieldNames() const {
    std::vector<std::string> names;
    for (const AddedColumn& column : AddedColumns()) {
        if (!Asked(column, choice)) continue;
        for (std::string_view titles = column.titles; !titles.empty();) {
            const std::size_t end = titles.find('\n');
            names.emplace_back(titles.substr(0, end));
            titles.remove_prefix(end == std::string_view::npos ? titles.size() : end + 1);
        }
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

} // namespace kilnwise::atmosphere
