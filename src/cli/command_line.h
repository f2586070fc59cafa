#pragma once
// What a kilnwise-calc command line asks for, parsed without side effects so
// that every form of argument can be checked in-process.

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kilnwise::cli {

enum class ResultFormat {
    Text,  // exactly the text of the window's result box
    Hex,   // the extended value exactly, as printf's %La writes it
};

// One carbon potential. Every input starts as the window's start-up text,
// so a flag only changes what it names.
struct CalculationRequest {
    int alloyIndex = 0;  // "(None)"
    std::string alloyPercent = "0.15";
    std::string probeVoltage = "1049";
    std::string temperature = "800";
    std::string coPressure = ".315";
    ResultFormat format = ResultFormat::Text;

    bool operator==(const CalculationRequest&) const = default;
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

using ParsedCommand = std::variant<CalculationRequest, HelpRequest, VersionRequest, UsageError>;

// Parses the arguments after the program name. Flags take their value as
// "--flag value" or "--flag=value"; a separate value is taken whatever it
// looks like, so negative numbers need no quoting ("--probe -50000"). A flag
// given twice keeps its last value. --help and --version answer at once,
// ignoring what follows them.
ParsedCommand ParseCommandLine(std::span<const std::string_view> arguments);

// The alloy list index for a list item (letter case ignored) or a digit 0
// to 8; -1 when the text is neither.
int AlloyIndexFromText(std::string_view text);

} // namespace kilnwise::cli
