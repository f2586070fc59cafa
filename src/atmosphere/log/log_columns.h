#pragma once
// Which columns of a furnace log feed the calculation, read from its
// header row, and what the inputs without a column take. Nothing is
// guessed silently: probe voltage and temperature need a column or a flag,
// and every other input that falls back to a value the user did not give
// is named in a notice.

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/gas_columns.h"
#include "atmosphere/log/time_column.h"
#include "atmosphere/units/unit.h"
#include "calc/carbon_potential.h"
#include "calc/number_format.h"
#include "calc/startup_inputs.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kilnwise::atmosphere {

// The model's inputs, their names and quantities: inputs/input_table.h.

inline constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

// What the command line says about one input: "--column probe=NAME", its
// per-run constant from a condition flag (the text as given; the alloy as
// typed), "--unit probe=UNIT" for a column whose header states none (a
// header's own unit comes first), and the start-up value an unset constant
// falls back to.
struct InputChoice {
    std::optional<std::string> mapped;
    std::optional<std::string> constant;
    std::optional<Unit> unit;
    std::string fallback;

    bool operator==(const InputChoice&) const = default;
};

// An input nothing is said about yet, falling back to its start-up value.
inline InputChoice Unchosen(Input input) {
    InputChoice choice;
    choice.fallback = std::string(DefinitionOf(input).startupDefault);
    return choice;
}

// What the command line says about the columns, one named field per input
// of the input table.
struct ColumnChoice {
    InputChoice probe = Unchosen(Input::Probe);
    InputChoice temp = Unchosen(Input::Temp);
    InputChoice co = Unchosen(Input::Co);
    InputChoice alloy = Unchosen(Input::Alloy);
    InputChoice percent = Unchosen(Input::Percent);

    // The field of an input, for code that goes through the inputs in turn.
    InputChoice& Of(Input input) { return const_cast<InputChoice&>(std::as_const(*this).Of(input)); }
    const InputChoice& Of(Input input) const {
        switch (input) {
        case Input::Probe: return probe;
        case Input::Temp: return temp;
        case Input::Co: return co;
        case Input::Alloy: return alloy;
        default: break;  // the percent; a gas reading has no field here
        }
        return percent;
    }

    // How the log's numbers are read and the results written.
    NumberFormat numberFormat;
    // How the constants, the defaults and --h2 are written: the user's
    // decimal symbol, as every command reads the condition flags, whatever
    // mark the log has. The rows read them rewritten into numberFormat's.
    NumberFormat valueFormat;
    // --with oxygen: an oxygen_partial_pressure column after carbon_potential.
    bool withOxygen = false;
    // --decimal: the log's decimal symbol is the one given, never detected.
    bool decimalChosen = false;
    // The constant for co (from --co) had its unit given, so a value above
    // 1 is taken as given.
    bool coConstantUnitGiven = false;
    // --with dew-point, co2, activity, soot-limit, cross-check and --h2.
    GasColumnChoice gas;

    bool operator==(const ColumnChoice&) const = default;
};

// Where the unit a column is read in comes from: the header's name, the
// user (--unit), or the model's own unit, assumed and said in a notice.
enum class UnitOrigin { Model, Header, Chosen };

// Where an input's value comes from in every row: its column, a flag
// (--temp 925), or the start-up default, said in a notice.
enum class InputOrigin : unsigned char { Column, Flag, Default };

// What one input of the model reads in every row, as the header and the
// command line resolve it.
struct ResolvedInput {
    std::size_t column = NoColumn;
    // The text the input takes in every row when it has no column.
    std::string constantText;
    InputOrigin origin{};
    // The unit its column is written in; the model's where none is stated.
    // Constants are already in the model's unit.
    Unit unit = Unit::Millivolt;
    // Where a read column's unit came from, for showing it; unitText is
    // the header's own words for it.
    UnitOrigin unitOrigin{};
    std::string unitText;
};

// An input not resolved yet: no column, the model's unit.
inline ResolvedInput Unresolved(Input input) {
    ResolvedInput resolved;
    resolved.unit = ModelUnit(DefinitionOf(input).quantity);
    return resolved;
}

struct BatchColumns {
    std::size_t headerFields = 0;
    // Each input of the model, in the input table's order.
    ByModelInput<ResolvedInput> inputs{{Unresolved(Input::Probe), Unresolved(Input::Temp), Unresolved(Input::Co),
                                        Unresolved(Input::Alloy), Unresolved(Input::Percent)}};
    int constantAlloy = 0;
    // The CO value carries no unit (a bare column, or the start-up value):
    // a row above 1 atm fails instead of computing.
    bool coUnitless = true;
    bool withOxygen = false;
    GasColumns gas;
    NumberFormat numberFormat;
    // BatchOptions::windowWords, for the rows' kept failures and first warning.
    std::optional<NumberFormat> windowWords;
    // Lines for the user: fallbacks in use (one line), flags that hide a
    // column.
    std::vector<std::string> notices;
    // The log's time, chosen by the run from the header and its first rows.
    TimeColumns times;

    // The record of a model input (Probe to Percent), by the input.
    ResolvedInput& Of(Input input) { return inputs[input]; }
    const ResolvedInput& Of(Input input) const { return inputs[input]; }
    // The column any input is read from, a gas reading's too; NoColumn
    // where none is.
    std::size_t ColumnOf(Input input) const {
        if (IsModelInput(input)) return Of(input).column;
        const std::optional<std::size_t>& column = input == Input::H2         ? gas.h2
                                                   : input == Input::DewPoint ? gas.dewPoint
                                                                              : gas.co2;
        return column.value_or(NoColumn);
    }
};

// Maps the header's columns (see header_name.h for how a name is read) and
// their units. A name recognised twice, a process value competing with an
// unmarked column, a unit the input cannot have, a mapping to a column the
// header lacks, or no column nor flag for the probe voltage or the
// temperature is an error: the message says which and how to map it, and
// no columns are returned. A setpoint column is never read.
std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           std::string& error);

// Reads the log's numbers with mark, and rewrites into it the texts every
// row takes without a column (the constants, the start-up values and the
// H2 value), written with columns' decimal mark until now: a row reads
// them with the same mark as its own fields.
void UseDecimalMark(BatchColumns& columns, char mark);

// Why a header does not map, for a front that asks the user rather than
// failing: the same message, and the input it concerns.
enum class ColumnProblem {
    MappedColumnMissing,    // --column names a column the header lacks
    NoInputColumn,          // no column nor value for the probe voltage or the temperature
    RecognisedTwice,        // two columns read as the same input
    ProcessValueCompeting,  // a process value beside an unmarked column
    UnknownUnit,            // the header states a unit the input cannot have
    GasColumns,             // the columns --with asks for (no one input)
    UnclearColumn,          // a column names the input among others, and it has no other
};

struct ColumnFailure {
    std::string message;
    ColumnProblem problem = ColumnProblem::NoInputColumn;
    std::optional<Input> input;  // unset for GasColumns
    // The header's columns in question: the two read as the input, the
    // one whose unit is unknown, or those that name it among others.
    std::vector<std::size_t> columns;
};

std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           ColumnFailure& failure);

} // namespace kilnwise::atmosphere
