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
#include <string_view>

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

} // namespace kilnwise
