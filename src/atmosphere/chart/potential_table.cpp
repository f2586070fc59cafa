#include "atmosphere/chart/potential_table.h"

#include "atmosphere/readings/reading_range.h"
#include "atmosphere/chart/svg_chart.h"
#include "atmosphere/chart/table_range.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/quoted.h"
#include "calc/errors.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <cmath>
#include <optional>
#include <tuple>
#include <variant>

namespace kilnwise::atmosphere {

namespace {

struct Axis {
    NumericRange range{};
    long double count;
};

Outcome<Axis> ReadAxis(std::string_view flag, std::string_view text, NumberFormat format) {
    const std::string name(flag.substr(2));  // "--probe" -> "probe"
    const Outcome<RangeTexts> split = SplitRangeText(flag, text);
    if (!split) return split.Fault();
    const RangeTexts& texts = *split;
    NumericRange range{};
    for (auto [part, partText, into] : {std::tuple{" FROM", &texts.from, &range.from},
                                        std::tuple{" TO", &texts.to, &range.to},
                                        std::tuple{" STEP", &texts.step, &range.step}}) {
        const Outcome<long double> value = ReadFlagNumber(name + part, *partText, format);
        if (!value) return value.Fault();
        *into = *value;
    }
    const Outcome<long double> count = CountRangeValues(range, format);
    if (!count) {
        return RequestFailureOf(FailureKind::Malformed, name,
                                "option " + Quoted(flag) + ": " + FailureText(count.Fault()));
    }
    return Axis{range, *count};
}

// An axis's texts in the model's unit, for the cells.
Outcome<std::vector<std::string>> ModelTexts(std::string_view name, const std::vector<std::string>& texts, Unit unit,
                                             NumberFormat format) {
    std::vector<std::string> converted(texts.size());
    ExtendedPrecisionScope calculationSettings;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            ModelTextOf(name, texts[i], unit, format, converted[i]);
        } catch (const EConvertError&) {
            return NotANumberFailure(name, texts[i]);
        }
    }
    return converted;
}

std::optional<Failure> SizeFailure(const Axis& probes, const Axis& temperatures, bool forChart, NumberFormat format) {
    const long double cells = probes.count * temperatures.count;
    if (!std::isfinite(cells)) {
        return RequestFailureOf(FailureKind::TooLarge, {},
                                "the table would have more cells than can be counted, more than the " +
                                    NumberToText(MaxTableCells, format) + " allowed (take a larger step)");
    }
    if (cells > MaxTableCells) {
        return RequestFailureOf(FailureKind::TooLarge, {},
                                "the table would have " + NumberToText(probes.count, format) + " x " +
                                    NumberToText(temperatures.count, format) + " = " + NumberToText(cells, format) +
                                    " cells, more than the " + NumberToText(MaxTableCells, format) +
                                    " allowed (narrow a range or take a larger step)");
    }
    if (forChart && temperatures.count > MaxChartCurves) {
        return RequestFailureOf(FailureKind::TooLarge, "temp",
                                "a chart draws at most " +
                                    NumberToText(static_cast<long double>(MaxChartCurves), format) +
                                    " temperatures, one curve each; " + NumberToText(temperatures.count, format) +
                                    " asked (use --csv or the text table for more)");
    }
    return std::nullopt;
}

} // namespace

PotentialTableOutcome BuildPotentialTable(const Conditions& conditions, std::string_view probeRange,
                                          std::string_view temperatureRange, Unit probeUnit, Unit temperatureUnit,
                                          bool forChart) {
    const NumberFormat format = conditions.numberFormat;
    // The model's reading order: percentage, voltages, temperatures, CO.
    if (const Outcome<long double> percent = ReadFlagNumber("percent", conditions.alloyPercent, format); !percent) {
        return percent.Fault();
    }
    const Outcome<Axis> probes = ReadAxis("--probe", probeRange, format);
    if (!probes) return probes.Fault();
    const Outcome<Axis> temperatures = ReadAxis("--temp", temperatureRange, format);
    if (!temperatures) return temperatures.Fault();
    const Outcome<long double> coPressure =
        ReadFlagNumber("co", conditions.coPressure, conditions.numbers.coPressure, format);
    if (!coPressure) return coPressure.Fault();
    if (auto failure = CoWithoutUnitFailure(conditions, *coPressure)) return OutOfRangeFailure("co", std::move(*failure));
    if (auto failure = SizeFailure(*probes, *temperatures, forChart, format)) return std::move(*failure);

    // The axes in the units asked for; each cell the model's value for
    // its row and column converted.
    std::vector<std::string> probeTexts =
        RangeValueTexts(probes->range, static_cast<std::size_t>(probes->count), format);
    std::vector<std::string> temperatureTexts =
        RangeValueTexts(temperatures->range, static_cast<std::size_t>(temperatures->count), format);
    ReadingJudgement judged = JudgeConditions(conditions, {.probe = false, .temperature = false});
    if (judged.Failed()) return OutOfRangeFailure(judged.failedInput, std::move(judged.failure));
    Outcome<std::vector<std::string>> probeModel = ModelTexts("probe", probeTexts, probeUnit, format);
    if (!probeModel) return probeModel.Fault();
    Outcome<std::vector<std::string>> temperatureModel = ModelTexts("temp", temperatureTexts, temperatureUnit, format);
    if (!temperatureModel) return temperatureModel.Fault();
    // A temperature at or below absolute zero fails the table; the first
    // value of each range outside the model's is said.
    std::vector<std::string> warnings;
    std::optional<Failure> unread;
    auto judgeAxis = [&](const std::vector<std::string>& model, const std::vector<std::string>& written, Unit unit,
                         bool probe) {
        for (std::size_t i = 0; i < model.size(); ++i) {
            ReadingsToJudge reading;
            reading.format = format;
            reading.inGivenUnits = conditions.windowWords;
            const Outcome<long double> number = ReadFlagNumber(probe ? "probe" : "temp", model[i], format);
            if (!number) {
                unread = number.Fault();
                return;
            }
            const JudgedReading value{*number, unit == ModelUnit(QuantityOf(unit))
                                                   ? std::string()
                                                   : written[i] + " " + std::string(UnitSymbol(unit)),
                                    unit};
            (probe ? reading.probe : reading.temperature) = value;
            ReadingJudgement one = JudgeReadings(reading);
            // A temperature at or below absolute zero fails its cells.
            if (!one.Failed() && !one.warnings.empty()) {
                warnings.push_back(std::move(one.warnings.front()));
                break;
            }
        }
    };
    judgeAxis(*temperatureModel, temperatureTexts, temperatureUnit, false);
    if (unread) return std::move(*unread);
    judgeAxis(*probeModel, probeTexts, probeUnit, true);
    if (unread) return std::move(*unread);
    PotentialTable table = ComputePotentialTable(conditions, *probeModel, *temperatureModel);
    table.probeTexts = std::move(probeTexts);
    table.temperatureTexts = std::move(temperatureTexts);
    if (table.failedCells > 0 && !table.temperatureTexts.empty()) {
        // Named by the axes as written, not by their texts for the model.
        const std::size_t columns = table.temperatureTexts.size();
        table.firstFailure = "probe " + table.probeTexts[table.firstFailedCell / columns] + ", temp " +
                             table.temperatureTexts[table.firstFailedCell % columns] + ": " + table.firstFailureReason;
    }
    table.probeUnit = UnitSymbol(probeUnit);
    table.temperatureUnit = UnitSymbol(temperatureUnit);
    table.probeAxisPerMillivolt = FromModelUnit(1, probeUnit);
    PotentialTableOutcome outcome = std::move(table);
    outcome.warnings = std::move(warnings);
    return outcome;
}

} // namespace kilnwise::atmosphere
