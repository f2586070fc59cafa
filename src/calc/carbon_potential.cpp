#include "calc/carbon_potential.h"

#include <cassert>

#include "calc/errors.h"
#include "calc/extended_exp.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/model_constants.h"
#include "calc/model_input.h"
#include "calc/model_steps.h"
#include "calc/number_reader.h"
#include "calc/number_text.h"

namespace kilnwise {

namespace {

using detail::VoltageOffset;

using detail::FailureOfFlags;
using detail::ModelCoTerm;
using detail::ModelExponent;
using detail::ModelPotential;

constexpr std::uint16_t FailureFlags = detail::FlagInvalid | detail::FlagZeroDivide | detail::FlagOverflow;

// The whole calculation, the four conversions included, under one flag
// test at the end: reading the status word stalls the x87 pipeline, and a
// refresh that succeeds needs only to know that no step failed. False when a
// text is not a number or a step failed (an overflowing conversion included);
// which one is left to StepByStep.
bool TryEvaluateAtOnce(const CalculationInputs& in, CalculationResult& out) {
    const char decimalSymbol = in.format.decimalSymbol;
    const ModelNumbers& numbers = in.numbers;
    long double percent, probe, celsius, pressure;
    if (!detail::ReadModelInput(in.alloyPercent, numbers.alloyPercent, decimalSymbol, percent) ||
        !detail::ReadModelInput(in.probeVoltage, numbers.probeVoltage, decimalSymbol, probe) ||
        !detail::ReadModelInput(in.temperature, numbers.temperature, decimalSymbol, celsius) ||
        !detail::ReadModelInput(in.coPressure, numbers.coPressure, decimalSymbol, pressure)) {
        return false;
    }

    const long double q = AlloyFactor(in.alloyIndex, percent);
    const long double x = ModelExponent(probe - VoltageOffset, celsius);
    const long double c = ModelCoTerm(q, pressure);
    const long double ex = detail::ExtendedExp(x);
    long double result = ModelPotential(ex, ex + c);
    detail::Pin(result);
    out.value = result;
    out.coPressure = pressure;
    out.probeVoltage = probe;
    out.temperature = celsius;
    return (detail::RaisedFlags() & FailureFlags) == 0;
}

// The steps in reading order, the flags tested after each, so the failure
// reported is the first one met: a bad text or an arithmetic condition,
// whichever comes first. Runs with clear flags; a step that passes leaves
// no failure flag raised, so each test judges its own step alone.
class StepByStep {
public:
    StepByStep(CalculationResult& result, char decimalSymbol) : result_(result), decimalSymbol_(decimalSymbol) {}

    // A conversion fails on its form, or on an overflow of its value.
    bool Read(std::string_view text, const std::optional<long double>& number, long double& value,
              CalculationStep step) {
        const bool converted = detail::ReadModelInput(text, number, decimalSymbol_, value);
        if (!converted || (detail::RaisedFlags() & (detail::FlagOverflow | detail::FlagInvalid)) != 0) {
            return Fail(CalculationFailure::NotANumber, step);
        }
        // Pinned again after the test, so that nothing computed from value
        // runs before it: a later step's failure would be taken for this one.
        detail::Pin(value);
        return true;
    }

    bool Check(long double& value, CalculationStep step) {
        detail::Pin(value);
        const CalculationFailure failure = FailureOfFlags(detail::RaisedFlags());
        if (failure != CalculationFailure::None) return Fail(failure, step);
        detail::Pin(value);
        return true;
    }

private:
    bool Fail(CalculationFailure failure, CalculationStep step) {
        result_.failure = failure;
        result_.step = step;
        return false;
    }

    CalculationResult& result_;
    char decimalSymbol_;
};

void EvaluateStepByStep(const CalculationInputs& in, CalculationResult& result) {
    using Step = CalculationStep;
    StepByStep steps(result, in.format.decimalSymbol);
    long double percent, probe, celsius, pressure;
    if (!steps.Read(in.alloyPercent, in.numbers.alloyPercent, percent, Step::AlloyPercent)) return;
    long double q = AlloyFactor(in.alloyIndex, percent);
    if (!steps.Check(q, Step::AlloyPercent)) return;

    if (!steps.Read(in.probeVoltage, in.numbers.probeVoltage, probe, Step::ProbeVoltage)) return;
    long double d = probe - VoltageOffset;
    if (!steps.Check(d, Step::ProbeVoltage)) return;

    if (!steps.Read(in.temperature, in.numbers.temperature, celsius, Step::Temperature)) return;
    long double x = ModelExponent(d, celsius);
    if (!steps.Check(x, Step::Temperature)) return;

    if (!steps.Read(in.coPressure, in.numbers.coPressure, pressure, Step::CoPressure)) return;
    long double c = ModelCoTerm(q, pressure);
    if (!steps.Check(c, Step::CoPressure)) return;

    // One value of e^x serves both the sum and the numerator.
    long double ex = detail::ExtendedExp(x);
    if (!steps.Check(ex, Step::Exponential)) return;
    long double s = ex + c;
    if (!steps.Check(s, Step::Sum)) return;
    long double value = ModelPotential(ex, s);
    if (!steps.Check(value, Step::Result)) return;
    result.value = value;
    result.coPressure = pressure;
    result.probeVoltage = probe;
    result.temperature = celsius;
}

// Clears the flags when one that fails a step is raised: the x87 instruction
// that clears them costs more than the test, and the others fail nothing.
void ClearFailureFlags() {
    if ((detail::RaisedFlags() & FailureFlags) != 0) detail::ClearFlags();
}

// One calculation under the calculation settings. Flags raised before it
// (by an earlier row, or by the caller's own work inside the scope) cost only
// time: the quick pass then reports a failure, and the second pass clears the
// flags before it tests them. No failure flag is left raised, so the next
// calculation's quick pass judges that calculation alone; inexact, underflow
// and denormal may stay raised, as they fail nothing.
CalculationResult EvaluateUnderSettings(const CalculationInputs& inputs) {
    CalculationResult result;
    // Both evaluations run the same rounded operations in the same order,
    // so when no step failed the quick one's result is the result. Only a
    // failure pays for the second pass that finds which step failed first.
    if (TryEvaluateAtOnce(inputs, result)) return result;
    result = CalculationResult();
    ClearFailureFlags();
    EvaluateStepByStep(inputs, result);
    ClearFailureFlags();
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

CalculationResult TryComputeCarbonPotential(const CalculationInputs& inputs) noexcept {
    // The bracket first: the result's zero is already x87 work.
    ExtendedPrecisionScope scope;
    return EvaluateUnderSettings(inputs);
}

CalculationResult TryComputeCarbonPotentialInScope(const CalculationInputs& inputs) noexcept {
    // A misuse outside any scope would run under the caller's settings and
    // could trap on its pending exception; debug builds catch it here, with
    // a non-waiting read of the control word.
    assert(detail::ReadControlWord() == detail::CalculationControlWord);
    return EvaluateUnderSettings(inputs);
}

long double ComputeCarbonPotential(int alloyIndex, std::string_view alloyPercent,
                                   std::string_view probeVoltage, std::string_view temperature,
                                   std::string_view coPressure, NumberFormat format) {
    const CalculationInputs inputs{alloyIndex, alloyPercent, probeVoltage, temperature, coPressure, format};
    const CalculationResult result = TryComputeCarbonPotential(inputs);
    switch (result.failure) {
    case CalculationFailure::None: return result.value;
    case CalculationFailure::NotANumber: throw EConvertError(NotAValidNumberText(inputs.TextOf(result.step)));
    case CalculationFailure::InvalidOperation: throw EInvalidOp();
    case CalculationFailure::DivisionByZero: throw EZeroDivide();
    case CalculationFailure::Overflow: throw EOverflow();
    // Only the solvers report these; should the model ever, it still fails.
    case CalculationFailure::OutOfReach:
    case CalculationFailure::Underflow: throw EInvalidOp();
    }
    return result.value;
}

} // namespace kilnwise
