#include "atmosphere/workflows/oxygen.h"

#include "atmosphere/readings/reading_range.h"
#include "atmosphere/wording/reading_range_text.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/carbon_potential.h"
#include "calc/oxygen_pressure.h"
#include "calc/number_text.h"

namespace kilnwise::atmosphere {

namespace {

// The core's name for the unit (calc/oxygen_pressure.h).
OxygenUnit CoreOxygenUnit(Unit unit) {
    if (unit == Unit::Ppm) return OxygenUnit::Ppm;
    if (unit == Unit::Percent) return OxygenUnit::Percent;
    return OxygenUnit::Atm;
}

} // namespace

bool IsOxygenUnit(Unit unit) {
    return unit == Unit::Fraction || unit == Unit::Atm || unit == Unit::Ppm || unit == Unit::Percent;
}

OxygenOutcome OxygenPressureText(std::string_view probeVoltage, std::string_view temperature, Unit unit,
                                 NumberFormat format, const ModelNumbers& numbers) {
    Conditions conditions;
    conditions.probeVoltage = probeVoltage;
    conditions.temperature = temperature;
    conditions.numbers = {.alloyPercent = {},
                          .probeVoltage = numbers.probeVoltage,
                          .temperature = numbers.temperature,
                          .coPressure = {}};
    conditions.numberFormat = format;
    return OxygenPressureOf(conditions, unit);
}

OxygenOutcome OxygenPressureOf(const Conditions& conditions, Unit unit) {
    const NumberFormat format = conditions.numberFormat;
    const CalculationInputs inputs{0, {}, conditions.probeVoltage, conditions.temperature, {}, format,
                                   {.alloyPercent = {},
                                    .probeVoltage = conditions.numbers.probeVoltage,
                                    .temperature = conditions.numbers.temperature,
                                    .coPressure = {}}};
    ReadingJudgement judged = JudgeConditions(conditions, {.co = false});
    if (judged.Failed()) return OutOfRangeFailure(judged.failedInput, std::move(judged.failure));
    const CalculationResult result = TryComputeOxygenPressure(inputs, CoreOxygenUnit(unit));
    if (!result.Computed()) return CalculationFailureOf(result, DescribeOxygenFailure(result, inputs));
    OxygenOutcome outcome = OxygenPressure{result.value, NumberToText(result.value, format)};
    outcome.warnings = std::move(judged.warnings);
    return outcome;
}

std::optional<long double> OxygenPressureInScope(long double probeMillivolts, long double celsius) {
    // The same steps as the text's calculation, whose scale for atm is an
    // exact 1.
    const CalculationResult result = OxygenPartialPressureInScope(probeMillivolts, celsius);
    if (!result.Computed()) return std::nullopt;
    return result.value;
}

} // namespace kilnwise::atmosphere
