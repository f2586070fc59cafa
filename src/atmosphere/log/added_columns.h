#pragma once
// The columns a log run can add besides the carbon potential, each defined
// once: the name --with takes, the choice it sets, the words that describe
// it in kilnwise-calc's help and in the Workbench's box. The command line's
// parse, its help, its usage lines and the Workbench's equivalent command
// line are all read from this table, so a new column is one row here (and
// its field and its computation).

#include "atmosphere/log/log_columns.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

struct AddedColumn {
    std::string_view name;  // as --with takes it: "dew-point"
    // The choice that asks for the column: a field of the run's choice, or
    // of its gas part (the other null).
    bool ColumnChoice::* own = nullptr;
    bool GasColumnChoice::* gas = nullptr;
    // The titles of the columns it adds to the output, in order, one '\n'
    // between them. Empty for oxygen, whose column the pipeline writes
    // beside the carbon potential, and the cross-check, whose columns
    // follow the log's measured readings (GasColumns::FieldNames).
    std::string_view titles;
    // The figure of each of its titles, in the same order (gas_columns.h).
    std::array<AddedResult, 2> results{};
    // Its lines in kilnwise-calc batch's help, after the flag, one '\n'
    // between lines; empty: the column is described with the next one
    // (the names are then listed together, "comma-separated or repeated").
    std::string_view help;
    // Its box in the Workbench ('&' before the shortcut letter).
    std::string_view boxLabel;
};

// Every added column, in the order the output, the help and the command
// line name them.
std::span<const AddedColumn> AddedColumns();

// The titles of a column, one for each figure it adds.
std::size_t TitleCount(const AddedColumn& column);

// Whether choice asks for column.
bool Asked(const AddedColumn& column, const ColumnChoice& choice);
bool Asked(const AddedColumn& column, const GasColumnChoice& choice);
// Asks for column, or not.
void Ask(const AddedColumn& column, ColumnChoice& choice, bool asked);

// Sets the gas field --with names (every name but "oxygen"); false for a
// name it does not know.
bool ApplyGasField(std::string_view name, GasColumnChoice& choice);

// Sets the column --with names; false for a name it does not know.
bool AskForAddedColumn(std::string_view name, ColumnChoice& choice);

// The names joined: "oxygen, dew-point, ... or cross-check" (separator ", "
// and last " or "), or "oxygen,dew-point,..." (separator ",", last ",").
std::string AddedColumnNames(std::string_view separator, std::string_view last);

} // namespace kilnwise::atmosphere
