#pragma once
// Back from a measured reading to the probe: the voltage a sound probe would
// show in the atmosphere a dew point or a CO2 reading describes, and the
// carbon potential the model gives at that voltage (with the same CO and
// alloy), so that the three instruments compare in mV and in %C.
//
//   from a dew point  pO2 = (pH2O / (K(H2O) * pH2))^2,  pH2O = e(dew point) / 1013.25
//   from CO2          pO2 = (pCO2 / (K(CO2) * pCO))^2
//   then              E = R T / (4 F) * ln(0.2095 / pO2)
//
// The atmosphere AtmosphereOfProbe computes from a voltage gives back that
// voltage and the probe's carbon potential from its own dew point and CO2,
// to a few units in the last place (under 1E-17 relative over 780 to 1050
// degrees C, 0.1 to 1.4 %C).
//
// Each function computes in extended precision inside its own bracket
// (ExtendedPrecisionScope), returns with the caller's floating-point
// settings restored, and never throws. Inputs are checked in the order the
// command line gives them (temp, co, h2, then the reading), the first bad
// one named; a failure of the model at the voltage found is charged to the
// reading.

#include "atmosphere/gas/furnace_gas.h"
#include "atmosphere/gas/gas_result.h"
#include "atmosphere/gas/saturation_vapour_pressure.h"
#include "atmosphere/gas/temperature.h"

namespace kilnwise::gas {

struct EquivalentProbe {
    long double probeMillivolts = 0;  // mV
    long double oxygenPressure = 0;   // atm, the oxygen command's figure at that voltage
    long double carbonPotential = 0;  // %C, the model's value at that voltage
};

// From a dew point (Condensate::Water) or a frost point (Condensate::Ice).
// Fails naming dew-point when it lies outside its formula's range (below
// -45 degrees C over water: refused, not read over ice, unless the caller
// says the analyser reports a frost point), temp, co or h2 as the probe's
// atmosphere does.
GasResult<EquivalentProbe> ProbeEquivalentOfDewPoint(Temperature dewPoint, Condensate over, Temperature furnace,
                                                     FurnaceGas gas, AlloyChoice alloy) noexcept;

// From a CO2 partial pressure in fractions of 1 atm (0.00172 for 0.172 %).
// Fails naming co2 when it is not above 0 or above 1 atm, temp or co as the
// probe's atmosphere does. The gas's H2 does not enter.
GasResult<EquivalentProbe> ProbeEquivalentOfCarbonDioxide(long double co2, Temperature furnace, long double co,
                                                          AlloyChoice alloy) noexcept;

// The two above for a caller already inside an ExtendedPrecisionScope with
// no failure flag raised (a log's rows): the same operations in the same
// order, leaving no failure flag raised. withOxygenPressure false spares the
// oxygen pressure (left 0) where it cannot fail (detail::NoAtmosphereStepOverflows
// at the equivalent voltage), for a caller that does not show it.
GasResult<EquivalentProbe> ProbeEquivalentOfDewPointInScope(Temperature dewPoint, Condensate over, Temperature furnace,
                                                            FurnaceGas gas, AlloyChoice alloy,
                                                            bool withOxygenPressure) noexcept;
GasResult<EquivalentProbe> ProbeEquivalentOfCarbonDioxideInScope(long double co2, Temperature furnace, long double co,
                                                                 AlloyChoice alloy, bool withOxygenPressure) noexcept;

} // namespace kilnwise::gas
