#pragma once
// One furnace atmosphere read three ways: what the oxygen probe says about
// the whole gas (pO2, dew point, CO2, carbon activity, the soot limit), and
// how a measured dew point or CO2 reading compares with it, in mV and %C.
// Texts in, numbers and the defaults' notices out; the words for them are in
// wording/results/cross_check_text.h, so that every front shows the same.

#include "atmosphere/conditions.h"
#include "atmosphere/outcome.h"
#include "atmosphere/gas/agreement.h"
#include "atmosphere/gas/equivalent_probe.h"
#include "atmosphere/gas/probe_atmosphere.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

// The H2 of endothermic gas from natural gas, taken when none is given, and
// announced.
inline constexpr long double DefaultHydrogen = 0.40L;

struct CrossCheckRequest {
    // Probe, temperature, CO and alloy as texts in their number format.
    Conditions conditions;
    // False: the conditions' CO is the start-up value the user did not give,
    // and a notice says so.
    bool coGiven = true;
    std::optional<std::string> hydrogen;              // fraction of 1 atm; unset: DefaultHydrogen
    std::optional<std::string> dewPoint;              // a temperature text (ReadTemperatureText)
    // The hydrogen and the dew point as the gas model is handed them where
    // they were converted from another unit (the value nearest the exact
    // conversion; the texts above then name them); unset: the texts are read.
    std::optional<long double> hydrogenNumber, dewPointNumber;
    // The dew point as the user wrote it, when dewPoint is its conversion to
    // degrees C ("25.7F"): a failure names it so.
    std::optional<std::string> dewPointWritten;
    std::optional<std::string> carbonDioxidePercent;  // percent of the gas (ReadPercentAsFraction)
    // False: the soot limit is left out (a log's row that does not show it
    // spares its computation); the result's sootLimit is then unset.
    bool withSootLimit = true;
    // False: the oxygen pressures (the probe's and each equivalent's), the
    // probe's water (and its vapour pressure), dew point, CO2 or carbon
    // activity (and so the soot margin) are not shown, and are spared (left
    // 0) wherever sparing them cannot change the outcome
    // (gas::AtmosphereParts): a log's row.
    bool withOxygenPressures = true;
    bool withWater = true;
    bool withDewPoint = true;
    bool withCarbonDioxide = true;
    bool withActivity = true;
};

// A measured reading taken back to the probe.
struct ReadingComparison {
    long double measured = 0;                // as given: degrees C, or % CO2
    gas::EquivalentProbe equivalent;
    long double differenceMillivolts = 0;    // equivalent minus the probe
    long double differenceCarbon = 0;        // %C, equivalent minus the probe's
    gas::Agreement agreement = gas::Agreement::Agrees;
};

struct CrossCheckResult {
    long double probeMillivolts = 0;
    gas::FurnaceGas gas;                      // the CO and H2 computed with
    gas::ProbeAtmosphere atmosphere;
    gas::SootLimit sootLimit;                 // unless the request left it out
    gas::SootMargin sootMargin = gas::SootMargin::Clear;
    std::optional<ReadingComparison> dewPoint;
    std::optional<ReadingComparison> carbonDioxide;
    gas::Suspect suspect = gas::Suspect::Nothing;  // with both readings

    // Every reading given agrees with the probe within the agreement band
    // (true when none is given).
    bool AllAgree() const;
};

// A failure names its input. Its notices: the defaults taken ("h2: not
// given, 0.4 ..."), said with a failure too. Its warnings: each reading
// outside where the probe and the model hold (readings/reading_range.h),
// computed, but to be said.
using CrossCheckOutcome = Outcome<CrossCheckResult>;

// How far one measured reading and the probe disagreed over many
// readings (a log's rows): the differences' sum, the largest, and the
// count in each band of agreement.
struct ReadingTally {
    std::uint64_t rows = 0;
    long double sum = 0;      // of the differences, %C, signed
    long double largest = 0;  // the difference of the largest size, signed
    std::array<std::uint64_t, 3> bands{};  // by gas::Agreement

    void Add(long double difference);
    void Merge(const ReadingTally& other);
    long double Mean() const { return rows == 0 ? 0 : sum / static_cast<long double>(rows); }
};

// A fraction of 1 atm as the percent analysers show (0.00172 -> 0.172).
inline long double PercentOf(long double fraction) { return fraction * 100; }

// Reads the texts (probe, temp, co, h2, percent, then the readings) and
// computes. The first text that does not convert, or quantity the gas
// calculations refuse, is the failure; nothing is half computed.
CrossCheckOutcome CrossCheck(const CrossCheckRequest& request);

// A request's readings as numbers, each read already: a log's row, whose
// model read the probe, the temperature and the CO.
struct CrossCheckReadings {
    long double probeMillivolts = 0;
    gas::Temperature furnace;                 // as read: degrees C
    gas::FurnaceGas gas;                      // the CO and H2
    gas::AlloyChoice alloy;
    std::optional<gas::Temperature> dewPoint;
    // The CO2 as given (percent of the gas) and the fraction it stands for.
    std::optional<long double> carbonDioxidePercent, carbonDioxide;
    // The model's carbon potential for the probe, the temperature, the CO
    // and the alloy, where the caller has it already (a log's row whose model
    // computed): taken, not computed again.
    const long double* probePotential = nullptr;
};

// What the computation of a cross-check shows, and the words it names
// things in: a request's.
struct CrossCheckOptions {
    NumberFormat numberFormat;
    std::optional<Unit> temperatureUnit;           // the temperature's as written, for a notice
    const std::string* dewPointWritten = nullptr;  // as the request's
    bool withSootLimit = true;
    bool withOxygenPressures = true;
    bool withWater = true;
    bool withDewPoint = true;
    bool withCarbonDioxide = true;
    bool withActivity = true;
    // False: the notice of a temperature outside the equilibria's fit is
    // not made (a log's row past the block's first notice, the one kept).
    bool withNotices = true;
    // The notices as a window says them, in this number format (the user's
    // decimal symbol): the temperature and the fit's range in
    // temperatureUnit, without degrees C beside it; unset: the command's.
    std::optional<NumberFormat> windowWords;
};

// The computation of CrossCheck past its reading and judging of the texts,
// for readings that CrossCheck reads and judges without a failure: the same
// result, and the same failure and notices of the gas calculations after
// `notices`, the defaults' (CrossCheck's own: the CO and the H2 not given).
// Inside the caller's ExtendedPrecisionScope (a log's block).
CrossCheckOutcome CrossCheckOfReadingsInScope(const CrossCheckReadings& readings, const CrossCheckOptions& options,
                                              std::vector<std::string> notices = {});

} // namespace kilnwise::atmosphere
