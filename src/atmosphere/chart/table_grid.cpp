#include "atmosphere/chart/table_grid.h"

#include "atmosphere/wording/failure_text.h"
#include "calc/carbon_potential.h"

#include <algorithm>

namespace kilnwise::atmosphere {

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
            const CalculationResult result = TryComputeCarbonPotential(inputs);
            if (result.Computed()) {
                table.cells.emplace_back(result.value);
                continue;
            }
            table.cells.emplace_back(std::nullopt);
            if (table.failedCells++ == 0) {
                table.firstFailure = "probe " + probe + ", temp " + temperature + ": " + DescribeFailure(result, inputs);
            }
        }
    }
    return table;
}

std::string ConditionsCaption(const Conditions& conditions) {
    std::string caption = "CO partial pressure " + conditions.coPressure + ", alloy ";
    const int index = conditions.alloyIndex;
    if (index >= 1 && index < static_cast<int>(AlloyNames.size())) {
        caption.append(AlloyNames[static_cast<std::size_t>(index)]).append(" ").append(conditions.alloyPercent).append(" %");
    } else {
        caption.append(AlloyNames[0]);
    }
    return caption;
}

} // namespace kilnwise::atmosphere
