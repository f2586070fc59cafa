#include "calc/co_calibration.h"

#include <cassert>

#include "calc/carbon_potential.h"
#include "calc/extended_exp.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"
#include "calc/model_steps.h"
#include "calc/number_reader.h"
#include "calc/number_text.h"

namespace kilnwise {

namespace {

using detail::CoTermFactor;
using detail::ResultScale;
using detail::FailureAfter;

ReachableRange ReachOf(long double q, long double ex) {
    if (ex == 0) return ReachableRange::ZeroEverywhere;
    if (q > 0) return ReachableRange::BetweenZeroAndScale;
    if (q < 0) return ReachableRange::OutsideZeroToScale;
    return ReachableRange::ScaleEverywhere;
}

// The solution under the calculation settings, with clear flags on entry.
CalculationResult Solve(long double measured, int alloyIndex, long double alloyPercent, long double probeVoltage,
                    long double temperature) {
    // Tied to this point, after the switch to the calculation settings, so
    // that no arithmetic on them starts before it.
    detail::Pin(alloyPercent);
    detail::Pin(probeVoltage);
    detail::Pin(temperature);

    long double q = AlloyFactor(alloyIndex, alloyPercent);
    if (const CalculationFailure s = FailureAfter(q); s != CalculationFailure::None) return CalculationResult::Failed(s, CalculationStep::AlloyPercent);
    long double ex = detail::ExtendedExp(detail::ModelExponent(probeVoltage - detail::VoltageOffset, temperature));
    // The model scales e^x by 3.792 whatever the pressure: where that
    // overflows, no pressure gives a result.
    long double scaled = ex * ResultScale;
    if (const CalculationFailure s = FailureAfter(scaled); s != CalculationFailure::None) {
        return CalculationResult::Failed(s, CalculationStep::Temperature);
    }

    CalculationResult result;
    result.reach = ReachOf(q, ex);
    if (!detail::InReach(result.reach, measured)) {
        result.failure = CalculationFailure::OutOfReach;
        return result;
    }
    // Pinned after the test, so that a failure of the steps below cannot
    // be computed ahead of it and reported in place of the refusal.
    detail::Pin(measured);
    detail::Pin(ex);
    detail::Pin(q);

    // The CO term the model must reach, then the pressure that gives it.
    // The order keeps every partial result within range whenever the term
    // is: a small e^x multiplies first, a large one last (where a tiny Cp
    // could overflow the quotient first, or a denormal e^x underflow the
    // product).
    long double coTerm = ex < 1 ? (ex * (ResultScale - measured)) / measured
                                : ex * ((ResultScale - measured) / measured);
    if (CalculationFailure s = FailureAfter(coTerm); s != CalculationFailure::None) {
        // A term beyond the range asks for a pressure below it.
        if (s == CalculationFailure::Overflow) s = CalculationFailure::Underflow;
        return CalculationResult::Failed(s, CalculationStep::Measured);
    }
    long double pressure = (CoTermFactor * q) / coTerm;
    if (CalculationFailure s = FailureAfter(pressure); s != CalculationFailure::None) {
        // Within reach the term is 0 only when it underflowed: the pressure
        // it asks for lies beyond the extended range, not at a pole.
        if (s == CalculationFailure::DivisionByZero) s = CalculationFailure::Overflow;
        return CalculationResult::Failed(s, CalculationStep::Measured);
    }
    // The model at this pressure, which must compute for the answer to be
    // one: a pressure it cannot divide by without overflowing (0 or a
    // denormal, for a target next to 0) is too small, and next to the top
    // of the range the sum e^x + c can overflow where neither term does.
    long double modelCoTerm = detail::ModelCoTerm(q, pressure);
    if (FailureAfter(modelCoTerm) != CalculationFailure::None) return CalculationResult::Failed(CalculationFailure::Underflow, CalculationStep::Measured);
    long double modelPotential = detail::ModelPotential(ex, ex + modelCoTerm);
    if (const CalculationFailure s = FailureAfter(modelPotential); s != CalculationFailure::None) {
        return CalculationResult::Failed(s, CalculationStep::Measured);
    }
    // A quiet NaN passed in travels through every step without a flag.
    if (!(pressure > 0)) return CalculationResult::Failed(CalculationFailure::InvalidOperation, CalculationStep::Measured);
    result.value = pressure;
    return result;
}

// Reads one text under the calculation settings; false when it is not in
// the accepted form or overflows.
bool Read(std::string_view text, char decimalSymbol, long double& value) {
    const bool converted = detail::ReadNumberText(text, decimalSymbol, value);
    detail::Pin(value);
    return converted && (detail::RaisedFlags() & (detail::FlagOverflow | detail::FlagInvalid)) == 0;
}

} // namespace

CalculationResult CoPressureForPotential(long double measured, int alloyIndex, long double alloyPercent,
                                     long double probeVoltage, long double temperature) {
    ExtendedPrecisionScope scope;
    return Solve(measured, alloyIndex, alloyPercent, probeVoltage, temperature);
}

CalculationResult CoPressureForPotential(int alloyIndex, std::string_view alloyPercent, std::string_view probeVoltage,
                                     std::string_view temperature, std::string_view measured,
                                     NumberFormat format) {
    ExtendedPrecisionScope scope;
    const char decimalSymbol = format.decimalSymbol;
    long double percent, probe, celsius, target;
    if (!Read(alloyPercent, decimalSymbol, percent)) return CalculationResult::Failed(CalculationFailure::NotANumber, CalculationStep::AlloyPercent);
    if (!Read(probeVoltage, decimalSymbol, probe)) return CalculationResult::Failed(CalculationFailure::NotANumber, CalculationStep::ProbeVoltage);
    if (!Read(temperature, decimalSymbol, celsius)) return CalculationResult::Failed(CalculationFailure::NotANumber, CalculationStep::Temperature);
    if (!Read(measured, decimalSymbol, target)) return CalculationResult::Failed(CalculationFailure::NotANumber, CalculationStep::Measured);
    // Underflow and inexact flags of the conversions would not fail the
    // steps, but the steps' tests are cleaner with nothing raised.
    if (detail::RaisedFlags() != 0) detail::ClearFlags();
    return Solve(target, alloyIndex, percent, probe, celsius);
}

CalculationResult CoSettingOffset(long double measured, int alloyIndex, long double alloyPercent,
                            long double probeVoltage, long double temperature, long double coPressure) {
    ExtendedPrecisionScope scope;
    return CoSettingOffsetInScope(measured, alloyIndex, alloyPercent, probeVoltage, temperature, coPressure);
}

CalculationResult CoSettingOffsetInScope(long double measured, int alloyIndex, long double alloyPercent,
                                         long double probeVoltage, long double temperature, long double coPressure) {
    // A misuse outside any scope would run under the caller's settings; debug
    // builds catch it here, with a non-waiting read of the control word.
    assert(detail::ReadControlWord() == detail::CalculationControlWord);
    detail::Pin(alloyPercent);
    detail::Pin(probeVoltage);
    detail::Pin(temperature);
    detail::Pin(coPressure);
    detail::Pin(measured);

    const long double q = AlloyFactor(alloyIndex, alloyPercent);
    const long double x = detail::ModelExponent(probeVoltage - detail::VoltageOffset, temperature);
    const long double coTerm = detail::ModelCoTerm(q, coPressure);
    const long double ex = detail::ExtendedExp(x);
    long double offset = detail::ModelPotential(ex, ex + coTerm) - measured;
    CalculationResult result;
    result.failure = FailureAfter(offset);
    if (result.failure == CalculationFailure::None) {
        result.value = offset;
    } else {
        detail::ClearFlags();
    }
    return result;
}

} // namespace kilnwise
