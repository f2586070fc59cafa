// A log's row hands the cross-check the numbers its model read instead of
// texts to read again. From those numbers the cross-check must give what it
// gives from the texts: every figure to the bit, the notices in their order,
// the failure in the same words; and a row that shows only some figures,
// sparing the rest, the same figures and failures again.

#include "atmosphere/gas/agreement.h"
#include "atmosphere/readings/reading_texts.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/workflows/cross_check.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kilnwise;
using namespace kilnwise::atmosphere;

// Hexadecimal output writes the binary significand exactly, so two finite values that differ in
// their last bit give different texts. The sign of a zero shows as well, and a NaN can match a
// NaN, which == would not allow.
std::string Hex(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

// A reading as the texts a request names it by (its number is what counts).
std::string Text(long double value) {
    // Seventeen significant digits are fewer than the 21 an extended value needs to survive a
    // round trip: 0.20L is written as "0.2". RequestOf therefore sets the number beside the text
    // wherever it uses this.
    char text[64];
    std::snprintf(text, sizeof text, "%.17Lg", value);
    return text;
}

// The figures of a result as text, every value to its last bit: two
// results are the same when these are.
std::string Figures(const CrossCheckOutcome& outcome, bool spared) {
    std::string figures;
    for (const std::string& notice : outcome.notices) figures += "notice: " + notice + "\n";
    // A failed outcome holds no result to dereference, so its text ends here, after the notices
    // that came before the failure.
    if (!outcome) return figures + "failure: " + FailureText(outcome.Fault()) + "\n";
    const CrossCheckResult& r = *outcome;
    auto add = [&](const char* name, long double value) { figures += std::string(name) + " " + Hex(value) + "\n"; };
    add("probe", r.probeMillivolts);
    add("co", r.gas.co);
    add("h2", r.gas.h2);
    add("potential", r.atmosphere.carbonPotential);
    add("soot limit", r.sootLimit.probeMillivolts);
    add("soot limit potential", r.sootLimit.carbonPotential);
    // With spared set, the figures a row may switch off are left out of the text. The soot margin
    // goes with them because it is derived from the carbon activity.
    if (!spared) {
        add("oxygen", r.atmosphere.oxygenPressure);
        add("water", r.atmosphere.waterPressure);
        add("vapour", r.atmosphere.vapourPressure);
        add("co2", r.atmosphere.carbonDioxide);
        add("activity", r.atmosphere.carbonActivity);
        // The dew point can fail on its own while the rest of the result stands, so its value is
        // read only once it is known to be computed.
        add("dew point", r.atmosphere.dewPoint.Computed() ? r.atmosphere.dewPoint.value.value : -1);
        figures += "soot margin " + std::to_string(static_cast<int>(r.sootMargin)) + "\n";
    }
    for (const auto* reading : {&r.dewPoint, &r.carbonDioxide}) {
        // An absent reading still takes a line, so a result with just a dew point cannot read like
        // one with just a CO2 reading.
        if (!*reading) {
            figures += "no reading\n";
            continue;
        }
        const ReadingComparison& c = **reading;
        add("measured", c.measured);
        add("equivalent probe", c.equivalent.probeMillivolts);
        add("equivalent potential", c.equivalent.carbonPotential);
        if (!spared) add("equivalent oxygen", c.equivalent.oxygenPressure);
        add("difference mV", c.differenceMillivolts);
        add("difference %C", c.differenceCarbon);
        figures += "agreement " + std::to_string(static_cast<int>(c.agreement)) + "\n";
    }
    figures += "suspect " + std::to_string(static_cast<int>(r.suspect)) + "\n";
    return figures;
}

// The probe is in millivolts, the furnace and the dew point in °C, and CO and H2 are fractions.
// CO2 stays a percent text, because its conversion to a fraction is part of what is compared. The
// soot limit comes last with a default, so that a row can leave it out.
struct Case {
    const char* what;
    long double probe, celsius, co;
    std::optional<long double> h2;  // unset: the default
    std::optional<long double> dewPoint;
    std::optional<std::string> co2Percent;
    std::optional<Unit> temperatureUnit;  // as written, for the notice
    bool sootLimit = true;
};

// The order matters: the last test picks its row by index. 1E-4000L is an ordinary nonzero
// extended value but would be 0 as a double, so those rows depend on extended precision being kept
// all the way. The last row's -273.1 °C is 0.05 K.
const Case Cases[] = {
    {"usual", 1130, 925, 0.20L, 0.40L, -3.48L, "0.172", {}},
    {"the default H2", 1130, 925, 0.20L, {}, 5, "0.3", {}},
    {"no readings", 1100, 900, 0.20L, 0.40L, {}, {}, {}},
    {"outside the fit, in degC", 1100, 1100, 0.20L, 0.40L, -3.48L, "0.172", {}},
    {"outside the fit, read in degF", 1100, 700, 0.20L, 0.40L, {}, "0.172", Unit::Fahrenheit},
    {"without the soot limit", 1130, 925, 0.20L, 0.40L, -3.48L, "0.172", {}, false},
    {"the probe overflows the oxygen", -300000, 925, 0.20L, 0.40L, -3.48L, "0.172", {}},
    {"the probe overflows the activity", 600000, 925, 0.20L, 0.40L, {}, {}, {}},
    {"a dew point past the formula", 1130, 925, 0.20L, 0.40L, 61, {}, {}},
    {"an H2 too small for the dew point's probe", 1130, 925, 0.20L, 1E-4000L, -3.48L, {}, {}},
    {"a CO2 too small", 1130, 925, 0.20L, 0.40L, {}, "1E-4000", {}},
    {"an H2 of 0", 1130, 925, 0.20L, 0, -3.48L, {}, {}},
    {"a furnace at 0.05 K", 1130, -273.1L, 0.20L, 0.40L, -3.48L, "0.172", {}},
};

// Builds the form the check command takes, with texts and numbers side by side. The alloy is set
// here, and the first test expects a default's notice for H2 alone.
CrossCheckRequest RequestOf(const Case& c) {
    CrossCheckRequest request;
    Conditions& conditions = request.conditions;
    conditions.alloyIndex = 0;
    conditions.alloyPercent = "0";
    conditions.numbers.probeVoltage = c.probe;
    conditions.numbers.temperature = c.celsius;
    conditions.numbers.coPressure = c.co;
    conditions.probeVoltage = Text(c.probe);
    conditions.temperature = Text(c.celsius);
    conditions.coPressure = Text(c.co);
    // The unit changes no value: the temperature number is already in °C, so the Fahrenheit row
    // still means a furnace at 700 °C.
    conditions.units[1] = c.temperatureUnit;
    if (c.h2) {
        request.hydrogen = Text(*c.h2);
        request.hydrogenNumber = *c.h2;
    }
    if (c.dewPoint) {
        request.dewPoint = Text(*c.dewPoint);
        request.dewPointNumber = *c.dewPoint;
    }
    // No number goes with this text, so CrossCheck has to read the percent itself, where
    // ReadingsOf converts it beforehand.
    request.carbonDioxidePercent = c.co2Percent;
    request.withSootLimit = c.sootLimit;
    return request;
}

// The same case as plain numbers. The default H2 must be filled in here, since the gas composition
// has no unset state.
CrossCheckReadings ReadingsOf(const Case& c) {
    CrossCheckReadings readings;
    readings.probeMillivolts = c.probe;
    readings.furnace = gas::Celsius(c.celsius);
    readings.gas = {c.co, c.h2.value_or(DefaultHydrogen)};
    if (c.dewPoint) readings.dewPoint = gas::Celsius(*c.dewPoint);
    if (c.co2Percent) {
        // Both forms are kept: the percent is what the comparison reports as measured, the
        // fraction is what the gas library computes with. "0.172" gives 0.172 and 0.00172.
        readings.carbonDioxidePercent = TextToNumber(*c.co2Percent, NumberFormat{});
        readings.carbonDioxide = *PercentAsFraction("co2", *c.co2Percent, *readings.carbonDioxidePercent);
    }
    return readings;
}

// The result computed the way the check command always computed it, one
// call of the gas library (each in its own scope) per quantity: none where
// one of them fails.
std::optional<CrossCheckResult> Reference(const Case& c) {
    const CrossCheckReadings readings = ReadingsOf(c);
    const gas::Temperature furnace = readings.furnace;
    CrossCheckResult r;
    r.probeMillivolts = readings.probeMillivolts;
    r.gas = readings.gas;
    const auto atmosphere = gas::AtmosphereOfProbe(r.probeMillivolts, furnace, r.gas, {});
    // The quantities are worked in the order atmosphere, soot limit, dew point, CO2, and the first
    // failure ends the work. Nothing says which one failed, so the wording of a failure is
    // compared between the two cross-checks instead.
    if (!atmosphere.Computed()) return std::nullopt;
    r.atmosphere = atmosphere.value;
    r.sootMargin = gas::SootMarginOf(r.atmosphere.carbonActivity);
    if (c.sootLimit) {
        const auto soot = gas::SootLimitOf(furnace, r.gas.co, {});
        if (!soot.Computed()) return std::nullopt;
        r.sootLimit = soot.value;
    }
    // Reads r by reference, so the probe's millivolts and carbon potential must be in place before
    // the first call. Differences are the reading's equivalent minus the probe: an equivalent of
    // 1135 mV against a probe at 1130 mV gives +5.
    auto compare = [&](long double measured, const gas::EquivalentProbe& equivalent) {
        ReadingComparison comparison;
        comparison.measured = measured;
        comparison.equivalent = equivalent;
        comparison.differenceMillivolts = equivalent.probeMillivolts - r.probeMillivolts;
        comparison.differenceCarbon = equivalent.carbonPotential - r.atmosphere.carbonPotential;
        comparison.agreement = gas::AgreementOf(comparison.differenceCarbon);
        return comparison;
    };
    if (readings.dewPoint) {
        const auto equivalent =
            gas::ProbeEquivalentOfDewPoint(*readings.dewPoint, gas::Condensate::Water, furnace, r.gas, {});
        if (!equivalent.Computed()) return std::nullopt;
        r.dewPoint = compare(readings.dewPoint->value, equivalent.value);
    }
    if (readings.carbonDioxide) {
        const auto equivalent = gas::ProbeEquivalentOfCarbonDioxide(*readings.carbonDioxide, furnace, r.gas.co, {});
        if (!equivalent.Computed()) return std::nullopt;
        r.carbonDioxide = compare(*readings.carbonDioxidePercent, equivalent.value);
    }
    // Suspicion needs two readings to weigh against each other; with one or none, the field keeps
    // its initial value.
    if (r.dewPoint && r.carbonDioxide) r.suspect = gas::SuspectOf(r.dewPoint->differenceCarbon, r.carbonDioxide->differenceCarbon);
    return r;
}

TEST(CrossCheckOfReadings, GivesWhatTheTextsGiveFigureForFigureAndFailureForFailure) {
    int failures = 0, notices = 0;
    for (const Case& c : Cases) {
        const CrossCheckRequest request = RequestOf(c);
        const CrossCheckOutcome fromTexts = CrossCheck(request);
        failures += !fromTexts;
        notices += static_cast<int>(fromTexts.notices.size());
        // The figures are the gas library's, each in its own scope.
        const std::optional<CrossCheckResult> reference = Reference(c);
        // An assertion rather than an expectation: a mismatch ends the whole test, before the
        // outcome's value is relied on.
        ASSERT_EQ(reference.has_value(), fromTexts.Succeeded()) << c.what;
        if (reference) {
            CrossCheckOutcome expected = *reference;
            // The reference makes no notices, so they are borrowed and this comparison judges the
            // figures alone. The notices themselves are judged against fromNumbers further down.
            expected.notices = fromTexts.notices;
            EXPECT_EQ(Figures(fromTexts, false), Figures(expected, false)) << c.what;
        }
        // CrossCheck's own notices (the defaults') come first, and are the
        // caller's to give.
        std::vector<std::string> defaults;
        if (!c.h2) defaults.push_back(fromTexts.notices.at(0));
        CrossCheckOptions options;
        options.temperatureUnit = c.temperatureUnit;
        options.withSootLimit = c.sootLimit;
        // The callee expects its caller to hold the precision scope. The lambda holds it for that
        // call and closes it before the outcome is turned into text.
        const CrossCheckOutcome fromNumbers = [&] {
            ExtendedPrecisionScope scope;
            return CrossCheckOfReadingsInScope(ReadingsOf(c), options, defaults);
        }();
        EXPECT_EQ(Figures(fromNumbers, false), Figures(fromTexts, false)) << c.what;

        // A log's row that shows the carbon potentials alone, with the
        // probe's own computed by its model.
        options.withOxygenPressures = options.withWater = options.withDewPoint = false;
        options.withCarbonDioxide = options.withActivity = false;
        CrossCheckReadings readings = ReadingsOf(c);
        const long double potential = fromTexts ? fromTexts->atmosphere.carbonPotential : 0;
        // The readings hold a pointer, so potential must outlive the call below. After a failure
        // the pointer stays unset, and the cross-check has to arrive at the same failure by
        // itself.
        if (fromTexts) readings.probePotential = &potential;
        const CrossCheckOutcome spared = [&] {
            ExtendedPrecisionScope scope;
            return CrossCheckOfReadingsInScope(readings, options, defaults);
        }();
        EXPECT_EQ(Figures(spared, true), Figures(fromTexts, true)) << c.what << ", spared";
    }
    // Guards the table: if edits left it with too few failing rows or notices, the comparisons
    // above would still pass while proving little.
    EXPECT_GT(failures, 3);
    EXPECT_GT(notices, 2);
}

// Past the first row the notices are not made again: the figures are.
TEST(CrossCheckOfReadings, WithoutNoticesOnlyTheNoticesAreLeftOut) {
    // The row with a furnace at 1100 °C, outside the fit. Its H2 is given and no default notices
    // are passed in, so the single notice expected below is the one about the fit.
    const Case& outside = Cases[3];
    CrossCheckOptions options;
    const CrossCheckOutcome with = [&] {
        ExtendedPrecisionScope scope;
        return CrossCheckOfReadingsInScope(ReadingsOf(outside), options);
    }();
    options.withNotices = false;
    const CrossCheckOutcome without = [&] {
        ExtendedPrecisionScope scope;
        return CrossCheckOfReadingsInScope(ReadingsOf(outside), options);
    }();
    ASSERT_EQ(with.notices.size(), 1u);
    EXPECT_NE(with.notices.front().find("outside"), std::string::npos);
    EXPECT_TRUE(without.notices.empty());
    // Figures writes the notices too, so they are cleared from a copy to leave the numbers as the
    // one possible difference.
    CrossCheckOutcome stripped = with;
    stripped.notices.clear();
    EXPECT_EQ(Figures(without, false), Figures(stripped, false));
}

} // namespace
