#include "calc/carbon_potential.h"

#include "calc/errors.h"
#include "calc/extended_exp.h"
#include "calc/failure_flags.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"
#include "calc/number_reader.h"
#include "calc/number_text.h"

namespace kilnwise {

namespace {

using detail::CoTermFactor;
using detail::KelvinOffset;
using detail::ResultScale;
using detail::TemperatureFactor;
using detail::VoltageOffset;

constexpr std::uint16_t FailureFlags = detail::FlagInvalid | detail::FlagZeroDivide | detail::FlagOverflow;

// Throws for the failure flags that the step which produced `value` raised.
// The flags must have been clear when that step began: every conversion
// returns with clear flags, and each step is checked before the next
// conversion runs.
void ThrowOnFailedStep(long double& value) {
    detail::Pin(value);
    detail::ThrowForFailureFlags(detail::RaisedFlags());
}

// Ties a value computed before a conversion to the conversion's result, so
// the optimiser cannot start arithmetic on it before the conversion has run
// (the conversion clears the flags on return, which would lose whatever
// that arithmetic raised).
void PinAfter(long double& carried, long double& converted) {
    asm volatile("" : "+t"(carried), "+u"(converted));
}

// The model's steps after the conversions, shared by both evaluations
// below so that they cannot drift apart.
long double Exponent(long double d, long double celsius) {
    return d / ((celsius + KelvinOffset) * TemperatureFactor);
}
long double CoTerm(long double q, long double pressure) { return (CoTermFactor * q) / pressure; }
long double Potential(long double ex, long double s) { return (ex * ResultScale) / s; }

struct Texts {
    std::string_view alloyPercent, probeVoltage, temperature, coPressure;
};

// The whole calculation, the four conversions included, under one flag
// test at the end: reading the status word stalls the x87 pipeline, and a
// refresh that succeeds needs only to know that no step failed. False when a
// text is not a number or a step failed (an overflowing conversion included);
// which one is left to EvaluateStepByStep.
bool TryEvaluateAtOnce(int alloyIndex, const Texts& texts, long double& result) {
    const char decimalSymbol = DecimalSymbol;
    long double percent, probe, celsius, pressure;
    if (!detail::ReadNumberText(texts.alloyPercent, decimalSymbol, percent) ||
        !detail::ReadNumberText(texts.probeVoltage, decimalSymbol, probe) ||
        !detail::ReadNumberText(texts.temperature, decimalSymbol, celsius) ||
        !detail::ReadNumberText(texts.coPressure, decimalSymbol, pressure)) {
        return false;
    }

    const long double q = AlloyFactor(alloyIndex, percent);
    const long double x = Exponent(probe - VoltageOffset, celsius);
    const long double c = CoTerm(q, pressure);
    const long double ex = detail::ExtendedExp(x);
    result = Potential(ex, ex + c);
    detail::Pin(result);
    return (detail::RaisedFlags() & FailureFlags) == 0;
}

// The steps in reading order, each tested before the next conversion, so
// the failure reported is the first one met: a bad text or an arithmetic
// condition, whichever comes first.
long double EvaluateStepByStep(int alloyIndex, const Texts& texts) {
    long double percent = TextToNumber(texts.alloyPercent);
    long double q = AlloyFactor(alloyIndex, percent);
    ThrowOnFailedStep(q);

    long double probe = TextToNumber(texts.probeVoltage);
    long double d = probe - VoltageOffset;
    ThrowOnFailedStep(d);

    long double celsius = TextToNumber(texts.temperature);
    PinAfter(d, celsius);
    long double x = Exponent(d, celsius);
    ThrowOnFailedStep(x);

    long double pressure = TextToNumber(texts.coPressure);
    PinAfter(q, pressure);
    PinAfter(x, pressure);
    long double c = CoTerm(q, pressure);
    ThrowOnFailedStep(c);

    // One value of e^x serves both the sum and the numerator.
    long double ex = detail::ExtendedExp(x);
    ThrowOnFailedStep(ex);
    long double s = ex + c;
    ThrowOnFailedStep(s);
    long double result = Potential(ex, s);
    ThrowOnFailedStep(result);
    return result;
}

} // namespace

long double AlloyFactor(int alloyIndex, long double percent) {
    const long double b = percent;
    switch (alloyIndex) {
    case 1: return ((0.15L * b) + 1) + ((0.33L * b) * b);        // Silicon
    case 2: return (0.0365L * b) + 1;                            // Manganese
    case 3: return (1 - (0.13L * b)) + ((0.0055L * b) * b);      // Chromium
    case 4: return ((0.03L * b) + 1) + ((0.00365L * b) * b);     // Nickel
    case 5: return (1 - (0.025L * b)) - ((0.01L * b) * b);       // Molybdenum
    case 6: return (1 - (0.03L * b)) - ((0.02L * b) * b);        // Aluminium
    case 7: return (1 - (0.016L * b)) - ((0.0014L * b) * b);     // Copper
    case 8: return (1 - (0.22L * b)) + ((0.01L * b) * b);        // Vanadium
    default: return 1;                                           // (None), no selection
    }
}

long double ComputeCarbonPotential(int alloyIndex, std::string_view alloyPercent,
                                   std::string_view probeVoltage, std::string_view temperature,
                                   std::string_view coPressure) {
    detail::CalculationScope scope;
    const Texts texts{alloyPercent, probeVoltage, temperature, coPressure};
    // Both evaluations run the same rounded operations in the same order,
    // so when no step failed the quick one's result is the result. Only a
    // failure pays for the second pass that finds which step failed first.
    long double result;
    if (TryEvaluateAtOnce(alloyIndex, texts, result)) return result;
    detail::ClearFlags();
    return EvaluateStepByStep(alloyIndex, texts);
}

} // namespace kilnwise
