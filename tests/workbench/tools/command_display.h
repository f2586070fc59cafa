#pragma once
// What kilnwise-calc prints for a panel's texts, in the form a panel shows
// it: the standard output without its final newline as the result, and the
// lines of standard error (notices, a warning, the failure) without the
// program's name; a usage error's hint is the command line's alone.

#include "calc/number_format.h"

#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::workbench::test_support {

enum class Tool { Setpoint, Calibrate, Check, Oxygen };

struct ToolOutput {
    std::string result;
    std::vector<std::string> messages;
    int status = 0;
};

// Whose words the command's messages are in: its own, or a window's (the
// engine's window wording: a reading as typed, its bounds in its unit).
enum class Words { CommandLine, Window };

// Runs the tool's command in-process, with numbers in format: its parse,
// then its run on the request, with the engine's window wording set where
// words is Window.
ToolOutput RunCommand(Tool tool, const std::vector<std::string>& arguments, NumberFormat format,
                      Words words = Words::CommandLine);

// The arguments joined for a failure message.
std::string Describe(const std::vector<std::string>& arguments);

} // namespace kilnwise::workbench::test_support
