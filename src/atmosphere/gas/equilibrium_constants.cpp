#include "atmosphere/gas/equilibrium_constants.h"

#include <numbers>

namespace kilnwise::gas {

EquilibriumFit FitOf(GasEquilibrium equilibrium) {
    switch (equilibrium) {
    case GasEquilibrium::Water: return {12989, -2.928L};
    case GasEquilibrium::CarbonDioxide: return {14733, -4.517L};
    case GasEquilibrium::CarbonMonoxideOnGraphite: break;
    }
    return {5895, 4.568L};
}

long double LnEquilibriumConstant(GasEquilibrium equilibrium, long double kelvin) {
    const EquilibriumFit fit = FitOf(equilibrium);
    return (fit.a / kelvin + fit.b) * std::numbers::ln10_v<long double>;
}

} // namespace kilnwise::gas
