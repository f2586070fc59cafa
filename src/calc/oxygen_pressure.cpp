#include "calc/oxygen_pressure.h"

#include <cassert>

#include "calc/extended_exp.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"
#include "calc/model_input.h"
#include "calc/number_reader.h"
#include "calc/number_text.h"

namespace kilnwise {

namespace {

// Electrons per O2 molecule times the Faraday constant; exact, a power of two.
constexpr long double ChargePerMole = 4 * FaradayConstant;

// -4 F E / (R T), E in volts and T in kelvin.
long double NernstExponent(long double millivolts, long double celsius) {
    const long double volts = millivolts / 1000;
    const long double kelvin = celsius + detail::KelvinOffset;
    return -(ChargePerMole * volts) / (MolarGasConstant * kelvin);
}

long double UnitScale(OxygenUnit unit) {
    switch (unit) {
    case OxygenUnit::Ppm: return 1E6L;
    case OxygenUnit::Percent: return 100;
    case OxygenUnit::Atm: break;
    }
    return 1;
}

// Reads one text; false when it is not in the accepted form or overflows.
bool Read(std::string_view text, const std::optional<long double>& number, char decimalSymbol, long double& value) {
    const bool converted = detail::ReadModelInput(text, number, decimalSymbol, value);
    detail::Pin(value);
    return converted && (detail::RaisedFlags() & (detail::FlagOverflow | detail::FlagInvalid)) == 0;
}

} // namespace

CalculationResult OxygenPartialPressure(long double probeMillivolts, long double temperatureCelsius) {
    ExtendedPrecisionScope scope;
    // Tied to this point, after the switch to the calculation settings.
    detail::Pin(probeMillivolts);
    detail::Pin(temperatureCelsius);
    return OxygenPartialPressureInScope(probeMillivolts, temperatureCelsius);
}

CalculationResult OxygenPartialPressureInScope(long double probeMillivolts, long double temperatureCelsius) {
    // A misuse outside any scope would run under the caller's settings; debug
    // builds catch it here, with a non-waiting read of the control word.
    assert(detail::ReadControlWord() == detail::CalculationControlWord);
    detail::Pin(probeMillivolts);
    detail::Pin(temperatureCelsius);

    const long double exponent = NernstExponent(probeMillivolts, temperatureCelsius);
    long double pressure = ReferenceAirOxygen * detail::ExtendedExp(exponent);

    CalculationResult result;
    result.failure = detail::FailureAfter(pressure);
    if (result.failure == CalculationFailure::None) {
        result.value = pressure;
    } else {
        detail::ClearFlags();
    }
    return result;
}

CalculationResult TryComputeOxygenPressure(const CalculationInputs& inputs, OxygenUnit unit) noexcept {
    // The bracket first: the result's zero is already x87 work.
    ExtendedPrecisionScope scope;
    const char decimalSymbol = inputs.format.decimalSymbol;
    long double millivolts, celsius;
    if (!Read(inputs.probeVoltage, inputs.numbers.probeVoltage, decimalSymbol, millivolts)) {
        return CalculationResult::Failed(CalculationFailure::NotANumber, CalculationStep::ProbeVoltage);
    }
    if (!Read(inputs.temperature, inputs.numbers.temperature, decimalSymbol, celsius)) {
        return CalculationResult::Failed(CalculationFailure::NotANumber, CalculationStep::Temperature);
    }
    detail::ClearFlags();

    // At 0 K the exponent divides by zero (0 / 0 with 0 mV).
    long double exponent = NernstExponent(millivolts, celsius);
    if (const CalculationFailure f = detail::FailureAfter(exponent); f != CalculationFailure::None) {
        return CalculationResult::Failed(f, CalculationStep::Temperature);
    }
    detail::Pin(exponent);
    long double pressure = (ReferenceAirOxygen * detail::ExtendedExp(exponent)) * UnitScale(unit);
    if (const CalculationFailure f = detail::FailureAfter(pressure); f != CalculationFailure::None) {
        return CalculationResult::Failed(f, CalculationStep::Exponential);
    }
    CalculationResult result;
    result.value = pressure;
    return result;
}

} // namespace kilnwise
