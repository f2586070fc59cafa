#pragma once
// The oxygen partial pressure in the furnace that a probe voltage means, as
// a text for the user or the failure worded for the user; the oxygen
// command and a log's oxygen column both come here, so they always agree.

#include "atmosphere/conditions.h"
#include "atmosphere/outcome.h"
#include "atmosphere/quantity.h"
#include "calc/carbon_potential.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

struct OxygenPressure {
    long double value = 0;
    std::string text;  // value in the format asked for
};
// Its warnings: each reading outside where the probe and the model hold
// (readings/reading_range.h), computed, but to be said.
using OxygenOutcome = Outcome<OxygenPressure>;

// The pressure's text, or the failure as a user reads it ("probe: 'x' is
// not a valid floating point value", "probe -300000 at temp 800 gives an
// oxygen partial pressure beyond the extended range").
// numbers: the probe voltage and temperature the model is handed where
// they were converted from another unit (the texts then name them).
// The units the pressure is written in: atm (or, the same, the bare
// fraction of 1 atm), ppm (of a total pressure of 1 atm) or percent.
bool IsOxygenUnit(Unit unit);

OxygenOutcome OxygenPressureText(std::string_view probeVoltage, std::string_view temperature, Unit unit,
                                 NumberFormat format, const ModelNumbers& numbers = {});
// The same for the probe voltage and temperature of conditions (their
// texts, numbers, units and words; the rest is not read).
OxygenOutcome OxygenPressureOf(const Conditions& conditions, Unit unit);

// The pressure in atm for readings read and judged already (a log's row,
// whose model read them), inside the caller's ExtendedPrecisionScope: the
// value OxygenPressureText gives in atm for the texts they were read from.
// None where the calculation fails, which OxygenPressureText then words.
std::optional<long double> OxygenPressureInScope(long double probeMillivolts, long double celsius);

} // namespace kilnwise::atmosphere
