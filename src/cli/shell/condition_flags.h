#pragma once
// The flags that set the inputs of a carbon potential, shared by the
// commands that take them.

#include "atmosphere/conditions.h"
#include "cli/shell/engine_names.h"
#include "cli/shell/flag_parser.h"

#include <array>
#include <optional>

namespace kilnwise::cli {

using atmosphere::Conditions;

// --alloy NAME|INDEX, --percent, --probe, --temp, --co.
inline constexpr std::array<FlagSpec, 5> ConditionFlags = {
    FlagSpec{"--alloy"}, FlagSpec{"--percent"}, FlagSpec{"--probe"}, FlagSpec{"--temp"}, FlagSpec{"--co"}};

// Sets the input a condition flag names; false when the flag is not one of
// ConditionFlags. An unknown alloy sets error.
bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error);

} // namespace kilnwise::cli
