#pragma once
// The one reader of every command's arguments: flags from a table, as
// "--flag value" or "--flag=value" (a separate value is taken whatever it
// looks like, so "--probe -50000" needs no quoting), and operands such as a
// file name. Every command answers alike: "--help", "-h" or "-?" (and
// "/?" on Windows: platform/help_switch.h) anywhere wins over any mistake,
// "--help=x" and "--csv=1" are refused, an unknown flag is named.

#include "atmosphere/wording/quoted.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kilnwise::cli {

struct FlagSpec {
    std::string_view name;  // "--temp"
    bool takesValue = true;
};

// One flag as given; value is empty for a switch.
struct GivenFlag {
    std::string_view flag;
    std::string_view value;
};

struct ParsedFlags {
    std::vector<GivenFlag> flags;          // in the order given
    std::vector<std::string_view> operands;  // "-" included
};

struct HelpRequest {
    bool operator==(const HelpRequest&) const = default;
};

struct VersionRequest {
    bool operator==(const VersionRequest&) const = default;
};

// The arguments do not form a command: message says what is wrong, without
// the program name.
struct UsageError {
    std::string message;
    bool operator==(const UsageError&) const = default;
};

using FlagParse = std::variant<ParsedFlags, HelpRequest, VersionRequest, UsageError>;

struct FlagRules {
    std::span<const FlagSpec> flags;
    std::size_t maxOperands = 0;
    bool acceptsVersion = false;  // "--version" is a request, like "--help"
};

FlagParse ParseFlags(std::span<const std::string_view> arguments, const FlagRules& rules);

using atmosphere::Quoted;

} // namespace kilnwise::cli
