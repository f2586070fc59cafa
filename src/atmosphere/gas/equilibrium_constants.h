#pragma once
// The three gas equilibria that tie a furnace atmosphere's water vapour,
// CO2 and carbon activity to its oxygen partial pressure:
//
//   Water                    H2 + 1/2 O2 = H2O    K = pH2O / (pH2 * sqrt(pO2))
//   CarbonDioxide            CO + 1/2 O2 = CO2    K = pCO2 / (pCO * sqrt(pO2))
//   CarbonMonoxideOnGraphite C  + 1/2 O2 = CO     K = pCO / (aC * sqrt(pO2))
//
// each as log10 K = A / T + B, T in kelvin: straight lines dG = a + b T fitted
// to the standard Gibbs energies of formation of the NIST-JANAF
// Thermochemical Tables (4th edition, Chase 1998: H2O(g), CO(g), CO2(g))
// over 1000 to 1300 K, A = -a / (R ln 10) and B = -b / (R ln 10):
//
//   Water                    A = 12989   B = -2.928   (dG = -248670 + 56.06 T J/mol)
//   CarbonDioxide            A = 14733   B = -4.517   (dG = -282070 + 86.48 T J/mol)
//   CarbonMonoxideOnGraphite A =  5895   B =  4.568   (dG = -112860 - 87.45 T J/mol)
//
// Within 1000 to 1300 K each fit stays within 50 J/mol of the tables (K
// within about 0.5 %, a few hundredths of a degree of dew point); outside
// that range the straight line drifts from the tables (about 0.3 kJ/mol at
// 800 K), so the range is published for callers to say so. The tables'
// standard state is 1 bar; reading the pressures in atm instead changes K by
// under 0.7 %, far below what the instruments resolve.

#include <cstdint>

namespace kilnwise::gas {

enum class GasEquilibrium : std::uint8_t { Water, CarbonDioxide, CarbonMonoxideOnGraphite };

struct EquilibriumFit {
    long double a;  // kelvin
    long double b;
};

EquilibriumFit FitOf(GasEquilibrium equilibrium);

// The temperatures the fits were made over, kelvin.
inline constexpr long double FitLowestKelvin = 1000;
inline constexpr long double FitHighestKelvin = 1300;

// ln K = (A / T + B) ln 10, the form every calculation here uses: the
// pressures are combined as logarithms, so that no intermediate pressure
// overflows or underflows before the result does. kelvin must be above 0;
// callers check.
long double LnEquilibriumConstant(GasEquilibrium equilibrium, long double kelvin);

} // namespace kilnwise::gas
