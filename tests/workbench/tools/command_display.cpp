#include "workbench/tools/command_display.h"

#include "cli/commands/calibrate.h"
#include "cli/commands/check.h"
#include "cli/commands/oxygen.h"
#include "cli/commands/setpoint.h"

#include <span>
#include <sstream>

namespace kilnwise::workbench::test_support {

ToolOutput RunCommand(Tool tool, const std::vector<std::string>& arguments, NumberFormat format) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const std::span<const std::string_view> span(views);
    std::ostringstream out, err;
    ToolOutput output;
    switch (tool) {
    case Tool::Setpoint: output.status = cli::RunSetpointCommand(span, out, err, format); break;
    case Tool::Calibrate: output.status = cli::RunCalibrateCommand(span, out, err, format); break;
    case Tool::Check: output.status = cli::RunCheckCommand(span, out, err, format); break;
    case Tool::Oxygen: output.status = cli::RunOxygenCommand(span, out, err, format); break;
    }
    output.result = out.str();
    if (output.result.ends_with('\n')) output.result.pop_back();
    std::istringstream lines(err.str());
    const std::string prefix = "kilnwise-calc: ";
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) output.messages.push_back(line.substr(prefix.size()));
    }
    return output;
}

std::string Describe(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += " '" + argument + "'";
    return text;
}

} // namespace kilnwise::workbench::test_support
