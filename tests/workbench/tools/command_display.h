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

// Runs the tool's command in-process, with numbers in format.
ToolOutput RunCommand(Tool tool, const std::vector<std::string>& arguments, NumberFormat format);

// The arguments joined for a failure message.
std::string Describe(const std::vector<std::string>& arguments);

} // namespace kilnwise::workbench::test_support
