#include "workbench/tools/command_display.h"

#include "cli/commands/calibrate.h"
#include "cli/commands/check.h"
#include "cli/commands/oxygen.h"
#include "cli/commands/setpoint.h"

#include <span>
#include <sstream>

namespace kilnwise::workbench::test_support {

namespace {

// The parse and the run of one command, as its Run...Command does them,
// with the request's wording set between the two.
template <class Parsed, class Run>
int ParseAndRun(const Parsed& parsed, const cli::CommandHelp& help, std::ostream& out, std::ostream& err,
                bool window, Run run) {
    return cli::RunParsedCommand(parsed, help, out, err, [&](auto request) {
        if constexpr (requires { request.check.conditions.windowWords; }) {
            request.check.conditions.windowWords = window;
        } else {
            request.windowWords = window;
        }
        return run(request, out, err);
    });
}

} // namespace

ToolOutput RunCommand(Tool tool, const std::vector<std::string>& arguments, NumberFormat format, Words words) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const std::span<const std::string_view> span(views);
    std::ostringstream out, err;
    ToolOutput output;
    const bool window = words == Words::Window;
    switch (tool) {
    case Tool::Setpoint:
        output.status = ParseAndRun(cli::ParseSetpointArguments(span, format), cli::SetpointHelp, out, err, window,
                                    cli::RunSetpoint);
        break;
    case Tool::Calibrate:
        output.status = ParseAndRun(cli::ParseCalibrateArguments(span, format), cli::CalibrateHelp, out, err, window,
                                    cli::RunCalibrate);
        break;
    case Tool::Check:
        output.status =
            ParseAndRun(cli::ParseCheckArguments(span, format), cli::CheckHelp, out, err, window, cli::RunCheck);
        break;
    case Tool::Oxygen:
        output.status =
            ParseAndRun(cli::ParseOxygenArguments(span, format), cli::OxygenHelp, out, err, window, cli::RunOxygen);
        break;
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
