#pragma once
// The flags that set the inputs of a carbon potential, shared by the
// commands that take them.

#include "atmosphere/conditions.h"
#include "cli/shell/flag_parser.h"
#include "cli/shell/unit_flags.h"

#include <optional>

namespace kilnwise::cli {

using atmosphere::Conditions;

// Sets the input a condition flag names, in the model's unit (a value's own
// unit, else the one units chose for it); false when the flag is not one of
// --alloy, --percent, --probe, --temp, --co (their rows in flag_table.cpp
// say which commands take them). An unknown alloy or unit sets error.
bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error,
                        const UnitChoice& units = {});

} // namespace kilnwise::cli
