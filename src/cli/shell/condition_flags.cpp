#include "cli/shell/condition_flags.h"

#include "atmosphere/wording/failure_text.h"

namespace kilnwise::cli {


bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error,
                        const UnitChoice& units) {
    if (given.flag == "--alloy") {
        const atmosphere::Outcome<int> alloy = atmosphere::ReadAlloy(given.value);
        conditions.alloyIndex = alloy ? *alloy : -1;
        if (!alloy && !error) error = UsageError{atmosphere::FailureText(alloy.Fault())};
        return true;
    }
    const std::optional<Input> input =
        given.flag.starts_with("--") ? atmosphere::FindModelInput(given.flag.substr(2)) : std::nullopt;
    if (input != Input::Percent && input != Input::Probe && input != Input::Temp && input != Input::Co) return false;
    const atmosphere::Outcome<atmosphere::Done> set =
        atmosphere::SetConditionText(conditions, *input, given.value, units.Of(*input));
    if (!set && !error) error = UsageError{atmosphere::FailureText(set.Fault())};
    return true;
}

} // namespace kilnwise::cli
