#include "cli/shell/condition_flags.h"

namespace kilnwise::cli {

using atmosphere::AlloyIndexFromText;
using atmosphere::UnknownAlloyText;

bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error,
                        const UnitChoice& units) {
    std::string* text = nullptr;
    if (given.flag == "--percent") {
        text = &conditions.alloyPercent;
    } else if (given.flag == "--probe") {
        text = &conditions.probeVoltage;
    } else if (given.flag == "--temp") {
        text = &conditions.temperature;
    } else if (given.flag == "--co") {
        text = &conditions.coPressure;
    } else if (given.flag == "--alloy") {
        conditions.alloyIndex = AlloyIndexFromText(given.value);
        if (conditions.alloyIndex < 0 && !error) error = UsageError{UnknownAlloyText(given.value)};
        return true;
    } else {
        return false;
    }
    bool unitGiven = false;
    auto failure = ConditionModelText(given.flag.substr(2), given.value, units, conditions.numberFormat, *text,
                                      unitGiven);
    if (failure && !error) error = UsageError{std::move(*failure)};
    if (given.flag == "--co") conditions.coUnitGiven = unitGiven;
    const std::size_t written = given.flag == "--probe" ? 0 : given.flag == "--temp" ? 1 : given.flag == "--co" ? 2 : 3;
    if (written < conditions.writtenAs.size()) {
        conditions.writtenAs[written] = *text == given.value ? std::string() : std::string(given.value);
    }
    return true;
}

} // namespace kilnwise::cli
