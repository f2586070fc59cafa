// A caller that shows part of the atmosphere (a log's row) computes only
// that part, inside its own precision scope. Sparing the rest must never
// change the outcome: the same failure charged to the same input with the
// same value, the same bits of every part it shows. The readings reach far
// outside where the spared parts cannot fail (a probe of -300 V overflows
// the oxygen pressure, +600 V the carbon activity, a few kelvin every
// exponential), and every combination of parts is asked for.

#include "atmosphere/gas/equivalent_probe.h"
#include "atmosphere/gas/probe_atmosphere.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace kilnwise::gas;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Hex(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

struct Reading {
    long double millivolts;
    long double celsius;
    FurnaceGas gas;
};

std::vector<Reading> Readings() {
    std::vector<Reading> readings;
    const long double infinity = std::numeric_limits<long double>::infinity();
    const long double probes[] = {1130, 0,       -0.0L,   1400, 9999, 10000,   10001,
                                  -10000, -10001, -300000, 600000, 2E6L, 1E4000L, infinity};
    const long double temperatures[] = {925, 700, 1100, 226.85L, 226.84L, -260, -273.1L, -273.15L, 1E4000L, infinity};
    const FurnaceGas gases[] = {{0.20L, 0.40L}, {1, 1}, {1E-4000L, 0.40L}, {0.20L, 1E-4000L}};
    for (const long double millivolts : probes) {
        for (const long double celsius : temperatures) {
            for (const FurnaceGas gas : gases) readings.push_back({millivolts, celsius, gas});
        }
    }
    return readings;
}

// What the whole calculation and a spared one say about one reading, as a
// difference in words; empty when they agree.
std::string Difference(const GasResult<ProbeAtmosphere>& whole, const GasResult<ProbeAtmosphere>& spared,
                       const AtmosphereParts& parts) {
    if (whole.failure != spared.failure) return "failure differs";
    if (whole.input != spared.input) return "charged input differs";
    if (!whole.Computed()) return SameBits(whole.given, spared.given) ? "" : "given differs";
    struct Part {
        bool shown;
        const char* name;
        long double whole, spared;
    };
    const Part shown[] = {
        {parts.oxygenPressure, "oxygen", whole.value.oxygenPressure, spared.value.oxygenPressure},
        {parts.water, "water", whole.value.waterPressure, spared.value.waterPressure},
        {parts.water, "vapour", whole.value.vapourPressure, spared.value.vapourPressure},
        {parts.carbonDioxide, "CO2", whole.value.carbonDioxide, spared.value.carbonDioxide},
        {parts.carbonActivity, "activity", whole.value.carbonActivity, spared.value.carbonActivity},
        {true, "carbon potential", whole.value.carbonPotential, spared.value.carbonPotential},
    };
    for (const Part& part : shown) {
        if (part.shown && !SameBits(part.whole, part.spared)) {
            return std::string(part.name) + " " + Hex(part.whole) + " against " + Hex(part.spared);
        }
    }
    if (parts.dewPoint) {
        const GasResult<Temperature>& a = whole.value.dewPoint;
        const GasResult<Temperature>& b = spared.value.dewPoint;
        if (a.failure != b.failure || a.input != b.input || !SameBits(a.value.value, b.value.value)) {
            return "dew point differs";
        }
    }
    return {};
}

TEST(SparedAtmosphere, EveryPartShownIsTheWholeCalculationsAndSoIsEveryFailure) {
    int compared = 0;
    for (const Reading& r : Readings()) {
        const auto whole = AtmosphereOfProbe(r.millivolts, Celsius(r.celsius), r.gas, {});
        for (unsigned mask = 0; mask < 32; ++mask) {
            AtmosphereParts parts;
            parts.oxygenPressure = (mask & 1) != 0;
            parts.water = (mask & 2) != 0;
            parts.dewPoint = (mask & 4) != 0;
            parts.carbonDioxide = (mask & 8) != 0;
            parts.carbonActivity = (mask & 16) != 0;
            // The model's value where the caller has it, as a log's row does.
            const bool known = whole.Computed() && mask % 3 == 0;
            if (known) parts.carbonPotential = &whole.value.carbonPotential;
            const auto spared = [&] {
                kilnwise::ExtendedPrecisionScope scope;
                return AtmosphereOfProbeInScope(r.millivolts, Celsius(r.celsius), r.gas, {}, Condensate::Water, parts);
            }();
            const std::string difference = Difference(whole, spared, parts);
            EXPECT_EQ(difference, "") << "probe " << Hex(r.millivolts) << " mV, " << Hex(r.celsius) << " degrees C, co "
                                      << Hex(r.gas.co) << ", h2 " << Hex(r.gas.h2) << ", parts " << mask
                                      << (known ? " with the potential known" : "");
            ++compared;
        }
    }
    // The failures the table is there for do occur in it.
    int failures[4] = {};
    for (const Reading& r : Readings()) {
        const auto whole = AtmosphereOfProbe(r.millivolts, Celsius(r.celsius), r.gas, {});
        if (whole.failure == GasFailure::Overflow) ++failures[0];
        if (whole.failure == GasFailure::NotFinite) ++failures[1];
        if (whole.Computed() && !whole.value.dewPoint.Computed()) ++failures[2];
        if (whole.Computed()) ++failures[3];
    }
    for (const int count : failures) EXPECT_GT(count, 0);
    EXPECT_GT(compared, 0);
}

TEST(SparedAtmosphere, AnEquivalentProbeWithoutItsOxygenPressureIsTheSameProbe) {
    const long double dewPoints[] = {-45, -3.48L, 20, 60};
    const long double co2s[] = {1E-4000L, 1E-9L, 0.00172L, 0.5L, 1};
    const long double temperatures[] = {925, 226.84L, 226.85L, -273.1L, 1E4000L};
    const FurnaceGas gases[] = {{0.20L, 0.40L}, {1E-4000L, 0.40L}, {0.20L, 1E-4000L}, {1, 1}};
    auto same = [](const GasResult<EquivalentProbe>& whole, const GasResult<EquivalentProbe>& spared) {
        if (whole.failure != spared.failure || whole.input != spared.input) return false;
        if (!whole.Computed()) return SameBits(whole.given, spared.given);
        return SameBits(whole.value.probeMillivolts, spared.value.probeMillivolts) &&
               SameBits(whole.value.carbonPotential, spared.value.carbonPotential);
    };
    int overflows = 0;
    for (const long double celsius : temperatures) {
        for (const FurnaceGas gas : gases) {
            for (const long double dewPoint : dewPoints) {
                const auto whole = ProbeEquivalentOfDewPoint(Celsius(dewPoint), Condensate::Water, Celsius(celsius), gas, {});
                overflows += whole.failure == GasFailure::Overflow;
                for (const bool withOxygen : {true, false}) {
                    kilnwise::ExtendedPrecisionScope scope;
                    const auto spared = ProbeEquivalentOfDewPointInScope(Celsius(dewPoint), Condensate::Water,
                                                                         Celsius(celsius), gas, {}, withOxygen);
                    EXPECT_TRUE(same(whole, spared)) << "dew point " << Hex(dewPoint) << " at " << Hex(celsius)
                                                     << ", h2 " << Hex(gas.h2) << (withOxygen ? "" : ", spared");
                    if (withOxygen && whole.Computed()) {
                        EXPECT_TRUE(SameBits(whole.value.oxygenPressure, spared.value.oxygenPressure));
                    }
                }
            }
            for (const long double co2 : co2s) {
                const auto whole = ProbeEquivalentOfCarbonDioxide(co2, Celsius(celsius), gas.co, {});
                overflows += whole.failure == GasFailure::Overflow;
                for (const bool withOxygen : {true, false}) {
                    kilnwise::ExtendedPrecisionScope scope;
                    const auto spared =
                        ProbeEquivalentOfCarbonDioxideInScope(co2, Celsius(celsius), gas.co, {}, withOxygen);
                    EXPECT_TRUE(same(whole, spared)) << "CO2 " << Hex(co2) << " at " << Hex(celsius) << ", co "
                                                     << Hex(gas.co) << (withOxygen ? "" : ", spared");
                    if (withOxygen && whole.Computed()) {
                        EXPECT_TRUE(SameBits(whole.value.oxygenPressure, spared.value.oxygenPressure));
                    }
                }
            }
        }
    }
    EXPECT_GT(overflows, 0);
}

// Inside one scope the calculations run one after another, as a log's row
// runs them: a failure of one leaves no failure flag for the next to be
// judged by.
TEST(SparedAtmosphere, AFailureInsideTheScopeLeavesNothingForTheNextCalculation) {
    const auto alone = AtmosphereOfProbe(1130, Celsius(925), {0.20L, 0.40L}, {});
    ASSERT_TRUE(alone.Computed());
    kilnwise::ExtendedPrecisionScope scope;
    const auto failed = AtmosphereOfProbeInScope(-300000, Celsius(925), {0.20L, 0.40L}, {}, Condensate::Water, {});
    ASSERT_EQ(failed.failure, GasFailure::Overflow);
    EXPECT_EQ(kilnwise::detail::RaisedFlags() &
                  (kilnwise::detail::FlagOverflow | kilnwise::detail::FlagInvalid | kilnwise::detail::FlagZeroDivide),
              0);
    const auto next = AtmosphereOfProbeInScope(1130, Celsius(925), {0.20L, 0.40L}, {}, Condensate::Water, {});
    ASSERT_TRUE(next.Computed());
    EXPECT_TRUE(SameBits(next.value.carbonPotential, alone.value.carbonPotential));
    EXPECT_TRUE(SameBits(next.value.oxygenPressure, alone.value.oxygenPressure));
}

} // namespace
