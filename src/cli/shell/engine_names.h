#pragma once
// The command line is a shell over the engine: the engine's names are the
// shell's own.

#include "atmosphere/conditions.h"

namespace kilnwise::cli {

using namespace kilnwise::atmosphere;

} // namespace kilnwise::cli
