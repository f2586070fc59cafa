#include "calc/carbon_potential.h"

#include "calc/errors.h"
#include "calc/extended_exp.h"
#include "calc/fp_environment.h"
#include "calc/number_text.h"

namespace kilnwise {

namespace {

// Each constant is the extended value nearest to its decimal literal; GCC
// rounds long double literals correctly.
constexpr long double VoltageOffset = 820.7L;
constexpr long double KelvinOffset = 273.15L;
constexpr long double TemperatureFactor = 0.04302L;
constexpr long double CoTermFactor = 324.3L;
constexpr long double ResultScale = 3.792L;

// Throws for the failure flags that the step which produced `value` raised.
// The flags must have been clear when that step began: every conversion
// returns with clear flags, and each step is checked before the next
// conversion runs.
//
// Only one combination of conditions can come out of a single step of the
// model: an overflow whose infinity then makes a later operation of the same
// step invalid (the split of an infinite exponent). The overflow happened
// first, so it is the one reported.
void ThrowOnFailedStep(long double& value) {
    detail::Pin(value);
    const std::uint16_t flags = detail::RaisedFlags();
    if (flags & detail::FlagOverflow) throw EOverflow();
    if (flags & detail::FlagZeroDivide) throw EZeroDivide();
    if (flags & detail::FlagInvalid) throw EInvalidOp();
}

// Ties a value computed before a conversion to the conversion's result, so
// the optimiser cannot start the next step's arithmetic on it before the
// conversion has run (the conversion clears the flags on return, which
// would lose whatever that arithmetic raised).
void PinAfter(long double& carried, long double& converted) {
    asm volatile("" : "+t"(carried), "+u"(converted));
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

    // The percentage is converted whatever the index, so a bad text fails
    // the call even where it does not enter the result.
    long double percent = TextToNumber(alloyPercent);
    long double q = AlloyFactor(alloyIndex, percent);
    ThrowOnFailedStep(q);

    long double probe = TextToNumber(probeVoltage);
    long double d = probe - VoltageOffset;
    ThrowOnFailedStep(d);

    long double celsius = TextToNumber(temperature);
    PinAfter(d, celsius);
    long double k = (celsius + KelvinOffset) * TemperatureFactor;
    long double x = d / k;
    ThrowOnFailedStep(x);

    long double pressure = TextToNumber(coPressure);
    PinAfter(q, pressure);
    PinAfter(x, pressure);
    long double c = (CoTermFactor * q) / pressure;
    ThrowOnFailedStep(c);

    // One value of e^x serves both the sum and the numerator.
    long double ex = detail::ExtendedExp(x);
    ThrowOnFailedStep(ex);
    long double s = ex + c;
    ThrowOnFailedStep(s);
    long double result = (ex * ResultScale) / s;
    ThrowOnFailedStep(result);
    return result;
}

} // namespace kilnwise
