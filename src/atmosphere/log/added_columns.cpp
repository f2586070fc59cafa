#include "atmosphere/log/added_columns.h"

#include <array>

namespace kilnwise::atmosphere {

namespace {

constexpr std::array<AddedColumn, 6> Columns = {{
    {"oxygen", [](ColumnChoice& c) -> bool& { return c.withOxygen; },
     "also an oxygen_partial_pressure column after\n"
     "carbon_potential: in atm, as the oxygen command gives",
     "O&xygen pressure"},
    {"dew-point", [](ColumnChoice& c) -> bool& { return c.gas.dewPoint; }, {}, "Dew poi&nt"},
    {"co2", [](ColumnChoice& c) -> bool& { return c.gas.co2; }, {}, "CO&2"},
    {"activity", [](ColumnChoice& c) -> bool& { return c.gas.activity; }, {}, "Carbon activit&y"},
    {"soot-limit", [](ColumnChoice& c) -> bool& { return c.gas.sootLimit; },
     "the probe's atmosphere as check gives it: columns\n"
     "'dew_point (degC)', 'co2 (%)', carbon_activity,\n"
     "'soot_limit_probe (mV)',\n"
     "'soot_limit_carbon_potential (%C)'",
     "Soot l&imit"},
    {"cross-check", [](ColumnChoice& c) -> bool& { return c.gas.crossCheck; },
     "for a log with measured dew point (dew point, dewpoint,\n"
     "dp, Taupunkt; in its header's unit, else --unit\n"
     "temp's or degC) or CO2 (co2, CO2 %) columns: each\n"
     "reading's equivalent carbon potential and its\n"
     "difference to the probe's, '<reading>_carbon_potential\n"
     "(%C)' and '<reading>_difference (%C)'; an empty cell is\n"
     "no reading. Standard error sums it up per reading:\n"
     "rows, mean and largest difference, rows per band\n"
     "(agrees within 0.05 %C, look-closer to 0.10, beyond)",
     "Cross-chec&k of measured readings"},
}};

} // namespace

std::span<const AddedColumn> AddedColumns() { return Columns; }

bool Asked(const AddedColumn& column, const ColumnChoice& choice) {
    // The accessor only reads here.
    return column.field(const_cast<ColumnChoice&>(choice));
}

bool AskForAddedColumn(std::string_view name, ColumnChoice& choice) {
    for (const AddedColumn& column : Columns) {
        if (column.name == name) return column.field(choice) = true;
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

} // namespace kilnwise::atmosphere
