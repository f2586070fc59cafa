#pragma once
// The texts kilnwise-calc shows about itself.

#include <string>

namespace kilnwise::cli {

// The full --help text.
std::string HelpText();

// The short reminder printed after a usage error.
std::string UsageHint();

// "kilnwise-calc <version>".
std::string VersionText();

} // namespace kilnwise::cli
