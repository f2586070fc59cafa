#include "atmosphere/chart/chunk_spill.h"

namespace kilnwise::atmosphere {

// On Windows the chart keeps its rows in memory for now: a file mapping
// there cannot reach past the file's end, which the spill's extents do.
std::shared_ptr<ChunkSpill> OpenChunkSpill(const std::string&) { return nullptr; }

} // namespace kilnwise::atmosphere
