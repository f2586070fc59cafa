#pragma once
// Which columns of a furnace log feed the calculation, read from its
// header row, and what the inputs without a column take. Nothing is
// guessed silently: probe voltage and temperature need a column or a flag,
// and every other input that falls back to a value the user did not give
// is named in a notice.

#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/gas_columns.h"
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
    // How the log's numbers, the constants and the defaults are written, and
    // how the results are written.
    NumberFormat numberFormat;
    // --with oxygen: an oxygen_partial_pressure column after carbon_potential.
    bool withOxygen = false;
    // --with dew-point, co2, activity, soot-limit, cross-check and --h2.
    GasColumnChoice gas;

    bool operator==(const ColumnChoice&) const = default;
};

struct BatchColumns {
    std::size_t headerFields = 0;
    std::array<std::size_t, 5> column{NoColumn, NoColumn, NoColumn, NoColumn, NoColumn};
    // The text an input without a column takes in every row.
    std::array<std::string, 5> constantText;
    int constantAlloy = 0;
    bool withOxygen = false;
    GasColumns gas;
    NumberFormat numberFormat;
    // Lines for the user: fallbacks in use, flags that hide a column.
    std::vector<std::string> notices;

    std::size_t ColumnOf(BatchInput input) const { return column[static_cast<std::size_t>(input)]; }
};

// The input a header name stands for: letter case, spaces, '_' and '-', and
// a trailing unit in brackets or after a space ignored ("Probe mV",
// "furnace temperature (°C)", "co_pressure", "Alloy %"). Nothing for a
// name it does not know.
std::optional<BatchInput> RecognisedInput(std::string_view headerName);

// A header name as RecognisedInput compares it: lower case, '_', '-' and
// tabs as spaces, a trailing bracketed unit dropped, single spaces.
std::string NormaliseHeaderName(std::string_view headerName);

// Maps the header's columns. A name recognised twice, a mapping to a column
// the header lacks, or no column nor flag for the probe voltage or the
// temperature is an error: the message says which and how to map it, and
// no columns are returned.
std::optional<BatchColumns> ResolveColumns(const std::vector<std::string_view>& header, const ColumnChoice& choice,
                                           std::string& error);

} // namespace kilnwise::atmosphere
