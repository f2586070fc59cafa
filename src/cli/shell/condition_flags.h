#pragma once
// The flags that set the inputs of a carbon potential, shared by the
// commands that take them.

#include "atmosphere/conditions.h"
#include "cli/shell/engine_names.h"
#include "cli/shell/flag_parser.h"
#include "cli/shell/unit_flags.h"

#include <array>
#include <optional>

namespace kilnwise::cli {

using atmosphere::Conditions;

// --alloy NAME|INDEX, --percent, --probe, --temp, --co.
inline constexpr std::array<FlagSpec, 5> ConditionFlags = {
    FlagSpec{"--alloy"}, FlagSpec{"--percent"}, FlagSpec{"--probe"}, FlagSpec{"--temp"}, FlagSpec{"--co"}};

// Sets the input a condition flag names, in the model's unit (a value's own
// unit, else the one units chose for it); false when the flag is not one of
// ConditionFlags. An unknown alloy or unit sets error.
bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error,
                        const UnitChoice& units = {});

} // namespace kilnwise::cli
