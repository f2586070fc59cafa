#include "atmosphere/workflows/cross_check.h"

#include "atmosphere/readings/reading_range.h"
#include "atmosphere/wording/reading_range_text.h"
#include "atmosphere/gas/equilibrium_constants.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/readings/reading_texts.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/number_text.h"

#include <cmath>
#include <cstddef>

namespace kilnwise::atmosphere {

namespace {

constexpr std::uint16_t FailureFlags =
    kilnwise::detail::FlagInvalid | kilnwise::detail::FlagZeroDivide | kilnwise::detail::FlagOverflow;

ReadingComparison Compare(long double measured, const gas::EquivalentProbe& equivalent, const CrossCheckResult& probe) {
    ReadingComparison comparison;
    comparison.measured = measured;
    comparison.equivalent = equivalent;
    comparison.differenceMillivolts = equivalent.probeMillivolts - probe.probeMillivolts;
    comparison.differenceCarbon = equivalent.carbonPotential - probe.atmosphere.carbonPotential;
    comparison.agreement = gas::AgreementOf(comparison.differenceCarbon);
    return comparison;
}

} // namespace

bool CrossCheckResult::AllAgree() const {
    for (const auto* reading : {&dewPoint, &carbonDioxide}) {
        if (*reading && (*reading)->agreement != gas::Agreement::Agrees) return false;
    }
    return true;
}

namespace {

// "17000 °F" for a temperature read in °F, as the warnings name it; empty in °C.
std::string TemperatureAsRead(long double celsius, std::optional<Unit> unit, NumberFormat format) {
    if (!unit || *unit == Unit::Celsius) return {};
    return TextInUnit(celsius, *unit, format);
}

} // namespace

CrossCheckOutcome CrossCheck(const CrossCheckRequest& request) {
    const Conditions& conditions = request.conditions;
    const NumberFormat format = conditions.numberFormat;
    CrossCheckReadings readings;
    // The texts in their order: the first that does not convert is the failure.
    {
        const Outcome<long double> probe =
            ReadFlagNumber("probe", conditions.probeVoltage, conditions.numbers.probeVoltage, format);
        if (!probe) return probe.Fault();
        readings.probeMillivolts = *probe;
        const Outcome<long double> temperature =
            ReadFlagNumber("temp", conditions.temperature, conditions.numbers.temperature, format);
        if (!temperature) return temperature.Fault();
        readings.furnace = gas::Celsius(*temperature);
        const Outcome<long double> co = ReadFlagNumber("co", conditions.coPressure, conditions.numbers.coPressure, format);
        if (!co) return co.Fault();
        readings.gas.co = *co;
        if (request.hydrogen) {
            const Outcome<long double> h2 = ReadFlagNumber("h2", *request.hydrogen, request.hydrogenNumber, format);
            if (!h2) return h2.Fault();
            readings.gas.h2 = *h2;
        } else {
            readings.gas.h2 = DefaultHydrogen;
        }
        readings.alloy.index = conditions.alloyIndex;
        const Outcome<long double> percent =
            ReadFlagNumber("percent", conditions.alloyPercent, conditions.numbers.alloyPercent, format);
        if (!percent) return percent.Fault();
        readings.alloy.percent = *percent;
        if (request.dewPoint) {
            if (request.dewPointNumber) {
                readings.dewPoint = gas::Celsius(*request.dewPointNumber);
            } else {
                const Outcome<gas::Temperature> read = ReadTemperatureText("dew-point", *request.dewPoint, format);
                if (!read) return read.Fault();
                readings.dewPoint = *read;
            }
        }
        if (request.carbonDioxidePercent) {
            // Read once: the percent as given, and the fraction it stands for.
            const Outcome<long double> percentOfGas = ReadFlagNumber("co2", *request.carbonDioxidePercent, format);
            if (!percentOfGas) return percentOfGas.Fault();
            readings.carbonDioxidePercent = *percentOfGas;
            const Outcome<long double> fraction =
                PercentAsFraction("co2", *request.carbonDioxidePercent, *percentOfGas);
            if (!fraction) return fraction.Fault();
            readings.carbonDioxide = *fraction;
        }
    }
    ReadingJudgement judged = JudgeConditions(conditions);
    if (judged.Failed()) return OutOfRangeFailure(judged.failedInput, std::move(judged.failure));
    std::vector<std::string> notices;
    if (!request.coGiven) {
        notices.push_back("co: not given, " + conditions.coPressure +
                          " (the start-up value; give --co, the gas's CO as a fraction of 1 atm)");
    }
    if (!request.hydrogen) {
        notices.push_back("h2: not given, " + NumberToText(DefaultHydrogen, format) +
                          " (endothermic gas from natural gas; give --h2, a fraction of 1 atm)");
    }
    CrossCheckOutcome outcome = [&] {
        ExtendedPrecisionScope calculationSettings;
        CrossCheckOptions options;
        options.numberFormat = format;
        options.temperatureUnit = conditions.units[1];
        if (conditions.windowWords) options.windowWords = format;
        if (request.dewPointWritten) options.dewPointWritten = &*request.dewPointWritten;
        options.withSootLimit = request.withSootLimit;
        options.withOxygenPressures = request.withOxygenPressures;
        options.withWater = request.withWater;
        options.withDewPoint = request.withDewPoint;
        options.withCarbonDioxide = request.withCarbonDioxide;
        options.withActivity = request.withActivity;
        return CrossCheckOfReadingsInScope(readings, options, std::move(notices));
    }();
    if (outcome) outcome.warnings = std::move(judged.warnings);
    return outcome;
}

namespace {

// Into outcome, which holds a result: a log computes one for every row, and
// the result is large enough that each copy of it shows.
void ComputeCrossCheck(const CrossCheckReadings& readings, const CrossCheckOptions& options,
                       std::vector<std::string>& notices, CrossCheckOutcome& outcome) {
    const NumberFormat format = options.numberFormat;
    const gas::Temperature furnace = readings.furnace;
    const gas::AlloyChoice alloy = readings.alloy;
    CrossCheckResult& result = *outcome;
    result.probeMillivolts = readings.probeMillivolts;
    result.gas = readings.gas;
    // The gas calculations judge each step by the flags: none that fails
    // may be left raised by what the caller computed before.
    if ((kilnwise::detail::RaisedFlags() & FailureFlags) != 0) kilnwise::detail::ClearFlags();
    // A failure of the gas calculations, after the notices of the defaults
    // it was computed with.
    const auto failed = [&outcome](Failure failure) { outcome = std::move(failure); };

    gas::AtmosphereParts parts;
    parts.oxygenPressure = options.withOxygenPressures;
    parts.water = options.withWater;
    parts.dewPoint = options.withDewPoint;
    parts.carbonDioxide = options.withCarbonDioxide;
    parts.carbonActivity = options.withActivity;
    parts.carbonPotential = readings.probePotential;
    const auto atmosphere = gas::AtmosphereOfProbeInScope(result.probeMillivolts, furnace, result.gas, alloy,
                                                          gas::Condensate::Water, parts);
    if (!atmosphere.Computed()) return failed(GasFailureOf(atmosphere, gas::DescribeGasFailure(atmosphere, format)));
    result.atmosphere = atmosphere.value;
    // The equilibria are straight lines fitted over a stated range; outside
    // it they drift from the tables, and the user is told rather than shown
    // figures that look as good as any.
    const long double kelvin = gas::InKelvin(furnace);
    if (options.withNotices && (kelvin < gas::FitLowestKelvin || kelvin > gas::FitHighestKelvin) &&
        options.windowWords) {
        const Unit unit = options.temperatureUnit.value_or(Unit::Celsius);
        const NumberFormat words = *options.windowWords;
        // The fit's bounds bare, their unit said once after them.
        const auto bound = [&](long double kelvinBound) {
            return NumberToText(FromModelUnit(gas::InCelsius(gas::Kelvin(kelvinBound)), unit), words);
        };
        notices.push_back(GasFitOutsideWindowText(FigureInUnit(furnace.value, unit, words), bound(gas::FitLowestKelvin),
                                                  bound(gas::FitHighestKelvin), UnitSymbol(unit)));
    } else if (options.withNotices && (kelvin < gas::FitLowestKelvin || kelvin > gas::FitHighestKelvin)) {
        notices.push_back(
            "temp: " + EchoOfTemperature(furnace.value, TemperatureAsRead(furnace.value, options.temperatureUnit, format), format) +
            " lies outside " + NumberToText(gas::InCelsius(gas::Kelvin(gas::FitLowestKelvin)), format) + " to " +
            NumberToText(gas::InCelsius(gas::Kelvin(gas::FitHighestKelvin)), format) +
            " degrees C, where the gas equilibria were fitted to the JANAF tables; the atmosphere's figures are "
            "extrapolated");
    }

    result.sootMargin = gas::SootMarginOf(atmosphere.value.carbonActivity);
    if (options.withSootLimit) {
        const auto soot = gas::SootLimitOfInScope(furnace, result.gas.co, alloy);
        if (!soot.Computed()) return failed(GasFailureOf(soot, gas::DescribeGasFailure(soot, format)));
        result.sootLimit = soot.value;
    }

    if (readings.dewPoint) {
        const gas::Temperature dewPoint = *readings.dewPoint;
        const auto equivalent = gas::ProbeEquivalentOfDewPointInScope(dewPoint, gas::Condensate::Water, furnace,
                                                                      result.gas, alloy, options.withOxygenPressures);
        if (!equivalent.Computed()) {
            std::string failure = gas::DescribeGasFailure(equivalent, format);
            // "dew-point: 200F (93.3333333333333 degrees C) is above ...":
            // the reading as written, and the figure the limit is about.
            const std::string celsius = NumberToText(dewPoint.value, format);
            const std::string head = "dew-point: " + celsius + " ";
            if (options.dewPointWritten != nullptr && failure.starts_with(head)) {
                failure = "dew-point: " + *options.dewPointWritten + " (" + celsius + " degrees C) " +
                          failure.substr(head.size());
            }
            return failed(GasFailureOf(equivalent, std::move(failure)));
        }
        result.dewPoint = Compare(dewPoint.value, equivalent.value, result);
    }
    if (readings.carbonDioxide) {
        const auto equivalent = gas::ProbeEquivalentOfCarbonDioxideInScope(*readings.carbonDioxide, furnace,
                                                                           result.gas.co, alloy,
                                                                           options.withOxygenPressures);
        if (!equivalent.Computed()) return failed(GasFailureOf(equivalent, gas::DescribeGasFailure(equivalent, format)));
        result.carbonDioxide = Compare(*readings.carbonDioxidePercent, equivalent.value, result);
    }
    if (result.dewPoint && result.carbonDioxide) {
        result.suspect = gas::SuspectOf(result.dewPoint->differenceCarbon, result.carbonDioxide->differenceCarbon);
    }
}

} // namespace

CrossCheckOutcome CrossCheckOfReadingsInScope(const CrossCheckReadings& readings, const CrossCheckOptions& options,
                                              std::vector<std::string> notices) {
    CrossCheckOutcome outcome{CrossCheckResult{}};
    ComputeCrossCheck(readings, options, notices, outcome);
    outcome.notices = std::move(notices);
    return outcome;
}

void ReadingTally::Add(long double difference) {
    ++rows;
    sum += difference;
    if (std::fabs(difference) > std::fabs(largest)) largest = difference;
    ++bands[static_cast<std::size_t>(gas::AgreementOf(difference))];
}

void ReadingTally::Merge(const ReadingTally& other) {
    rows += other.rows;
    sum += other.sum;
    if (std::fabs(other.largest) > std::fabs(largest)) largest = other.largest;
    for (std::size_t i = 0; i < bands.size(); ++i) bands[i] += other.bands[i];
}

} // namespace kilnwise::atmosphere
