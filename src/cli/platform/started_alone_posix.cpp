#include "cli/platform/started_alone.h"

namespace kilnwise::cli {

bool ExplainWhenStartedAlone() { return false; }

} // namespace kilnwise::cli
