#pragma once
// The furnace gas in a log: what "--with dew-point,co2,activity,soot-limit,
// cross-check" asks for, and the log's H2, measured dew point and measured
// CO2 columns that feed it. Kept beside log_columns (the model's inputs) so
// that a log that asks for none of this is read exactly as before: its
// columns are looked for only when a gas field is asked for.

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// The figures --with adds after the carbon potential (and the oxygen
// pressure), in the order they are written; each added column's row
// (added_columns.cpp) says which of them it adds. A new figure goes before
// the cross-check's, which come last.
enum class AddedResult {
    DewPoint,              // degrees C
    CarbonDioxide,         // %
    CarbonActivity,
    SootLimitProbe,        // mV
    SootLimitPotential,    // wt-% C
    DewPointPotential,     // wt-% C, from the measured dew point
    DewPointDifference,    // wt-% C, that minus the probe's
    CarbonDioxidePotential,
    CarbonDioxideDifference,
};
// A run writes each figure once at most.
inline constexpr std::size_t MaxAddedResults = static_cast<std::size_t>(AddedResult::CarbonDioxideDifference) + 1;

// What --with and --h2 ask for.
struct GasColumnChoice {
    bool dewPoint = false;    // dew_point (degC): the probe's atmosphere's
    bool co2 = false;         // co2 (%)
    bool activity = false;    // carbon_activity
    bool sootLimit = false;   // soot_limit_probe (mV), soot_limit_carbon_potential (%C)
    bool crossCheck = false;  // each measured reading's carbon potential and its difference to the probe's
    std::optional<std::string> h2;  // --h2: the same H2 for every row
    // --column h2=NAME, dew-point=NAME, co2=NAME: the column that input is
    // read from, whatever its name says (by Input).
    std::array<std::optional<std::string>, 3> mapped;
    // The column a gas reading is mapped to, by the input.
    std::optional<std::string>& MappedOf(Input input) { return mapped[GasIndex(input)]; }
    const std::optional<std::string>& MappedOf(Input input) const { return mapped[GasIndex(input)]; }
    // The unit of a dew point column whose header states none (--unit
    // dew-point=, else --unit temp=); unset: degrees C.
    std::optional<Unit> dewPointUnit;

    bool Any() const { return dewPoint || co2 || activity || sootLimit || crossCheck; }
    bool operator==(const GasColumnChoice&) const = default;
};

// The log inputs of the gas: the H2 of the gas, and measured readings.
// Input and their names: inputs/input_table.h.

// The input a header name stands for, read as every header name is
// (header_name.h): "h2", "ph2", "Wasserstoff %"; "dew point", "dp",
// "Taupunkt (°F)", "point de rosée"; "co2", "CO2 %", "Kohlendioxid".
// unit is the unit written with it, if any ("%" for "CO2 %", "°f" for
// "Taupunkt °F"), lower case. A setpoint is none.
struct RecognisedGasName {
    Input input;
    std::string unit;
};
std::optional<RecognisedGasName> RecognisedGasInput(std::string_view headerName);

struct GasColumns {
    GasColumnChoice choice;
    std::optional<std::size_t> h2;
    std::optional<std::size_t> dewPoint;  // read only for a cross-check
    std::optional<std::size_t> co2;       // read only for a cross-check
    Unit dewPointUnit = Unit::Celsius;    // the dew point column's
    Unit h2Unit = Unit::Fraction;         // the H2 column's ("H2 %")
    std::string h2Text;               // when there is no H2 column: --h2's or the default's

    bool Any() const { return choice.Any(); }
    bool operator==(const GasColumns&) const = default;
    // The output columns, in order, after carbon_potential (and the oxygen
    // pressure): those asked for, each with its unit in brackets. Defined
    // beside the table of added columns (added_columns.cpp), whose titles
    // they are.
    std::vector<std::string> FieldNames() const;
};

// A reading's text as the cross-check reads it: a dew point in degrees C,
// H2 as a fraction of 1 atm (converted from the column's unit; a text that
// is no number left as it is, for the check to name). Call inside an
// ExtendedPrecisionScope.
std::string GasReadingText(Input input, const std::string& text, const GasColumns& columns, NumberFormat format);
// The number the cross-check is handed for that reading where the column's
// unit is not the model's: the value nearest the exact conversion. Nothing
// where the text is read as it is (the model's unit, CO2, or a text that is
// no number). Call inside an ExtendedPrecisionScope.
std::optional<long double> GasReadingNumber(Input input, const std::string& text, const GasColumns& columns,
                                            NumberFormat format);

// Finds the gas columns when a gas field is asked for. A column whose unit
// is not the one its input is read in, the same input twice, or a
// cross-check without a dew point or CO2 column is an error naming the
// columns; an H2 taken from the default joins valuesAssumed (said on the
// run's one "assumed:" line, written in format), an H2 column --h2 hides
// is a notice. A dew point column read in degrees C for want of a unit in
// its header or a choice joins unitsAssumed, said beside the inputs' own.
std::optional<GasColumns> ResolveGasColumns(const std::vector<std::string_view>& header, const GasColumnChoice& choice,
                                            NumberFormat format, std::vector<std::string>& notices,
                                            std::vector<std::string>& valuesAssumed,
                                            std::vector<std::string>& unitsAssumed, std::string& error);

} // namespace kilnwise::atmosphere
