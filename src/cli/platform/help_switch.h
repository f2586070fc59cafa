#pragma once
// The arguments that ask for help, as users of each platform type them.

#include <string_view>

namespace kilnwise::cli {

// "--help" and "-h" everywhere, and "-?", which harms nothing as no option
// starts so. On Windows also "/?", the system's own help switch, which
// cannot be a file name there ('?' is not allowed in one); on POSIX "/?" is
// a path like any other.
bool IsHelpSwitch(std::string_view argument);

} // namespace kilnwise::cli
