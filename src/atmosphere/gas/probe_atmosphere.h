#pragma once
// What the probe says about the whole atmosphere, and where it would soot.
//
// The probe voltage gives the oxygen partial pressure (Nernst); with the
// gas's H2 and CO the equilibria (equilibrium_constants.h) then give what a
// dew point analyser and an infrared analyser should read, and the carbon
// activity against graphite:
//
//   pH2O = K(H2O) * pH2 * sqrt(pO2),  e = pH2O * 1013.25 hPa (sample at 1 atm)
//   pCO2 = K(CO2) * pCO * sqrt(pO2)
//   aC   = pCO / (K(CO) * sqrt(pO2))
//
// Soot forms where aC >= 1: the soot limit is the voltage at which
// pO2 = (pCO / K(CO))^2, and the carbon potential the model gives there with
// the same CO and alloy. It is the graphite limit, not the cementite (Acm)
// line, which lies at higher carbon.
//
// 925 degrees C, 1130 mV, CO 0.20, H2 0.40, no alloy:
//   pO2 2.036E-20 atm, H2O 0.467 % (4.73 hPa), dew point -3.48 degrees C
//   (frost point -3.07), CO2 0.172 %, aC 0.456, 0.755877855164664 %C;
//   soot limit 1170.6 mV, 1.341 %C.
//
// Each function computes in extended precision inside its own bracket
// (ExtendedPrecisionScope), returns with the caller's floating-point
// settings restored, and never throws; its InScope form computes the same
// inside the caller's bracket (a log's block, which computes several of
// them a row). Inputs are checked in the order the
// command line gives them (probe, temp, co, h2), the first bad one named.

#include "atmosphere/gas/furnace_gas.h"
#include "atmosphere/gas/gas_result.h"
#include "atmosphere/gas/saturation_vapour_pressure.h"
#include "atmosphere/gas/temperature.h"

namespace kilnwise::gas {

struct ProbeAtmosphere {
    long double oxygenPressure = 0;   // atm, the oxygen command's figure
    long double waterPressure = 0;    // atm
    long double vapourPressure = 0;   // hPa, at a sample pressure of 1 atm
    // Degrees Celsius over the surface asked for. Fails on its own, charged
    // to the probe, where it lies outside that formula's range: the other
    // quantities still hold.
    GasResult<Temperature> dewPoint;
    long double carbonDioxide = 0;    // atm (a fraction of 1 atm)
    long double carbonActivity = 0;   // against graphite; soot at 1 and above
    long double carbonPotential = 0;  // %C, the model's value for the probe
};

// Fails naming probe (not finite; an exponent beyond the extended range, as
// the oxygen command's), temp (not above absolute zero), co or h2 (not a
// partial pressure above 0 and at most 1 atm) or percent (an alloy factor
// that does not compute). Pressures that underflow are reported as the 0
// they round to, as the oxygen command reports pO2.
GasResult<ProbeAtmosphere> AtmosphereOfProbe(long double probeMillivolts, Temperature furnace, FurnaceGas gas,
                                             AlloyChoice alloy, Condensate dewPointOver = Condensate::Water) noexcept;

// What a caller that shows only part of the atmosphere may spare: a log's
// row computes it for every row, and most logs show the carbon potential
// alone. A part spared is left 0 (its dew point unset), and only where it
// cannot fail (detail::NoAtmosphereStepOverflows: the probe within 10 V
// either way, the furnace at 500 K or more), so that the outcome, failure
// and all, is the one of the whole calculation; elsewhere all is computed.
struct AtmosphereParts {
    bool oxygenPressure = true;
    bool water = true;  // the water pressure and its vapour pressure
    bool dewPoint = true;
    bool carbonDioxide = true;
    bool carbonActivity = true;
    // The model's carbon potential for these readings where the caller has
    // it already (a log's row, whose model computed it): taken, not
    // computed again. The model takes the same rounded steps for the same
    // numbers, so it is the same value.
    const long double* carbonPotential = nullptr;
};

// AtmosphereOfProbe for a caller already inside an ExtendedPrecisionScope
// with no failure flag raised, sparing what parts says: the same operations
// in the same order. Leaves no failure flag raised.
GasResult<ProbeAtmosphere> AtmosphereOfProbeInScope(long double probeMillivolts, Temperature furnace, FurnaceGas gas,
                                                    AlloyChoice alloy, Condensate dewPointOver,
                                                    const AtmosphereParts& parts) noexcept;

struct SootLimit {
    long double probeMillivolts = 0;  // at and above this voltage the gas soots
    long double carbonPotential = 0;  // %C, the model's value at that voltage
};

// Fails naming temp or co as AtmosphereOfProbe does, or co when the model
// does not compute at the limit.
GasResult<SootLimit> SootLimitOf(Temperature furnace, long double co, AlloyChoice alloy) noexcept;

// The same inside the caller's ExtendedPrecisionScope, no failure flag raised.
GasResult<SootLimit> SootLimitOfInScope(Temperature furnace, long double co, AlloyChoice alloy) noexcept;

} // namespace kilnwise::gas
