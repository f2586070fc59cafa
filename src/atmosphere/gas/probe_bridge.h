#pragma once
// Where the gas equilibria meet the probe: the Nernst equation in its
// logarithmic form, both ways, and the carbon potential model at a voltage.
// Private to this library; callers hold the bracket and test the flags.
//
//   ln pO2 = ln 0.2095 - 4 F E / (R T)         E in volts, T in kelvin
//   E      = R T / (4 F) * (ln 0.2095 - ln pO2)
//
// with F, R and the reference air's 0.2095 atm exactly as the oxygen
// command takes them (CODATA 2018), so a voltage found from a dew point or a
// CO2 reading is the one the oxygen command would read back as that pO2.

#include "atmosphere/gas/furnace_gas.h"
#include "atmosphere/gas/gas_result.h"
#include "atmosphere/gas/temperature.h"

namespace kilnwise::gas::detail {

long double LnOxygenPressure(long double probeMillivolts, long double kelvin);

// True where no exponential of a probe's atmosphere can leave the extended
// range: within 10 V either way and at 500 K or more, 4 F E / (R T) lies
// within 930 of 0 and each equilibrium constant's logarithm under 60, so the
// exponents of pO2, H2O, CO2 and aC stay below 600 whatever the CO and H2 (a
// checked pressure is at most 1 atm, its logarithm at most 0): none
// overflows, and none of their steps (the constants, ln pO2) is invalid or
// divides by zero. What underflows is no failure. A caller may leave such a
// quantity out without changing the outcome.
inline bool NoAtmosphereStepOverflows(long double probeMillivolts, long double kelvin) {
    return probeMillivolts >= -10000 && probeMillivolts <= 10000 && kelvin >= 500;
}

long double ProbeMillivoltsOfLnOxygen(long double lnOxygenPressure, long double kelvin);

// The carbon potential the model gives at this voltage, bit for bit the
// value the calculator shows for the same numbers, or the failure the model
// meets (in the caller's bracket, no failure flag raised before it, none
// left after it): charged to the alloy percentage when the alloy
// factor itself does not compute, else to `voltageFrom`, the reading the
// voltage comes from (the model's exponential is what overflows).
GasResult<long double> ModelCarbonPotential(long double probeMillivolts, Temperature furnace, long double co,
                                            AlloyChoice alloy, ChargedInput voltageFrom);

} // namespace kilnwise::gas::detail
