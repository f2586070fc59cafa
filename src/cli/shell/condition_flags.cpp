#include "cli/shell/condition_flags.h"

namespace kilnwise::cli {

using atmosphere::AlloyIndexFromText;
using atmosphere::UnknownAlloyText;

bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error) {
    if (given.flag == "--percent") {
        conditions.alloyPercent = given.value;
    } else if (given.flag == "--probe") {
        conditions.probeVoltage = given.value;
    } else if (given.flag == "--temp") {
        conditions.temperature = given.value;
    } else if (given.flag == "--co") {
        conditions.coPressure = given.value;
    } else if (given.flag == "--alloy") {
        conditions.alloyIndex = AlloyIndexFromText(given.value);
        if (conditions.alloyIndex < 0 && !error) error = UsageError{UnknownAlloyText(given.value)};
    } else {
        return false;
    }
    return true;
}

} // namespace kilnwise::cli
