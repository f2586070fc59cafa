#include "atmosphere/readings/reading_range.h"

#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/reading_range_text.h"
#include "calc/errors.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <utility>

namespace kilnwise::atmosphere {

namespace {

constexpr long double KelvinAtZeroCelsius = 273.15L;

std::optional<long double> NumberOf(std::string_view text, NumberFormat format) {
    if (HasExponentWithoutDigits(text)) return std::nullopt;
    try {
        return TextToNumber(text, format);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string BareFigureIn(long double modelValue, Unit unit, NumberFormat format) {
    long double value = 0;
    {
        ExtendedPrecisionScope calculationSettings;
        value = FromModelUnit(modelValue, unit);
    }
    return NumberToText(value, format);
}

// The judgement's words for a window (ReadingsToJudge::inGivenUnits).
ReadingJudgement JudgeInGivenUnits(const ReadingsToJudge& readings) {
    ReadingJudgement judgement;
    const NumberFormat format = readings.format;
    auto fail = [&](std::string_view input, std::string text) {
        if (!judgement.failure.empty()) return;
        judgement.failure = std::move(text);
        judgement.failedInput = input;
    };
    if (const auto& t = readings.temperature) {
        const Unit unit = t->unit.value_or(Unit::Celsius);
        const std::string reading = FigureInUnit(t->value, unit, format);
        if (!(t->value + KelvinAtZeroCelsius > 0)) {
            fail("temp", BelowAbsoluteZeroWindowText(reading, FigureInUnit(-KelvinAtZeroCelsius, unit, format)));
        } else if (!(t->value >= ModelLowestCelsius && t->value <= ModelHighestCelsius)) {
            judgement.warnings.push_back(TemperatureOutsideModelWindowText(
                reading, BareFigureIn(ModelLowestCelsius, unit, format), BareFigureIn(ModelHighestCelsius, unit, format),
                UnitSymbol(unit)));
        }
    }
    if (const auto& p = readings.probe) {
        const Unit unit = p->unit.value_or(Unit::Millivolt);
        if (!(p->value >= ProbeLowestMillivolts && p->value <= ProbeHighestMillivolts)) {
            judgement.warnings.push_back(ProbeOutsideRangeWindowText(
                FigureInUnit(p->value, unit, format), BareFigureIn(ProbeLowestMillivolts, unit, format),
                BareFigureIn(ProbeHighestMillivolts, unit, format), UnitSymbol(unit)));
        }
    }
    if (const auto& co = readings.co) {
        const Unit unit = co->unit.value_or(Unit::Fraction);
        const std::string reading = FigureInUnit(co->value, unit, format);
        const std::string whole = unit == Unit::Fraction ? std::string("1 atm") : FigureInUnit(1, unit, format);
        if (!(co->value > 0)) {
            fail("co", GasShareNotPositiveWindowText("co", reading));
        } else if (co->value > 1) {
            if (readings.coAboveOneFails) {
                fail("co", GasShareAboveOneWindowText("co", reading, whole));
            } else {
                judgement.warnings.push_back(CoAboveOneWarningWindowText(reading, whole));
            }
        }
    }
    return judgement;
}

} // namespace

ReadingJudgement JudgeReadings(const ReadingsToJudge& readings) {
    if (readings.inGivenUnits) return JudgeInGivenUnits(readings);
    ReadingJudgement judgement;
    const NumberFormat format = readings.format;
    auto fail = [&](std::string_view input, std::string text) {
        if (!judgement.failure.empty()) return;
        judgement.failure = std::move(text);
        judgement.failedInput = input;
    };
    if (const auto& t = readings.temperature) {
        // NaN is no temperature either; the comparison is written to catch it.
        if (!(t->value + KelvinAtZeroCelsius > 0)) {
            fail("temp", BelowAbsoluteZeroText(t->value, t->writtenAs, format));
        } else if (!(t->value >= ModelLowestCelsius && t->value <= ModelHighestCelsius)) {
            judgement.warnings.push_back(TemperatureOutsideModelText(t->value, t->writtenAs, format));
        }
    }
    if (const auto& p = readings.probe) {
        if (!(p->value >= ProbeLowestMillivolts && p->value <= ProbeHighestMillivolts)) {
            judgement.warnings.push_back(ProbeOutsideRangeText(p->value, p->writtenAs, format));
        }
    }
    if (const auto& co = readings.co) {
        if (!(co->value > 0)) {
            fail("co", GasShareNotPositiveText("co", co->value, co->writtenAs, format));
        } else if (co->value > 1) {
            if (readings.coAboveOneFails) {
                fail("co", GasShareAboveOneText("co", co->value, co->writtenAs, format));
            } else {
                judgement.warnings.push_back(CoAboveOneWarningText(co->value, co->writtenAs, format));
            }
        }
    }
    return judgement;
}

ReadingJudgement JudgeConditions(const Conditions& conditions, ConditionsToJudge which) {
    const Conditions written = conditions.AsWritten();
    const std::pair<std::string_view, const std::string*> texts[] = {{"percent", &written.alloyPercent},
                                                                      {"probe", &written.probeVoltage},
                                                                      {"temp", &written.temperature},
                                                                      {"co", &written.coPressure}};
    for (const auto& [name, text] : texts) {
        if (HasExponentWithoutDigits(*text)) return {std::string(name) + ": " + NotANumberText(*text), std::string(name), {}};
    }
    ReadingsToJudge readings;
    readings.format = conditions.numberFormat;
    const std::optional<Unit> coUnit = conditions.units[2];
    readings.coAboveOneFails = coUnit && IsShareUnit(*coUnit);
    readings.inGivenUnits = conditions.windowWords;
    // A value read in another unit is named in it too, as a log's row names
    // it: "-500 °F (-295.555555555556 degrees C)".
    auto read = [&](bool wanted, const std::string& text, const std::optional<long double>& number,
                    std::size_t input, std::optional<JudgedReading>& into) {
        if (!wanted) return;
        // The value the model is handed: the converted number where there is one.
        const auto value = number ? number : NumberOf(text, conditions.numberFormat);
        if (!value) return;
        const std::optional<Unit> unit = conditions.units[input];
        const bool converted = unit && *unit != ModelUnit(QuantityOf(*unit)) && *unit != Unit::Atm;
        into = JudgedReading{*value, converted ? TextInUnit(*value, *unit, conditions.numberFormat) : std::string(), unit};
    };
    read(which.probe, conditions.probeVoltage, conditions.numbers.probeVoltage, 0, readings.probe);
    read(which.temperature, conditions.temperature, conditions.numbers.temperature, 1, readings.temperature);
    read(which.co, conditions.coPressure, conditions.numbers.coPressure, 2, readings.co);
    // Above 1 without a unit is most likely a percentage: the bare CO check
    // says so in its own words.
    if (readings.co && readings.co->value > 1 && !conditions.coUnitGiven) readings.co.reset();
    return JudgeReadings(readings);
}

bool IsShareUnit(Unit unit) { return unit == Unit::Percent || unit == Unit::Ppm; }

} // namespace kilnwise::atmosphere
