#include "cli/command_table.h"

#include "cli/batch_command.h"
#include "cli/setpoint_command.h"
#include "cli/table_command.h"

#include <unistd.h>

#include <array>

namespace kilnwise::cli {

namespace {

const std::array<Command, 3> Commands = {{
    {"batch",
     [](CommandArguments a, std::ostream& out, std::ostream& err) {
         return RunBatchCommand(a, out, err, STDOUT_FILENO);
     },
     &BatchHelp},
    {"setpoint", RunSetpointCommand, &SetpointHelp},
    {"table", RunTableCommand, &TableHelp},
}};

} // namespace

std::span<const Command> CommandTable() { return Commands; }

} // namespace kilnwise::cli
