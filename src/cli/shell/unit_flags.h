#pragma once
// Units on the command line, one scheme for every command: a value may
// carry its unit ("--temp 1700F", "--probe 1.102V", "--co 20%"), and
// "--unit INPUT=UNIT" sets the unit of that input's values given without
// one, and of the command's output of that quantity ("--unit temp=F").

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"
#include "cli/shell/flag_parser.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kilnwise::cli {

using atmosphere::Input;
using atmosphere::Quantity;
using atmosphere::Unit;

inline constexpr FlagSpec UnitFlag{"--unit"};

// The units chosen with --unit; unset: the model's.
struct UnitChoice {
    std::optional<Unit> probe, temp, co, o2;
    // A measured dew point's, for the commands that read one; unset: temp's.
    std::optional<Unit> dewPoint;

    bool operator==(const UnitChoice&) const = default;

    // The unit chosen for the input: the probe's, the temperature's, the
    // CO's or the dew point's; none for another.
    std::optional<Unit> Of(Input input) const;
    // The unit for output of the input's quantity: the chosen one, else the
    // model's.
    Unit OutputOf(Input input) const;
};

// Reads every "--unit INPUT=UNIT" of flags (INPUT one of probe, temp, co, o2,
// and dew-point where withDewPoint); an error message for a form it does
// not know.
std::optional<std::string> ReadUnitFlags(std::span<const GivenFlag> flags, UnitChoice& units,
                                         bool withDewPoint = false);

// atmosphere::ConditionModelText in the unit chosen with --unit for input.
atmosphere::Outcome<atmosphere::ModelReading> ConditionModelText(Input input, std::string_view text,
                                                                 const UnitChoice& units, NumberFormat format);

} // namespace kilnwise::cli
