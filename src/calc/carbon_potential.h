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
#include <optional>
#include <string>
#include <string_view>

#include "calc/calculation_result.h"
#include "calc/number_format.h"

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
                                   std::string_view coPressure, NumberFormat format);

// The number entry of the model, beside its text entry: inputs the caller
// already holds as extended values, such as a reading converted from
// another unit (the value nearest its exact conversion, which no text
// reaches in one rounding). A number set here is what the model reads in
// place of that input's text; the text then serves only to name the input
// in a failure. The model's arithmetic is the same either way.
struct ModelNumbers {
    std::optional<long double> alloyPercent, probeVoltage, temperature, coPressure;

    friend bool operator==(const ModelNumbers&, const ModelNumbers&) = default;
};

// The inputs of one calculation, in the model's terms: the texts as the
// user wrote them, in their format, and any input given as a number.
struct CalculationInputs {
    int alloyIndex = 0;
    std::string_view alloyPercent, probeVoltage, temperature, coPressure;
    NumberFormat format;
    ModelNumbers numbers{};

    // The text of the input a step reads; empty for the model's last steps.
    std::string_view TextOf(CalculationStep step) const {
        switch (step) {
        case CalculationStep::AlloyPercent: return alloyPercent;
        case CalculationStep::ProbeVoltage: return probeVoltage;
        case CalculationStep::Temperature: return temperature;
        case CalculationStep::CoPressure: return coPressure;
        default: return {};
        }
    }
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
// The same into result, for a caller that keeps one: no copy of it.
void TryComputeCarbonPotentialInScope(const CalculationInputs& inputs, CalculationResult& result) noexcept;

// Two rows' TryComputeCarbonPotentialInScope at once, for a loop over rows
// that has the next row's inputs at hand: the second calculation's steps
// run while the first's wait on their exponential, most of a calculation's
// time. firstResult is what TryComputeCarbonPotentialInScope(first) gives,
// bit for bit, failure and step included. True when both computed, and then
// secondResult is what it gives for second; false when either failed or read
// a text the quick way does not, and then secondResult is to be computed on
// its own. The same scope, precondition and flags left as the one-row call.
bool TryComputeTwoCarbonPotentialsInScope(const CalculationInputs& first, const CalculationInputs& second,
                                          CalculationResult& firstResult, CalculationResult& secondResult) noexcept;

} // namespace kilnwise
