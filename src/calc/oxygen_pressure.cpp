#include "calc/oxygen_pressure.h"

#include "calc/extended_exp.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"

namespace kilnwise {

namespace {

// Electrons per O2 molecule times the Faraday constant; exact, a power of two.
constexpr long double ChargePerMole = 4 * FaradayConstant;

} // namespace

ValueResult OxygenPartialPressure(long double probeMillivolts, long double temperatureCelsius) {
    detail::CalculationScope scope;
    // Tied to this point, after the switch to the calculation settings.
    detail::Pin(probeMillivolts);
    detail::Pin(temperatureCelsius);

    const long double volts = probeMillivolts / 1000;
    const long double kelvin = temperatureCelsius + detail::KelvinOffset;
    const long double exponent = -(ChargePerMole * volts) / (MolarGasConstant * kelvin);
    long double pressure = ReferenceAirOxygen * detail::ExtendedExp(exponent);

    ValueResult result;
    result.failure = detail::FailureAfter(pressure);
    if (result.failure == CalculationFailure::None) result.value = pressure;
    return result;
}

} // namespace kilnwise
