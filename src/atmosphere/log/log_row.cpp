#include "atmosphere/log/log_row.h"

#include "atmosphere/log/added_columns.h"

namespace kilnwise::atmosphere {

// In the order of GasColumns::FieldNames, which names them in the header:
// the table's columns asked for, then the cross-check's for each measured
// reading the log has.
std::vector<AddedResult> AddedResults(const GasColumns& gas) {
    std::vector<AddedResult> added;
    for (const AddedColumn& column : AddedColumns()) {
        if (!Asked(column, gas.choice)) continue;
        for (std::size_t i = 0; i < TitleCount(column); ++i) added.push_back(column.results[i]);
    }
    if (gas.choice.crossCheck && gas.dewPoint) {
        added.push_back(AddedResult::DewPointPotential);
        added.push_back(AddedResult::DewPointDifference);
    }
    if (gas.choice.crossCheck && gas.co2) {
        added.push_back(AddedResult::CarbonDioxidePotential);
        added.push_back(AddedResult::CarbonDioxideDifference);
    }
    return added;
}

} // namespace kilnwise::atmosphere
