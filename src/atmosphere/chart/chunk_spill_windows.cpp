#include "atmosphere/chart/chunk_spill.h"

namespace kilnwise::atmosphere {

// On Windows the chart keeps its rows in memory for now (a file that is
// gone from its folder while open, as the POSIX spill's is, needs
// FILE_FLAG_DELETE_ON_CLOSE and positioned reads there).
std::shared_ptr<ChunkSpill> OpenChunkSpill(const std::string&) { return nullptr; }

} // namespace kilnwise::atmosphere
