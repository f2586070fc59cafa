#include "atmosphere/chart/table_grid.h"

#include "atmosphere/readings/reading_range.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/wording/quoted.h"
#include "calc/carbon_potential.h"
#include "calc/errors.h"
#include "calc/number_text.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

// The soot limits and the cells at or above them. The texts were read by
// the cells' own computations; one that does not convert leaves the table
// without limits rather than with a guess.
void MarkSooting(PotentialTable& table, const Conditions& conditions) {
    const NumberFormat format = conditions.numberFormat;
    try {
        const long double co = TextToNumber(conditions.coPressure, format);
        const gas::AlloyChoice alloy{conditions.alloyIndex, TextToNumber(conditions.alloyPercent, format)};
        for (const std::string& temperature : table.temperatureTexts) {
            const auto limit = gas::SootLimitOf(gas::Celsius(TextToNumber(temperature, format)), co, alloy);
            table.sootLimits.push_back(limit.Computed() ? std::optional(limit.value) : std::nullopt);
        }
        std::vector<long double> voltages;
        // The numbers are compared with probeMillivolts below without conversion, so the probe
        // texts must be in millivolts here.
        for (const std::string& probe : table.probeTexts) voltages.push_back(TextToNumber(probe, format));
        table.sooting.reserve(table.cells.size());
        for (std::size_t row = 0; row < voltages.size(); ++row) {
            for (std::size_t column = 0; column < table.sootLimits.size(); ++column) {
                const auto& limit = table.sootLimits[column];
                // A cell without a value or a column without a limit is never marked, and the
                // order of the tests keeps an empty limit from being read. A voltage equal to the
                // limit counts as sooting.
                table.sooting.push_back(table.Cell(row, column) && limit && voltages[row] >= limit->probeMillivolts);
            }
        }
    } catch (const EConvertError&) {
        // The error may come after some entries were added, so both lists are emptied; a reader
        // finds them complete or not at all.
        table.sootLimits.clear();
        table.sooting.clear();
    }
}

} // namespace

PotentialTable ComputePotentialTable(const Conditions& conditions, std::vector<std::string> probeTexts,
                                     std::vector<std::string> temperatureTexts) {
    PotentialTable table;
    table.numberFormat = conditions.numberFormat;
    table.probeTexts = std::move(probeTexts);
    table.temperatureTexts = std::move(temperatureTexts);
    table.cells.reserve(table.probeTexts.size() * table.temperatureTexts.size());
    for (const std::string& probe : table.probeTexts) {
        for (const std::string& temperature : table.temperatureTexts) {
            const CalculationInputs inputs{conditions.alloyIndex, conditions.alloyPercent, probe, temperature,
                                           conditions.coPressure, conditions.numberFormat};
            CalculationResult result = TryComputeCarbonPotential(inputs);
            // A temperature at or below absolute zero fails its cells as a
            // log's row fails, whatever the arithmetic made of it.
            const ReadingJudgement judged = JudgeConditions(Conditions{.temperature = temperature, .numberFormat = conditions.numberFormat},
                                                            {.probe = false, .co = false});
            if (judged.Failed()) result.failure = CalculationFailure::InvalidOperation;
            if (result.Computed()) {
                table.cells.emplace_back(result.value);
                continue;
            }
            table.cells.emplace_back(std::nullopt);
            if (table.failedCells++ == 0) {
                table.firstFailedCell = table.cells.size() - 1;
                table.firstFailureReason = judged.Failed() ? judged.failure : DescribeFailure(result, inputs);
                table.firstFailure = "probe " + probe + ", temp " + temperature + ": " + table.firstFailureReason;
            }
        }
    }
    MarkSooting(table, conditions);
    return table;
}

std::string ConditionsCaption(const Conditions& conditions) {
    // A CO read in another unit is the model's fraction now, written as a
    // person writes it ("0.2" for 20 %, not the conversion's "20E-2"); one
    // given as a fraction is shown as given.
    std::string co = EscapedControls(conditions.coPressure);
    if (!conditions.writtenAs[2].empty()) {
        try {
            co = NumberToText(TextToNumber(conditions.coPressure, conditions.numberFormat), conditions.numberFormat);
        } catch (const EConvertError&) {
        }
    }
    std::string caption = "CO partial pressure " + co + ", alloy ";
    const int index = conditions.alloyIndex;
    if (index >= 1 && index < static_cast<int>(AlloyNames.size())) {
        caption.append(AlloyNames[static_cast<std::size_t>(index)]).append(" ").append(EscapedControls(conditions.alloyPercent)).append(" %");
    } else {
        caption.append(AlloyNames[0]);
    }
    return caption;
}

} // namespace kilnwise::atmosphere
