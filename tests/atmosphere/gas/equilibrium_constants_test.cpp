// The fitted equilibrium constants against the standard Gibbs energies of
// formation they were fitted to, read from the NIST-JANAF Thermochemical
// Tables (4th edition, Chase 1998; tables H-064 H2O(g), C-093 CO(g) and
// C-095 CO2(g)). Each fit must stay within the 50 J/mol it is stated to
// hold to over 1000 to 1300 K.

#include "atmosphere/gas/equilibrium_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kilnwise::gas::GasEquilibrium;
using kilnwise::gas::LnEquilibriumConstant;

// Delta-f G in kJ/mol, as the tables print them.
struct TableRow {
    long double kelvin, water, carbonMonoxide, carbonDioxide;
};
constexpr TableRow JanafRows[] = {
    {1000, -192.590L, -200.275L, -395.886L},
    {1100, -187.033L, -209.075L, -396.001L},
    {1200, -181.425L, -217.819L, -396.098L},
    {1300, -175.774L, -226.509L, -396.177L},
};

// Reaction Gibbs energies in J/mol: H2 and O2 are elements in their
// reference state (0); CO + 1/2 O2 = CO2 is the difference of the two
// formations.
long double TableGibbsEnergy(GasEquilibrium equilibrium, const TableRow& row) {
    switch (equilibrium) {
    case GasEquilibrium::Water: return row.water * 1000;
    case GasEquilibrium::CarbonDioxide: return (row.carbonDioxide - row.carbonMonoxide) * 1000;
    case GasEquilibrium::CarbonMonoxideOnGraphite: break;
    }
    return row.carbonMonoxide * 1000;
}

TEST(EquilibriumConstants, WithinFiftyJoulesOfTheJanafTables) {
    const long double gasConstant = 8.314462618L;  // J/(mol K), CODATA 2018
    const struct {
        GasEquilibrium equilibrium;
        const char* name;
    } equilibria[] = {
        {GasEquilibrium::Water, "H2 + 1/2 O2 = H2O"},
        {GasEquilibrium::CarbonDioxide, "CO + 1/2 O2 = CO2"},
        {GasEquilibrium::CarbonMonoxideOnGraphite, "C + 1/2 O2 = CO"},
    };
    for (const auto& e : equilibria) {
        for (const TableRow& row : JanafRows) {
            // K = exp(-dG / (R T)), so the fit's dG is -R T ln K.
            const long double fitted = -gasConstant * row.kelvin * LnEquilibriumConstant(e.equilibrium, row.kelvin);
            const long double table = TableGibbsEnergy(e.equilibrium, row);
            EXPECT_LT(std::fabs(fitted - table), 50.0L)
                << e.name << " at " << static_cast<double>(row.kelvin) << " K: fit "
                << static_cast<double>(fitted) << " J/mol, table " << static_cast<double>(table) << " J/mol";
        }
    }
}

} // namespace
