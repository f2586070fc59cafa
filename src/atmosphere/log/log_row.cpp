#include "atmosphere/log/log_row.h"

namespace kilnwise::atmosphere {

// In the order of GasColumns::FieldNames, which names them in the header.
std::vector<AddedResult> AddedResults(const GasColumns& gas) {
    std::vector<AddedResult> added;
    if (gas.choice.dewPoint) added.push_back(AddedResult::DewPoint);
    if (gas.choice.co2) added.push_back(AddedResult::CarbonDioxide);
    if (gas.choice.activity) added.push_back(AddedResult::CarbonActivity);
    if (gas.choice.sootLimit) {
        added.push_back(AddedResult::SootLimitProbe);
        added.push_back(AddedResult::SootLimitPotential);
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
