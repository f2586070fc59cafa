#pragma once
// The flags after a subcommand's name, split the way the main command line
// splits its own ("--flag value" or "--flag=value", a separate value taken
// whatever it looks like), so every subcommand reads its flags alike.

#include "cli/command_line.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kilnwise::cli {

// One flag as given; value is empty for a switch.
struct GivenFlag {
    std::string_view flag;
    std::string_view value;
};

// The flags in the order given, or HelpRequest when "--help" or "-h" is
// among them (before anything that would be a usage error), or what is wrong.
using SplitFlags = std::variant<std::vector<GivenFlag>, HelpRequest, UsageError>;

// valueFlags take a value; switches take none ("--csv=1" is an error).
SplitFlags SplitSubcommandFlags(std::span<const std::string_view> arguments,
                                std::span<const std::string_view> valueFlags,
                                std::span<const std::string_view> switches);

// The alloy list index of an --alloy value, or the usage error naming it.
std::variant<int, UsageError> AlloyFromFlag(std::string_view value);

std::string Quoted(std::string_view text);

// TextToNumber of a flag's number text; a text that does not convert throws
// EConvertError naming the input and its flag:
//   "temperature (--temp): 'hot' is not a valid floating point value"
long double ReadFlagNumber(std::string_view what, std::string_view flag, std::string_view text);

} // namespace kilnwise::cli
