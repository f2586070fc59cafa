#include "atmosphere/gas/probe_atmosphere.h"

#include <cmath>

#include "atmosphere/gas/equilibrium_constants.h"
#include "atmosphere/gas/input_checks.h"
#include "atmosphere/gas/probe_bridge.h"
#include "atmosphere/gas/saturation_formula.h"
#include "atmosphere/gas/x87_status.h"
#include "calc/calculation_result.h"
#include "calc/extended_scope.h"
#include "calc/oxygen_pressure.h"

namespace kilnwise::gas {

namespace {

GasFailure FailureOf(CalculationFailure failure) {
    switch (failure) {
    case CalculationFailure::None: return GasFailure::None;
    case CalculationFailure::InvalidOperation: return GasFailure::InvalidOperation;
    case CalculationFailure::DivisionByZero: return GasFailure::DivisionByZero;
    default: return GasFailure::Overflow;
    }
}

// The dew point of a water pressure given as its logarithm, so that a
// pressure too small for extended precision still has a dew point (which
// the formula's range then refuses), charged to the probe when refused.
GasResult<Temperature> DewPointOfLnWater(long double lnWater, Condensate over, long double probeMillivolts) {
    GasResult<Temperature> dewPoint;
    long double celsius = detail::DewPointOfLnPressure(lnWater + std::log(detail::HectopascalsPerAtmosphere), over);
    GasFailure failure = detail::FailureAfter(celsius);
    if (failure == GasFailure::None) failure = detail::RangeFailure(celsius, over);
    if (detail::Passes(dewPoint, failure, Input::Probe, probeMillivolts)) dewPoint.value = Celsius(celsius);
    return dewPoint;
}

// The quantities of parts at this oxygen pressure, each with every part
// where all is true: the water, its vapour pressure, the CO2, the carbon
// activity (an exponent beyond the extended range fails the result, charged
// to the probe), and the dew point of that water.
void OxygenAndGases(GasResult<ProbeAtmosphere>& result, long double probeMillivolts, Temperature furnace,
                    FurnaceGas gas, Condensate dewPointOver, AtmosphereParts parts, bool all) {
    ProbeAtmosphere& atmosphere = result.value;
    const bool withOxygen = parts.oxygenPressure || all;
    const bool withWater = parts.water || all;
    const bool withDewPoint = parts.dewPoint || all;
    const bool withCarbonDioxide = parts.carbonDioxide || all;
    const bool withActivity = parts.carbonActivity || all;
    // Constants first: only an absurd temperature (below about 1E-4928 K)
    // makes them fail, and that is the temperature's fault, not the probe's
    // whose Nernst term would divide by the same near-zero kelvin.
    const long double kelvin = InKelvin(furnace);
    long double lnWaterK = 0, lnCo2K = 0, lnCoK = 0;
    if (withWater || withDewPoint) lnWaterK = LnEquilibriumConstant(GasEquilibrium::Water, kelvin);
    if (withCarbonDioxide) lnCo2K = LnEquilibriumConstant(GasEquilibrium::CarbonDioxide, kelvin);
    if (withActivity) lnCoK = LnEquilibriumConstant(GasEquilibrium::CarbonMonoxideOnGraphite, kelvin);
    detail::Pin(lnWaterK);
    detail::Pin(lnCo2K);
    if (!detail::Passes(result, detail::FailureAfter(lnCoK), Input::Temp, furnace.value)) return;

    if (withOxygen) {
        // The oxygen command's own figure; it leaves no failure flag raised.
        const CalculationResult oxygen = OxygenPartialPressureInScope(probeMillivolts, InCelsius(furnace));
        if (!detail::Passes(result, FailureOf(oxygen.failure), Input::Probe, probeMillivolts)) return;
        atmosphere.oxygenPressure = oxygen.value;
    }

    long double halfLnOxygen = detail::LnOxygenPressure(probeMillivolts, kelvin) / 2;
    if (!detail::Passes(result, detail::FailureAfter(halfLnOxygen), Input::Probe, probeMillivolts)) return;
    long double lnWater = 0, water = 0, vapour = 0, carbonDioxide = 0, activity = 0;
    if (withWater || withDewPoint) lnWater = lnWaterK + std::log(gas.h2) + halfLnOxygen;
    if (withWater) {
        water = std::exp(lnWater);
        vapour = water * detail::HectopascalsPerAtmosphere;
    }
    if (withCarbonDioxide) carbonDioxide = std::exp(lnCo2K + std::log(gas.co) + halfLnOxygen);
    if (withActivity) activity = std::exp(std::log(gas.co) - lnCoK - halfLnOxygen);
    detail::Pin(water);
    detail::Pin(vapour);
    detail::Pin(carbonDioxide);
    // An exponent beyond the extended range comes from the voltage, as in
    // the oxygen command.
    if (!detail::Passes(result, detail::FailureAfter(activity), Input::Probe, probeMillivolts)) return;
    atmosphere.waterPressure = water;
    atmosphere.vapourPressure = vapour;
    atmosphere.carbonDioxide = carbonDioxide;
    atmosphere.carbonActivity = activity;
    if (withDewPoint) atmosphere.dewPoint = DewPointOfLnWater(lnWater, dewPointOver, probeMillivolts);
}

} // namespace

GasResult<ProbeAtmosphere> AtmosphereOfProbe(long double probeMillivolts, Temperature furnace, FurnaceGas gas,
                                             AlloyChoice alloy, Condensate dewPointOver) noexcept {
    ExtendedPrecisionScope scope;
    return AtmosphereOfProbeInScope(probeMillivolts, furnace, gas, alloy, dewPointOver, AtmosphereParts{});
}

GasResult<ProbeAtmosphere> AtmosphereOfProbeInScope(long double probeMillivolts, Temperature furnace, FurnaceGas gas,
                                                    AlloyChoice alloy, Condensate dewPointOver,
                                                    const AtmosphereParts& parts) noexcept {
    GasResult<ProbeAtmosphere> result;
    if (!detail::Passes(result, detail::VoltageFailure(probeMillivolts), Input::Probe, probeMillivolts) ||
        !detail::Passes(result, detail::TemperatureFailure(furnace), Input::Temp, furnace.value) ||
        !detail::Passes(result, detail::PressureFailure(gas.co), Input::Co, gas.co) ||
        !detail::Passes(result, detail::PressureFailure(gas.h2), Input::H2, gas.h2)) {
        return result;
    }
    ProbeAtmosphere& atmosphere = result.value;

    // Where nothing the caller spares can fail, sparing it changes nothing
    // but the time.
    const bool all = !detail::NoAtmosphereStepOverflows(probeMillivolts, InKelvin(furnace));
    // With none of them, what is left to fail is the model.
    if (all || parts.oxygenPressure || parts.water || parts.dewPoint || parts.carbonDioxide || parts.carbonActivity) {
        OxygenAndGases(result, probeMillivolts, furnace, gas, dewPointOver, parts, all);
        if (!result.Computed()) return result;
    }

    if (parts.carbonPotential != nullptr) {
        atmosphere.carbonPotential = *parts.carbonPotential;
        return result;
    }
    const GasResult<long double> model =
        detail::ModelCarbonPotential(probeMillivolts, furnace, gas.co, alloy, Input::Probe);
    if (!detail::Passes(result, model.failure, model.input, model.given)) return result;
    atmosphere.carbonPotential = model.value;
    return result;
}

GasResult<SootLimit> SootLimitOf(Temperature furnace, long double co, AlloyChoice alloy) noexcept {
    ExtendedPrecisionScope scope;
    return SootLimitOfInScope(furnace, co, alloy);
}

GasResult<SootLimit> SootLimitOfInScope(Temperature furnace, long double co, AlloyChoice alloy) noexcept {
    GasResult<SootLimit> result;
    if (!detail::Passes(result, detail::TemperatureFailure(furnace), Input::Temp, furnace.value) ||
        !detail::Passes(result, detail::PressureFailure(co), Input::Co, co)) {
        return result;
    }
    const long double kelvin = InKelvin(furnace);
    // aC = 1 where sqrt(pO2) = pCO / K(CO).
    const long double lnCoK = LnEquilibriumConstant(GasEquilibrium::CarbonMonoxideOnGraphite, kelvin);
    const long double lnOxygen = 2 * (std::log(co) - lnCoK);
    long double millivolts = detail::ProbeMillivoltsOfLnOxygen(lnOxygen, kelvin);
    if (!detail::Passes(result, detail::FailureAfter(millivolts), Input::Temp, furnace.value)) return result;
    result.value.probeMillivolts = millivolts;

    GasResult<long double> model = detail::ModelCarbonPotential(millivolts, furnace, co, alloy, Input::Co);
    if (model.input == Input::Co) model.given = co;
    if (!detail::Passes(result, model.failure, model.input, model.given)) return result;
    result.value.carbonPotential = model.value;
    return result;
}

} // namespace kilnwise::gas
