#pragma once
// What a furnace log's column header says: which input it is, in which
// unit, and whether it is the measurement, a controller's process value or
// its setpoint.
//   "Temp (°F)", "Temp [°F]", "Temp °F", "temp_degF", "Temp deg F", "Temp F",
//   "Temperature Fahrenheit"            -> temp, unit text "°F" ("degF", ...)
//   "Zone 1 Temp (°F)"                  -> temp, not exact (extra words)
//   "Furnace Temperature PV °F"         -> temp, process value, "°F"
//   "Temp SP", "Temperature Setpoint"   -> temp, setpoint (never read)
//   "CO (%)", "CO vol%", "co (ppm)"     -> co, "%", "vol%", "ppm"

#include "atmosphere/log/log_columns.h"

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

enum class ColumnRole { Measurement, ProcessValue, Setpoint };

struct HeaderMeaning {
    BatchInput input = BatchInput::Probe;
    // The name is one of the known names, or one with a unit and a role
    // word; not exact: a known quantity's word among other words.
    bool exact = true;
    ColumnRole role = ColumnRole::Measurement;
    // The unit as the header writes it; empty when it names none.
    std::string unitText;
};

// No input's name is longer: a longer one (a log whose first line is
// megabytes of something else) is not read word by word, a cost paid again
// for every input.
inline constexpr std::size_t LongestHeaderName = 1024;

// Nothing for a name that stands for no input, or for more than one.
std::optional<HeaderMeaning> ReadHeaderName(std::string_view name);

// The unit part of a header name ("°F" of "Zone 1 (°F)"), for a column
// mapped with --column whatever its words; empty when there is none.
std::string HeaderUnitText(std::string_view name);

} // namespace kilnwise::atmosphere
