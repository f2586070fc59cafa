// kilnwise-calc: one carbon potential from the command line.

#include "calc/number_text.h"
#include "cli/batch_command.h"
#include "cli/calculation_command.h"
#include "cli/command_line.h"
#include "cli/setpoint_command.h"
#include "cli/table_command.h"
#include "cli/usage_text.h"

#include <iostream>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

int main(int argc, char** argv) {
    using namespace kilnwise::cli;
    kilnwise::LoadDecimalSymbol();

    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!arguments.empty() && arguments[0] == "batch") return RunBatchCommand(std::span(arguments).subspan(1));
    const std::span<const std::string_view> afterCommand =
        std::span(arguments).subspan(arguments.empty() ? 0 : 1);
    if (!arguments.empty() && arguments[0] == "setpoint") return RunSetpointCommand(afterCommand, std::cout, std::cerr);
    if (!arguments.empty() && arguments[0] == "table") return RunTableCommand(afterCommand, std::cout, std::cerr);
    const ParsedCommand command = ParseCommandLine(arguments);

    return std::visit(
        [](const auto& parsed) {
            using T = std::decay_t<decltype(parsed)>;
            if constexpr (std::is_same_v<T, CalculationRequest>) {
                return RunCalculation(parsed, std::cout, std::cerr);
            } else if constexpr (std::is_same_v<T, HelpRequest>) {
                std::cout << HelpText();
                return ExitSuccess;
            } else if constexpr (std::is_same_v<T, VersionRequest>) {
                std::cout << VersionText();
                return ExitSuccess;
            } else {
                std::cerr << "kilnwise-calc: " << parsed.message << '\n' << UsageHint();
                return ExitUsageError;
            }
        },
        command);
}
