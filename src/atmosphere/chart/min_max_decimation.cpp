#include "atmosphere/chart/min_max_decimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace kilnwise::atmosphere {

namespace {

// x ascends (equal values may repeat): binary searches for the rows of a
// range, so a zoomed redraw reads only the rows it shows.
std::size_t LowerBound(const ChunkedColumn& x, double value) {
    std::size_t low = 0, high = x.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (x[middle] < value) low = middle + 1;
        else high = middle;
    }
    return low;
}

std::size_t UpperBound(const ChunkedColumn& x, double value) {
    std::size_t low = 0, high = x.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (x[middle] <= value) low = middle + 1;
        else high = middle;
    }
    return low;
}

// The extremes of a run of rows without a gap, in row order. Kept in
// doubles, as the rows are: a million rows go through Add.
struct Run {
    std::size_t count = 0;
    double leastX = 0, leastY = 0, greatestX = 0, greatestY = 0;
    std::size_t leastRow = 0, greatestRow = 0;

    void Add(std::size_t row, double x, double y) {
        if (count == 0 || y < leastY) leastX = x, leastY = y, leastRow = row;
        if (count == 0 || y > greatestY) greatestX = x, greatestY = y, greatestRow = row;
        ++count;
    }
    void Merge(const Run& other) {
        if (other.count == 0) return;
        if (count == 0 || other.leastY < leastY) leastX = other.leastX, leastY = other.leastY, leastRow = other.leastRow;
        if (count == 0 || other.greatestY > greatestY) {
            greatestX = other.greatestX, greatestY = other.greatestY, greatestRow = other.greatestRow;
        }
        count += other.count;
    }
    void AppendTo(std::vector<ChartPoint>& piece) const {
        if (count == 0) return;
        const ChartPoint least{leastX, leastY}, greatest{greatestX, greatestY};
        if (count == 1 || leastRow == greatestRow) {
            piece.push_back(least);
        } else if (leastRow < greatestRow) {
            piece.push_back(least);
            piece.push_back(greatest);
        } else {
            piece.push_back(greatest);
            piece.push_back(least);
        }
    }
};

} // namespace

std::size_t FirstRowNotBelow(const ChunkedColumn& x, double value) { return LowerBound(x, value); }

std::vector<std::vector<ChartPoint>> DecimateMinMax(const ChunkedColumn& x, const ChunkedColumn& y,
                                                    ChartRange visible, int pixelWidth) {
    std::vector<std::vector<ChartPoint>> pieces;
    const std::size_t rows = std::min(x.size(), y.size());
    if (rows == 0 || !(visible.high >= visible.low)) return pieces;
    const int width = std::max(pixelWidth, 1);
    const double span = visible.high > visible.low ? visible.high - visible.low : 1;
    std::size_t first = LowerBound(x, visible.low);
    std::size_t last = std::min(UpperBound(x, visible.high), rows);
    if (first > 0) --first;
    if (last < rows) ++last;

    std::vector<ChartPoint> piece;
    auto endPiece = [&] {
        if (!piece.empty()) pieces.push_back(std::move(piece));
        piece.clear();
    };
    // The column's rows so far: before its first gap, between its first
    // and last, after its last.
    Run head, middle, tail;
    bool gapInColumn = false;
    long column = std::numeric_limits<long>::min();
    auto endColumn = [&] {
        if (!gapInColumn) {
            head.AppendTo(piece);
        } else {
            if (middle.count > 0) {
                std::vector<ChartPoint> alone;
                middle.AppendTo(alone);
                pieces.push_back(std::move(alone));
            }
            tail.AppendTo(piece);
        }
        head = middle = tail = Run();
        gapInColumn = false;
    };
    const double perUnit = width / span;
    // The rows beyond the ends fall in columns -1 and width.
    auto columnOf = [&](double px) -> long {
        return px < visible.low ? -1 : px > visible.high ? width
                                     : std::min<long>(static_cast<long>((px - visible.low) * perUnit), width - 1);
    };
    auto enter = [&](long at) {
        if (at != column) {
            if (column != std::numeric_limits<long>::min()) endColumn();
            column = at;
        }
    };
    auto gap = [&] {
        if (!gapInColumn) {
            head.AppendTo(piece);
            head = Run();
            endPiece();
            gapInColumn = true;
        } else {
            middle.Merge(tail);
            tail = Run();
        }
    };
    constexpr std::size_t GroupRows = ChunkedColumn::GroupRows;
    // Chunk by chunk, without an index division per row: x and y are
    // chunked alike.
    for (std::size_t row = first; row < last;) {
        const std::size_t chunk = row / ChunkedColumn::ChunkRows;
        const std::size_t chunkStart = chunk * ChunkedColumn::ChunkRows;
        const ChunkedColumn::ChunkGroups groups = y.groups(chunk, x);
        // x ascends: a group's least is its first row's x, its greatest its last's.
        const ChunkedColumn::ChunkGroups xGroups = x.groups(chunk, x);
        const std::size_t end = std::min(last, chunkStart + ChunkedColumn::ChunkRows);
        while (row < end) {
            const std::size_t at = row - chunkStart;
            // A whole group in one pixel column is taken by its extremes:
            // what its rows one by one would give. Its rows before its
            // first gap join the curve so far, those between its first and
            // last gap are merged as the rows between two gaps are, those
            // after its last begin the curve after it.
            if (at % GroupRows == 0 && row + GroupRows <= end && !groups.empty() && !xGroups.empty()) {
                const ChunkedColumn::GroupExtremes& group = groups.groups[at / GroupRows];
                const ChunkedColumn::GroupExtremes& xGroup = xGroups.groups[at / GroupRows];
                const long pixel = columnOf(xGroup.least);
                if (xGroup.numbers == GroupRows && columnOf(xGroup.greatest) == pixel) {
                    enter(pixel);
                    auto run = [&](const ChunkedColumn::Extremes& part) {
                        Run extremes;
                        extremes.count = part.numbers;
                        extremes.leastX = part.leastX, extremes.leastY = part.least;
                        extremes.leastRow = chunkStart + part.leastAt;
                        extremes.greatestX = part.greatestX, extremes.greatestY = part.greatest;
                        extremes.greatestRow = chunkStart + part.greatestAt;
                        return extremes;
                    };
                    if (group.numbers == GroupRows) {
                        (gapInColumn ? tail : head).Merge(run(group));
                    } else if (group.numbers == 0) {
                        gap();
                    } else {
                        const ChunkedColumn::GapParts& parts = groups.gapParts[group.gapParts];
                        (gapInColumn ? tail : head).Merge(run(parts.before));
                        gap();
                        tail.Merge(run(parts.between));
                        gap();
                        tail.Merge(run(parts.after));
                    }
                    row += GroupRows;
                    continue;
                }
                // A group of gaps alone across pixel columns: a gap in the
                // column of its first row and in that of its last, which
                // is all its rows one by one would do (a column between
                // with only gaps adds nothing), without reading them.
                if (group.numbers == 0 && xGroup.numbers == GroupRows) {
                    enter(pixel);
                    gap();
                    enter(columnOf(xGroup.greatest));
                    gap();
                    row += GroupRows;
                    continue;
                }
            }
            // Row by row, the group's rows read at once (from memory, or
            // from the spill's file).
            const std::size_t groupStart = row;
            const std::size_t groupEnd = std::min(end, chunkStart + (at / GroupRows + 1) * GroupRows);
            double xRead[GroupRows], yRead[GroupRows];
            auto rowsOf = [&](const ChunkedColumn& column, double* buffer) -> const double* {
                const std::span<const double> inMemory = column.chunk(chunk);
                if (!inMemory.empty()) return inMemory.data() + at;
                column.read(groupStart, std::span<double>(buffer, groupEnd - groupStart));
                return buffer;
            };
            const double* xs = rowsOf(x, xRead);
            const double* ys = rowsOf(y, yRead);
            for (; row < groupEnd; ++row) {
                const double px = xs[row - groupStart], py = ys[row - groupStart];
                enter(columnOf(px));
                if (std::isnan(py)) {
                    gap();
                    continue;
                }
                (gapInColumn ? tail : head).Add(row, px, py);
            }
        }
    }
    if (column != std::numeric_limits<long>::min()) endColumn();
    endPiece();
    return pieces;
}

} // namespace kilnwise::atmosphere
