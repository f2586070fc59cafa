#pragma once
// The oxygen partial pressure in the furnace that a zirconia probe's voltage
// means, by the Nernst equation for the cell against reference air:
//
//   pO2 = 0.2095 atm * exp(-4 F E / (R T))
//
// E the cell voltage in volts (the probe reading in mV / 1000), T the
// temperature in kelvin (degrees Celsius + 273.15), F the Faraday constant
// and R the molar gas constant, both CODATA 2018. Four electrons carry one
// O2 molecule across the cell; 0.2095 atm is the oxygen in dry air.
//   0 mV at any temperature -> 0.2095 atm
//   1049 mV at 800 degrees  -> about 4.2E-21 atm
//   a negative voltage      -> more than 0.2095 atm

#include <string_view>

#include "calc/calculation_result.h"
#include "calc/carbon_potential.h"

namespace kilnwise {

inline constexpr long double FaradayConstant = 96485.33212L;   // C/mol
inline constexpr long double MolarGasConstant = 8.314462618L;  // J/(mol K)
inline constexpr long double ReferenceAirOxygen = 0.2095L;     // atm

// The pressure in atm, in extended precision under the calculation settings;
// returns with the caller's floating-point settings restored and the failure
// flags clear, and never throws. Fails with DivisionByZero at -273.15 degrees
// (InvalidOperation if the voltage is also 0) and Overflow when the exponent is
// beyond the extended exponential (a voltage below about -260 V at 800
// degrees); a voltage so high that the pressure underflows gives 0.
CalculationResult OxygenPartialPressure(long double probeMillivolts, long double temperatureCelsius);

// The same, for a caller already inside an ExtendedPrecisionScope with no
// failure flag raised (the engine's gas equilibria, which judge each step by
// the flags): the same operations in the same order, so the same bits,
// without switching the settings again. Leaves no failure flag raised.
CalculationResult OxygenPartialPressureInScope(long double probeMillivolts, long double temperatureCelsius);

// The unit a pressure is given in: atm, parts per million (of a total
// pressure of 1 atm), or percent.
enum class OxygenUnit { Atm, Ppm, Percent };

// The pressure from the probe and temperature texts of inputs (the other
// inputs are not read), in the inputs' format, in the unit asked for; the
// scaling is part of the calculation, so an overflow there fails too.
// Failures carry the step as the model's do: a text that does not convert
// (ProbeVoltage, then Temperature), a division by zero at -273.15
// (Temperature) or an exponential beyond the extended range (Exponential).
// Never throws.
CalculationResult TryComputeOxygenPressure(const CalculationInputs& inputs, OxygenUnit unit) noexcept;

} // namespace kilnwise
