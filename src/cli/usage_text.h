#pragma once
// The texts kilnwise-calc shows about itself.

#include <string>

namespace kilnwise::cli {

// The full --help text: every command, each with an example.
std::string HelpText();

// The short reminder printed after a usage error.
std::string UsageHint();

// "kilnwise-calc <version>".
std::string VersionText();

// "kilnwise-calc COMMAND --help" and the reminder after a usage error of
// that command.
std::string BatchHelpText();
std::string BatchUsageHint();
std::string SetpointHelpText();
std::string SetpointUsageHint();
std::string TableHelpText();
std::string TableUsageHint();

} // namespace kilnwise::cli
