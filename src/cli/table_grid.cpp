#include "cli/table_grid.h"

#include "calc/carbon_potential.h"
#include "calc/errors.h"

#include <algorithm>

namespace kilnwise::cli {

bool PotentialTable::EveryCellComputed() const {
    return std::all_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.has_value(); });
}

PotentialTable ComputePotentialTable(const TableConditions& conditions, std::vector<std::string> probeTexts,
                                     std::vector<std::string> temperatureTexts) {
    PotentialTable table{std::move(probeTexts), std::move(temperatureTexts), {}};
    table.cells.reserve(table.probeTexts.size() * table.temperatureTexts.size());
    for (const std::string& probe : table.probeTexts) {
        for (const std::string& temperature : table.temperatureTexts) {
            try {
                table.cells.emplace_back(ComputeCarbonPotential(conditions.alloyIndex, conditions.alloyPercent,
                                                                probe, temperature, conditions.coPressure));
            } catch (const EKilnwiseError&) {
                table.cells.emplace_back(std::nullopt);
            }
        }
    }
    return table;
}

std::string ConditionsCaption(const TableConditions& conditions) {
    std::string caption = "CO partial pressure " + conditions.coPressure + ", alloy ";
    const int index = conditions.alloyIndex;
    if (index >= 1 && index < static_cast<int>(AlloyNames.size())) {
        caption.append(AlloyNames[static_cast<std::size_t>(index)]).append(" ").append(conditions.alloyPercent).append(" %");
    } else {
        caption.append(AlloyNames[0]);
    }
    return caption;
}

} // namespace kilnwise::cli
