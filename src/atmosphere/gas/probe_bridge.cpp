#include "atmosphere/gas/probe_bridge.h"

#include <cmath>

#include "calc/carbon_potential.h"
#include "calc/co_calibration.h"
#include "calc/extended_scope.h"
#include "calc/oxygen_pressure.h"

namespace kilnwise::gas::detail {

namespace {

// Electrons per O2 molecule times the Faraday constant.
constexpr long double ChargePerMole = 4 * FaradayConstant;

} // namespace

long double LnOxygenPressure(long double probeMillivolts, long double kelvin) {
    const long double volts = probeMillivolts / 1000;
    return std::log(ReferenceAirOxygen) - (ChargePerMole * volts) / (MolarGasConstant * kelvin);
}

long double ProbeMillivoltsOfLnOxygen(long double lnOxygenPressure, long double kelvin) {
    const long double volts = ((std::log(ReferenceAirOxygen) - lnOxygenPressure) * (MolarGasConstant * kelvin)) /
                              ChargePerMole;
    return volts * 1000;
}

GasResult<long double> ModelCarbonPotential(long double probeMillivolts, Temperature furnace, long double co,
                                            AlloyChoice alloy, ChargedInput voltageFrom) {
    GasResult<long double> result;
    // The calculation library has no numeric form of its model in public;
    // the CO-setting offset against a measured 0 is that model's value minus
    // 0, so it is the model's value, computed by the same rounded steps.
    const CalculationResult model =
        CoSettingOffsetInScope(0, alloy.index, alloy.percent, probeMillivolts, InCelsius(furnace), co);
    if (model.failure == CalculationFailure::None) {
        result.value = model.value;
        return result;
    }
    switch (model.failure) {
    case CalculationFailure::InvalidOperation: result.failure = GasFailure::InvalidOperation; break;
    case CalculationFailure::DivisionByZero: result.failure = GasFailure::DivisionByZero; break;
    default: result.failure = GasFailure::Overflow; break;
    }
    bool alloyComputes;
    {
        ExtendedPrecisionScope scope;
        alloyComputes = std::isfinite(AlloyFactor(alloy.index, alloy.percent));
    }
    result.input = alloyComputes ? voltageFrom : Input::Percent;
    result.given = alloyComputes ? probeMillivolts : alloy.percent;
    return result;
}

} // namespace kilnwise::gas::detail
