#pragma once
// Which columns of a furnace log feed the calculation, read from its
// header row, and what the inputs without a column take. Nothing is
// guessed silently: probe voltage and temperature need a column or a flag,
// and every other input that falls back to a value the user did not give
// is named in a notice.

#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/gas_columns.h"
#include "atmosphere/units/unit.h"
#include "calc/carbon_potential.h"
#include "calc/number_format.h"
#include "calc/startup_inputs.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// The model's inputs that a column can give, in the order of
// BatchInputNames.
enum class BatchInput : std::size_t { Probe, Temp, Co, Alloy, Percent };
inline constexpr std::array<std::string_view, 5> BatchInputNames = {"probe", "temp", "co", "alloy", "percent"};

// The quantity each input measures; the alloy's name has none (its entry
// is never read).
inline constexpr std::array<Quantity, 5> BatchInputQuantities = {Quantity::Voltage, Quantity::Temperature,
                                                                 Quantity::GasFraction, Quantity::MassPercent,
                                                                 Quantity::MassPercent};

inline constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

// What the command line says about the columns: "--column probe=NAME"
// mappings, and per-run constants from the condition flags (texts as
// given; the alloy as typed). Unset constants fall back to the start-up
// values in defaults.
struct ColumnChoice {
    std::array<std::optional<std::string>, 5> mapped;
    std::array<std::optional<std::string>, 5> constant;
    std::array<std::string, 5> defaults = {std::string(StartupProbeVoltage), std::string(StartupTemperature),
                                           std::string(StartupCoPressure), std::string(AlloyNames[StartupAlloyIndex]),
                                           std::string(StartupAlloyPercent)};
    // How the log's numbers are read and the results written.
    NumberFormat numberFormat;
    // How the constants, the defaults and --h2 are written: the user's
    // decimal symbol, as every command reads the condition flags, whatever
    // mark the log has. The rows read them rewritten into numberFormat's.
    NumberFormat valueFormat;
    // --with oxygen: an oxygen_partial_pressure column after carbon_potential.
    bool withOxygen = false;
    // --unit INPUT=UNIT: the unit of a column whose header states none. A
    // header's own unit comes first.
    std::array<std::optional<Unit>, 5> unit;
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

struct BatchColumns {
    std::size_t headerFields = 0;
    std::array<std::size_t, 5> column{NoColumn, NoColumn, NoColumn, NoColumn, NoColumn};
    // The text an input without a column takes in every row.
    std::array<std::string, 5> constantText;
    std::array<InputOrigin, 5> origin{};
    int constantAlloy = 0;
    // The unit each column is written in; the model's where none is
    // stated. Constants are already in the model's unit.
    std::array<Unit, 5> unit{Unit::Millivolt, Unit::Celsius, Unit::Fraction, Unit::MassPercent, Unit::MassPercent};
    // Where each read column's unit came from, for showing it; unitText is
    // the header's own words for it.
    std::array<UnitOrigin, 5> unitOrigin{};
    std::array<std::string, 5> unitText;
    // The CO value carries no unit (a bare column, or the start-up value):
    // a row above 1 atm fails instead of computing.
    bool coUnitless = true;
    bool withOxygen = false;
    GasColumns gas;
    NumberFormat numberFormat;
    // Lines for the user: fallbacks in use (one line), flags that hide a
    // column.
    std::vector<std::string> notices;

    std::size_t ColumnOf(BatchInput input) const { return column[static_cast<std::size_t>(input)]; }
};

// Maps the header's columns (see header_name.h for how a name is read) and
// their units. A name recognised twice, a process value competing with an
// unmarked column, a unit the input cannot have, a mapping to a column the
// header lacks, or no column nor flag for the probe voltage or the
// temperature is an error: the message says which and how to map it, and
// no columns are returned. A setpoint column is never read.
std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           std::string& error);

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
    std::optional<BatchInput> input;  // unset for GasColumns
    // The header's columns in question: the two read as the input, the
    // one whose unit is unknown, or those that name it among others.
    std::vector<std::size_t> columns;
};

std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           ColumnFailure& failure);

} // namespace kilnwise::atmosphere
