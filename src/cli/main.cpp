// kilnwise-calc: carbon potentials from the command line. Each command is
// one row of the command table (its name, the function that runs it and its
// help); the single calculation runs when no command is named.

#include "calc/number_format.h"
#include "cli/commands/calculate.h"
#include "cli/platform/console_text.h"
#include "cli/platform/platform_files.h"
#include "cli/platform/program_arguments.h"
#include "cli/platform/started_alone.h"
#include "cli/shell/command_table.h"
#include "cli/shell/exit_status.h"
#include "cli/shell/stdout_close.h"

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kilnwise::cli;

int Dispatch(CommandArguments arguments, kilnwise::NumberFormat format) {
    if (!arguments.empty()) {
        for (const Command& command : CommandTable()) {
            if (arguments[0] == command.name) return command.run(arguments.subspan(1), std::cout, std::cerr, format);
        }
    }
    return RunCalculationCommand(arguments, std::cout, std::cerr, format);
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
    // The user's decimal symbol, read once for the whole run.
    const kilnwise::NumberFormat format = kilnwise::LoadNumberFormat();
    const std::vector<std::string> given = ProgramArguments(argc, argv);
    if (given.empty() && ExplainWhenStartedAlone()) return ExitSuccess;
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    return CloseStdout(Dispatch(arguments, format), std::cerr);
}
