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

// What TryEvaluateTwoAtOnce computed: both, the first alone (a text of the
// second is no number), or neither for sure (a text of the first is none,
// or a step of either failed).
enum class TwoAtOnce { Both, FirstAlone, Neither };

// Two calculations as TryEvaluateAtOnce makes each, their steps side by
// side: the second's run while the first's wait on the exponential, whose
// latency is most of a calculation's time. The same operations on the same
// operands as one at a time, so the same bits; one flag test for both.
TwoAtOnce TryEvaluateTwoAtOnce(const CalculationInputs& a, const CalculationInputs& b, CalculationResult& outA,
                               CalculationResult& outB) {
    const char decimalSymbol = a.format.decimalSymbol;
    long double percentA, probeA, celsiusA, pressureA;
    if (!detail::ReadModelInput(a.alloyPercent, a.numbers.alloyPercent, decimalSymbol, percentA) ||
        !detail::ReadModelInput(a.probeVoltage, a.numbers.probeVoltage, decimalSymbol, probeA) ||
        !detail::ReadModelInput(a.temperature, a.numbers.temperature, decimalSymbol, celsiusA) ||
        !detail::ReadModelInput(a.coPressure, a.numbers.coPressure, decimalSymbol, pressureA)) {
        return TwoAtOnce::Neither;
    }
    const long double xA = ModelExponent(probeA - VoltageOffset, celsiusA);
    const long double cA = ModelCoTerm(detail::ModelAlloyFactor(a.alloyIndex, percentA), pressureA);
    auto storeA = [&](long double result) {
        outA.value = result;
        outA.coPressure = pressureA;
        outA.probeVoltage = probeA;
        outA.temperature = celsiusA;
    };
    long double percentB, probeB, celsiusB, pressureB;
    if (!detail::ReadModelInput(b.alloyPercent, b.numbers.alloyPercent, decimalSymbol, percentB) ||
        !detail::ReadModelInput(b.probeVoltage, b.numbers.probeVoltage, decimalSymbol, probeB) ||
        !detail::ReadModelInput(b.temperature, b.numbers.temperature, decimalSymbol, celsiusB) ||
        !detail::ReadModelInput(b.coPressure, b.numbers.coPressure, decimalSymbol, pressureB)) {
        // The first alone, from the values read: a text of the next row
        // that is no number (a log's "n/a") costs its neighbour nothing.
        const long double exA = detail::ExtendedExp(xA);
        long double resultA = ModelPotential(exA, exA + cA);
        detail::Pin(resultA);
        storeA(resultA);
        return (detail::RaisedFlags() & FailureFlags) == 0 ? TwoAtOnce::FirstAlone : TwoAtOnce::Neither;
    }
    const long double xB = ModelExponent(probeB - VoltageOffset, celsiusB);
    const long double cB = ModelCoTerm(detail::ModelAlloyFactor(b.alloyIndex, percentB), pressureB);
    const long double exA = detail::ExtendedExp(xA);
    const long double exB = detail::ExtendedExp(xB);
    long double resultA = ModelPotential(exA, exA + cA);
    long double resultB = ModelPotential(exB, exB + cB);
    detail::Pin(resultA);
    detail::Pin(resultB);
    storeA(resultA);
    outB.value = resultB;
    outB.coPressure = pressureB;
    outB.probeVoltage = probeB;
    outB.temperature = celsiusB;
    return (detail::RaisedFlags() & FailureFlags) == 0 ? TwoAtOnce::Both : TwoAtOnce::Neither;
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

long double AlloyFactor(int alloyIndex, long double percent) { return detail::ModelAlloyFactor(alloyIndex, percent); }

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

void TryComputeCarbonPotentialInScope(const CalculationInputs& inputs, CalculationResult& result) noexcept {
    assert(detail::ReadControlWord() == detail::CalculationControlWord);
    // The fields the quick way does not write, as a fresh result holds
    // them; set one by one: assigning a whole fresh result goes through
    // the x87 stack for each extended zero.
    result.failure = CalculationFailure::None;
    result.step = CalculationStep::None;
    result.reach = ReachableRange::BetweenZeroAndScale;
    if (TryEvaluateAtOnce(inputs, result)) return;
    // EvaluateUnderSettings's second pass.
    result = CalculationResult();
    ClearFailureFlags();
    EvaluateStepByStep(inputs, result);
    ClearFailureFlags();
}

bool TryComputeTwoCarbonPotentialsInScope(const CalculationInputs& first, const CalculationInputs& second,
                                           CalculationResult& firstResult, CalculationResult& secondResult) noexcept {
    assert(detail::ReadControlWord() == detail::CalculationControlWord);
    // The fields the quick way does not write, as a fresh result holds
    // them; set one by one: assigning a whole fresh result goes through
    // the x87 stack for each extended zero.
    for (CalculationResult* result : {&firstResult, &secondResult}) {
        result->failure = CalculationFailure::None;
        result->step = CalculationStep::None;
        result->reach = ReachableRange::BetweenZeroAndScale;
    }
    if (first.format.decimalSymbol == second.format.decimalSymbol) {
        switch (TryEvaluateTwoAtOnce(first, second, firstResult, secondResult)) {
        case TwoAtOnce::Both: return true;
        case TwoAtOnce::FirstAlone: return false;
        case TwoAtOnce::Neither: break;
        }
    }
    // Either may have failed; the first is computed alone, as
    // TryComputeCarbonPotentialInScope computes it, from clear flags.
    ClearFailureFlags();
    firstResult = EvaluateUnderSettings(first);
    return false;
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
