// kilnwise-calc: carbon potentials from the command line. Each command is
// one row of the table below: its name and the function that runs it,
// help included; the single calculation runs when no command is named.

#include "calc/number_text.h"
#include "cli/batch_command.h"
#include "cli/calculation_command.h"
#include "cli/setpoint_command.h"
#include "cli/stdout_close.h"
#include "cli/table_command.h"

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

namespace {

using namespace kilnwise::cli;
using Arguments = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    int (*run)(Arguments arguments, std::ostream& out, std::ostream& err);
};

constexpr Command Commands[] = {
    {"batch", [](Arguments a, std::ostream& out, std::ostream& err) {
         return RunBatchCommand(a, out, err, STDOUT_FILENO);
     }},
    {"setpoint", RunSetpointCommand},
    {"table", RunTableCommand},
};

int Dispatch(Arguments arguments) {
    if (!arguments.empty()) {
        for (const Command& command : Commands) {
            if (arguments[0] == command.name) return command.run(arguments.subspan(1), std::cout, std::cerr);
        }
    }
    return RunCalculationCommand(arguments, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that stops early (| head) ends the program without a word,
    // even when started with SIGPIPE ignored.
    std::signal(SIGPIPE, SIG_DFL);
#endif
    kilnwise::LoadDecimalSymbol();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return CloseStdout(Dispatch(arguments), std::cerr);
}
