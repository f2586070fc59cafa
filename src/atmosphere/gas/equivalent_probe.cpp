#include "atmosphere/gas/equivalent_probe.h"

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

// The probe a measured ln pO2 stands for: its voltage, the oxygen command's
// pO2 there and the model's carbon potential. Failures are charged to the
// reading: with the inputs checked, only a reading far outside any furnace
// drives the voltage or the model's exponential beyond the extended range.
GasResult<EquivalentProbe> ProbeOfLnOxygen(long double lnOxygen, Temperature furnace, long double co,
                                           AlloyChoice alloy, ChargedInput reading, long double given,
                                           bool withOxygenPressure) {
    GasResult<EquivalentProbe> result;
    const long double kelvin = InKelvin(furnace);
    long double millivolts = detail::ProbeMillivoltsOfLnOxygen(lnOxygen, kelvin);
    if (!detail::Passes(result, detail::FailureAfter(millivolts), reading, given)) return result;
    result.value.probeMillivolts = millivolts;

    if (withOxygenPressure || !detail::NoAtmosphereStepOverflows(millivolts, kelvin)) {
        // It leaves no failure flag raised.
        const CalculationResult oxygen = OxygenPartialPressureInScope(millivolts, InCelsius(furnace));
        if (oxygen.failure != CalculationFailure::None) {
            detail::Passes(result, GasFailure::Overflow, reading, given);
            return result;
        }
        result.value.oxygenPressure = oxygen.value;
    }

    GasResult<long double> model = detail::ModelCarbonPotential(millivolts, furnace, co, alloy, reading);
    if (model.input == reading) model.given = given;
    if (!detail::Passes(result, model.failure, model.input, model.given)) return result;
    result.value.carbonPotential = model.value;
    return result;
}

} // namespace

GasResult<EquivalentProbe> ProbeEquivalentOfDewPoint(Temperature dewPoint, Condensate over, Temperature furnace,
                                                     FurnaceGas gas, AlloyChoice alloy) noexcept {
    ExtendedPrecisionScope scope;
    return ProbeEquivalentOfDewPointInScope(dewPoint, over, furnace, gas, alloy, true);
}

GasResult<EquivalentProbe> ProbeEquivalentOfDewPointInScope(Temperature dewPoint, Condensate over, Temperature furnace,
                                                            FurnaceGas gas, AlloyChoice alloy,
                                                            bool withOxygenPressure) noexcept {
    GasResult<EquivalentProbe> result;
    if (!detail::Passes(result, detail::TemperatureFailure(furnace), Input::Temp, furnace.value) ||
        !detail::Passes(result, detail::PressureFailure(gas.co), Input::Co, gas.co) ||
        !detail::Passes(result, detail::PressureFailure(gas.h2), Input::H2, gas.h2)) {
        return result;
    }
    if (!std::isfinite(dewPoint.value)) {
        detail::Passes(result, GasFailure::NotFinite, Input::DewPoint, dewPoint.value);
        return result;
    }
    const long double celsius = InCelsius(dewPoint);
    // A range failure gives the dew point on the scale the ranges are stated in.
    if (!detail::Passes(result, detail::RangeFailure(celsius, over), Input::DewPoint, celsius)) {
        return result;
    }
    const long double kelvin = InKelvin(furnace);
    const long double lnWater =
        detail::LnSaturationPressure(celsius, over) - std::log(detail::HectopascalsPerAtmosphere);
    long double lnOxygen =
        2 * ((lnWater - LnEquilibriumConstant(GasEquilibrium::Water, kelvin)) - std::log(gas.h2));
    if (!detail::Passes(result, detail::FailureAfter(lnOxygen), Input::Temp, furnace.value)) return result;
    return ProbeOfLnOxygen(lnOxygen, furnace, gas.co, alloy, Input::DewPoint, dewPoint.value, withOxygenPressure);
}

GasResult<EquivalentProbe> ProbeEquivalentOfCarbonDioxide(long double co2, Temperature furnace, long double co,
                                                          AlloyChoice alloy) noexcept {
    ExtendedPrecisionScope scope;
    return ProbeEquivalentOfCarbonDioxideInScope(co2, furnace, co, alloy, true);
}

GasResult<EquivalentProbe> ProbeEquivalentOfCarbonDioxideInScope(long double co2, Temperature furnace, long double co,
                                                                 AlloyChoice alloy, bool withOxygenPressure) noexcept {
    GasResult<EquivalentProbe> result;
    if (!detail::Passes(result, detail::TemperatureFailure(furnace), Input::Temp, furnace.value) ||
        !detail::Passes(result, detail::PressureFailure(co), Input::Co, co) ||
        !detail::Passes(result, detail::PressureFailure(co2), Input::Co2, co2)) {
        return result;
    }
    const long double kelvin = InKelvin(furnace);
    long double lnOxygen =
        2 * ((std::log(co2) - LnEquilibriumConstant(GasEquilibrium::CarbonDioxide, kelvin)) - std::log(co));
    if (!detail::Passes(result, detail::FailureAfter(lnOxygen), Input::Temp, furnace.value)) return result;
    return ProbeOfLnOxygen(lnOxygen, furnace, co, alloy, Input::Co2, co2, withOxygenPressure);
}

} // namespace kilnwise::gas
