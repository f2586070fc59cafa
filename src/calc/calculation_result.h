#pragma once
// What every calculation of the library returns instead of throwing: the
// value, or how it failed and which input the failure is charged to, and for
// the solvers which values can be had at all.

#include <cstdint>

#include "calc/reachable_range.h"

namespace kilnwise {

enum class CalculationFailure : std::uint8_t {
    None,
    NotANumber,        // a text does not convert (or overflows the extended range)
    InvalidOperation,  // 0 / 0 and the like
    DivisionByZero,
    Overflow,
    // Only the solvers report these two; the model never does.
    OutOfReach,        // no answer exists for these inputs; reach says which values can be had
    Underflow,         // the answer is too small for the model to take back
};

// The input a failure is charged to: a text that does not convert, or the
// first step that uses the value; then the model's last steps, which no
// single input causes. The model reads its inputs in the order listed;
// a calibration reads the measured carbon potential in the CO pressure's
// place, a setpoint the target in the probe voltage's.
enum class CalculationStep : std::uint8_t {
    None,
    AlloyPercent,  // its text, or the alloy factor q
    ProbeVoltage,  // its text, or E - 820.7
    Temperature,   // its text, or x = (E - 820.7) / ((T + 273.15) * 0.04302)
    CoPressure,    // its text, or the CO term 324.3 * q / p
    Measured,      // a calibration's measured carbon potential, or the pressure solved from it
    Target,        // a setpoint's target carbon potential
    Exponential,   // e^x
    Sum,           // e^x + CO term
    Result,        // 3.792 * e^x / sum
};

struct CalculationResult {
    long double value = 0;
    CalculationFailure failure = CalculationFailure::None;
    CalculationStep step = CalculationStep::None;
    // The solvers: what the free input can give at all (by the sign of the
    // CO term or alloy factor); set with OutOfReach, and whenever it is known.
    ReachableRange reach = ReachableRange::BetweenZeroAndScale;
    // The model: the CO partial pressure, probe voltage and temperature it
    // read, once it computed, so that a caller can judge the readings
    // without reading the texts again.
    long double coPressure = 0;
    long double probeVoltage = 0;
    long double temperature = 0;

    bool Computed() const { return failure == CalculationFailure::None; }

    // A failure charged to step.
    static CalculationResult Failed(CalculationFailure failure, CalculationStep step) {
        CalculationResult result;
        result.failure = failure;
        result.step = step;
        return result;
    }
};

} // namespace kilnwise
