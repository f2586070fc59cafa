// kilnwise-calc: carbon potentials from the command line. Each command is
// one row of the command table (its name, the function that runs it and its
// help); the single calculation runs when no command is named.

#include "calc/number_text.h"
#include "cli/calculation_command.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/platform/console_text.h"
#include "cli/platform/program_arguments.h"
#include "cli/platform/started_alone.h"
#include "cli/platform_files.h"
#include "cli/stdout_close.h"

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kilnwise::cli;

int Dispatch(CommandArguments arguments) {
    if (!arguments.empty()) {
        for (const Command& command : CommandTable()) {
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
    UseBinaryStandardStreams();
    UseConsoleTextOutput();
    kilnwise::LoadDecimalSymbol();
    const std::vector<std::string> given = ProgramArguments(argc, argv);
    if (given.empty() && ExplainWhenStartedAlone()) return ExitSuccess;
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    return CloseStdout(Dispatch(arguments), std::cerr);
}
