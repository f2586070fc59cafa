#pragma once
// What a kilnwise-calc command line asks for, parsed without side effects so
// that every form of argument can be checked in-process.

#include "cli/conditions.h"
#include "cli/flag_parser.h"

#include <span>
#include <string_view>
#include <variant>

namespace kilnwise::cli {

enum class ResultFormat {
    Text,  // exactly the text of the window's result box
    Hex,   // the extended value exactly, as printf's %La writes it
};

// One carbon potential. Every input starts as the window's start-up text,
// so a flag only changes what it names.
struct CalculationRequest : Conditions {
    ResultFormat format = ResultFormat::Text;

    bool operator==(const CalculationRequest&) const = default;
};

using ParsedCommand = std::variant<CalculationRequest, HelpRequest, VersionRequest, UsageError>;

// Parses the arguments after the program name: the condition flags and
// --format. A flag given twice keeps its last value. --help and --version
// answer at once, whatever else is on the line.
ParsedCommand ParseCommandLine(std::span<const std::string_view> arguments);

} // namespace kilnwise::cli
