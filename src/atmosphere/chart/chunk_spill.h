#pragma once
// Where the chart's full chunks of rows go on a long log: a temporary file
// of their numbers, read back through a read-only mapping, so that the
// Workbench's memory holds what a redraw needs (the groups' extremes, the
// last chunk of each column) and not every row of the log. A zoomed redraw
// then reads the rows it shows from the file, exactly as they were taken.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kilnwise::atmosphere {

class ChunkSpill {
public:
    struct Kept {
        const double* rows;            // the rows as written, readable while keep lives
        std::shared_ptr<const void> keep;
    };

    virtual ~ChunkSpill() = default;
    // Writes the rows of a full chunk to the file; nothing when it cannot
    // (its disk is full, the write failed): the caller keeps them itself.
    virtual std::optional<Kept> Keep(std::span<const double> rows) = 0;
};

// A spill in a file of its own in folder, gone from the folder as soon as
// it is made (it lives while the chart does, and leaves nothing behind when
// the program ends, however it ends); none where it cannot be made, where
// the chart then keeps its rows in memory.
std::shared_ptr<ChunkSpill> OpenChunkSpill(const std::string& folder);

} // namespace kilnwise::atmosphere
