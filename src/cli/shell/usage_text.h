#pragma once
// The texts kilnwise-calc shows about itself. Each command keeps its own
// help beside its code as a CommandHelp, its flags' lines read from the
// flag table (flag_table.h); this file joins those with the parts every
// command shares (the conditions, the notes).

#include <string>
#include <string_view>

namespace kilnwise::cli {

struct CommandHelp {
    // The command's lines under "Usage:" in the full help, after
    // "kilnwise-calc " (continuation lines included).
    std::string synopsis;
    // Its section of the full help, which is also the start of its own
    // help: synopsis, what it does, its own flags, exit status, example.
    std::string section;
    // The short reminder printed after a usage error of the command.
    std::string usageHint;
    // Whether the command takes the shared condition flags, which its own
    // help then lists.
    bool takesConditions = true;
};

// The full --help text: the single calculation and every command of the
// command table, each with an example.
std::string HelpText();

// "kilnwise-calc COMMAND --help": the command's section, then the shared
// conditions and notes.
std::string CommandHelpText(const CommandHelp& help);

// "kilnwise-calc <version>".
std::string VersionText();

} // namespace kilnwise::cli
