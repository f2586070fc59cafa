#pragma once
// Every flag of kilnwise-calc, defined once as data: its name, the argument
// its help and the manual page name, the commands that take it, and its
// lines in the help. The parser's flag lists, the help's flag lines and
// the manual page's test are read from this table (flag_table.cpp); what
// a flag then sets is each command's own parse.

#include "cli/shell/flag_parser.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::cli {

// The commands, as a set of bits: a flag row names those it belongs to.
enum class CommandId : std::uint8_t { Calculation, Batch, Setpoint, Calibrate, Oxygen, Table, Check, Report, Case };

class CommandSet {
public:
    constexpr CommandSet() = default;
    constexpr CommandSet(std::initializer_list<CommandId> ids) {
        for (CommandId id : ids) bits_ |= Bit(id);
    }
    constexpr bool Has(CommandId id) const { return (bits_ & Bit(id)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    // Every command but those given.
    static constexpr CommandSet AllBut(std::initializer_list<CommandId> ids) {
        CommandSet set;
        set.bits_ = AllBits;
        for (CommandId id : ids) set.bits_ &= static_cast<std::uint16_t>(~Bit(id));
        return set;
    }

private:
    static constexpr std::uint16_t Bit(CommandId id) { return static_cast<std::uint16_t>(1U << static_cast<unsigned>(id)); }
    // One bit for each command, the last one's included.
    static constexpr std::uint16_t AllBits = static_cast<std::uint16_t>((2U << static_cast<unsigned>(CommandId::Case)) - 1);
    std::uint16_t bits_ = 0;
};

// One line (with its continuation lines) of the help about a flag. A flag
// whose help differs between commands has a row per wording; the first
// row of a flag says which commands take it.
struct FlagRow {
    std::string_view name;      // "--temp"
    std::string_view argument;  // "TEXT", "INPUT=UNIT"; empty for a switch
    // The commands that accept the flag (on the flag's first row only).
    CommandSet takes;
    // The commands whose own section shows this row; none: the row is in
    // the shared text (the conditions, the help switches).
    CommandSet shownIn;
    // The help's left column when it is not "name argument": a group of
    // flags, or an example of the argument ("--unit co=UNIT").
    std::string_view label;
    // The help after the left column; lines joined by '\n', unindented.
    std::string_view help;
};

std::span<const FlagRow> FlagRows();

// The flags command takes, for ParseFlags.
std::vector<FlagSpec> FlagsOf(CommandId command);

// The help lines of the rows that command's section shows for these flags,
// in the order given ("--with": one row per added column).
std::string FlagLines(CommandId command, std::initializer_list<std::string_view> names);

// The help lines of the shared rows (shownIn none) for these flags.
std::string SharedFlagLines(std::initializer_list<std::string_view> names);

// The left column of the help's entry for added columns that share their
// help: "--with dew-point, co2, ... (comma-separated or repeated)", broken
// after a comma, or before the parenthesis, where a line shown after two
// spaces would pass width; each further line indented under the first name.
std::string WithGroupLabel(std::span<const std::string_view> names, std::size_t width);

// A usage line's list of --with's names: "[--with oxygen,dew-point,...]"
// broken after a comma before width, continued at indent + 8.
std::string WithSynopsis(std::size_t indent, std::size_t width);

} // namespace kilnwise::cli
