/*
 * Lists the named subcommands, each with the function that runs it and the help text that
 * describes it, so that a new one needs only an entry here.
 */
#include "cli/command_table.h"

#include "cli/batch_command.h"
#include "cli/calibrate_command.h"
#include "cli/oxygen_command.h"
#include "cli/setpoint_command.h"
#include "cli/table_command.h"

#include <unistd.h>

#include <array>

namespace kilnwise::cli {

namespace {

const std::array<Command, 5> Commands = {{
    {"batch",
     [](CommandArguments a, std::ostream& out, std::ostream& err) {
         // Batch writes its rows to a descriptor, so this wrapper adds standard output to the
         // common arguments.
         return RunBatchCommand(a, out, err, STDOUT_FILENO);
     },
     &BatchHelp},
    {"setpoint", RunSetpointCommand, &SetpointHelp},
    {"calibrate", RunCalibrateCommand, &CalibrateHelp},
    {"oxygen", RunOxygenCommand, &OxygenHelp},
    {"table", RunTableCommand, &TableHelp},
}};

} // namespace

std::span<const Command> CommandTable() { return Commands; }

} // namespace kilnwise::cli
