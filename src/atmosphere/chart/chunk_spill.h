#pragma once
// Where the chart's full chunks of rows go on a long log: a temporary file
// of their numbers, read back a few rows at a time, so that the Workbench's
// memory holds what a redraw needs (the groups' extremes, the last chunk of
// each column) and not every row of the log. A zoomed redraw then reads
// the rows it shows from the file, exactly as they were taken. The file is
// read, never mapped: a mapped page stays in the process's memory once
// read, and a redraw reads here and there across the whole log.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kilnwise::atmosphere {

class ChunkSpill {
public:
    virtual ~ChunkSpill() = default;
    // Writes the rows of a full chunk to the file and says where; nothing
    // when it cannot (its disk is full, the write failed): the caller then
    // keeps them itself.
    virtual std::optional<std::uint64_t> Keep(std::span<const double> rows) = 0;
    // Reads into.size() rows from where Keep put them (plus rows on); false
    // when the file cannot be read.
    virtual bool Read(std::uint64_t at, std::span<double> into) const = 0;
};

// A spill in a file of its own in folder, gone from the folder as soon as
// it is made (it lives while the chart does, and leaves nothing behind when
// the program ends, however it ends); none where it cannot be made, where
// the chart then keeps its rows in memory.
std::shared_ptr<ChunkSpill> OpenChunkSpill(const std::string& folder);

} // namespace kilnwise::atmosphere
