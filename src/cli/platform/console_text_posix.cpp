#include "cli/platform/console_text.h"

namespace kilnwise::cli {

void UseConsoleTextOutput() {}

} // namespace kilnwise::cli
