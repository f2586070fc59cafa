#pragma once
// The carbon potential of a furnace atmosphere from an oxygen-probe reading:
//
//   x  = (E - 820.7) / (0.04302 * (T + 273.15))
//   Cp = 3.792 * e^x / (e^x + 324.3 * q / p)
//
// E probe voltage in mV, T temperature in degrees Celsius, p CO partial
// pressure, q the alloy factor of the chosen element at b percent.
// Start-up inputs (alloy 0, "0.15", "1049", "800", ".315") give
// 0.455311757025905 once formatted by NumberToText.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/calculation_failure.h"

namespace kilnwise {

// The alloy list in its fixed order: the position is the alloy index.
inline constexpr std::array<std::string_view, 9> AlloyNames = {
    "(None)", "Silicon", "Manganese", "Chromium", "Nickel",
    "Molybdenum", "Aluminium", "Copper", "Vanadium"};

// Alloy factor q for an index and a percentage; any index outside 1..8
// (the no-selection index -1 included) gives exactly 1.
long double AlloyFactor(int alloyIndex, long double percent);

// Reads the texts in this order: alloyPercent, probeVoltage, temperature,
// coPressure (so the first bad text is the one reported). alloyPercent is
// converted for every index, even where it does not enter the result.
// Throws EConvertError for a text that does not convert, and EInvalidOp,
// EZeroDivide or EOverflow when the arithmetic meets that condition; underflow
// is no failure. On every return the caller's floating-point settings are
// restored and the status flags clear.
long double ComputeCarbonPotential(int alloyIndex, std::string_view alloyPercent,
                                   std::string_view probeVoltage, std::string_view temperature,
                                   std::string_view coPressure);

// The inputs of one calculation, in the model's terms. The texts are read
// with the current DecimalSymbol.
struct CalculationInputs {
    int alloyIndex = 0;
    std::string_view alloyPercent, probeVoltage, temperature, coPressure;
};

// The step a failure comes from: the four inputs in reading order (a text
// that does not convert, or the first step that uses the value), then the
// model's last steps, which no single input causes.
enum class CalculationStep : std::uint8_t {
    None,
    AlloyPercent,  // its text, or the alloy factor q
    ProbeVoltage,  // its text, or E - 820.7
    Temperature,   // its text, or x = (E - 820.7) / ((T + 273.15) * 0.04302)
    CoPressure,    // its text, or the CO term 324.3 * q / p
    Exponential,   // e^x
    Sum,           // e^x + CO term
    Result,        // 3.792 * e^x / sum
};

struct CalculationResult {
    long double value = 0;
    long double coPressure = 0;  // the CO pressure read, once the calculation computed
    CalculationFailure failure = CalculationFailure::None;
    CalculationStep step = CalculationStep::None;

    bool Computed() const { return failure == CalculationFailure::None; }
};

// ComputeCarbonPotential without exceptions and without allocation, for
// loops over many rows: the value, or the failure and the first step (in
// the same reading order) that met it. The same value, bit for bit, and the
// same floating-point state left to the caller.
CalculationResult TryComputeCarbonPotential(const CalculationInputs& inputs) noexcept;

// TryComputeCarbonPotential for a block of rows that runs inside one
// ExtendedPrecisionScope (calc/extended_scope.h), which switches the settings
// once and restores the caller's at the block's end: the per-call switch,
// restore and flag clearing are what make a short calculation slow. The same
// value and failure, bit for bit. Flags the code around it raises inside the
// scope change no result. Between calls it leaves no failure flag raised but
// may leave inexact, underflow or denormal raised, which the scope clears at
// its end. Called outside such a scope it would compute under the caller's
// settings: a precondition, checked in debug builds.
CalculationResult TryComputeCarbonPotentialInScope(const CalculationInputs& inputs) noexcept;

// The failure as a user reads it, naming the input by its short name
// (percent, probe, temp, co):
//   "probe: 'n/a' is not a valid floating point value"
//   "co: 0 gives a division by zero"
//   "temp: -273.15 gives a division by zero"
//   "probe 1e4000 at temp 800 gives an overflow of e^x"
std::string DescribeFailure(const CalculationResult& result, const CalculationInputs& inputs);

} // namespace kilnwise
