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
// doubles, as the rows are: a million rows go through Add. Their x is
// looked up only when a pixel column is done, so a group taken whole reads
// no row of x.
struct Run {
    std::size_t count = 0;
    double leastY = 0, greatestY = 0;
    std::size_t leastRow = 0, greatestRow = 0;

    void Add(std::size_t row, double y) {
        if (count == 0 || y < leastY) leastY = y, leastRow = row;
        if (count == 0 || y > greatestY) greatestY = y, greatestRow = row;
        ++count;
    }
    void Merge(const Run& other) {
        if (other.count == 0) return;
        if (count == 0 || other.leastY < leastY) leastY = other.leastY, leastRow = other.leastRow;
        if (count == 0 || other.greatestY > greatestY) greatestY = other.greatestY, greatestRow = other.greatestRow;
        count += other.count;
    }
    void AppendTo(std::vector<ChartPoint>& piece, const ChunkedColumn& x) const {
        if (count == 0) return;
        const ChartPoint least{x[leastRow], leastY};
        if (count == 1 || leastRow == greatestRow) {
            piece.push_back(least);
            return;
        }
        const ChartPoint greatest{x[greatestRow], greatestY};
        if (leastRow < greatestRow) {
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
            head.AppendTo(piece, x);
        } else {
            if (middle.count > 0) {
                std::vector<ChartPoint> alone;
                middle.AppendTo(alone, x);
                pieces.push_back(std::move(alone));
            }
            tail.AppendTo(piece, x);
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
            head.AppendTo(piece, x);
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
        const double* xs = x.chunk(chunk).data();
        const double* ys = y.chunk(chunk).data();
        const std::span<const ChunkedColumn::GroupExtremes> groups = y.groups(chunk);
        // x ascends: a group's least is its first row's x, its greatest its last's.
        const std::span<const ChunkedColumn::GroupExtremes> xGroups = x.groups(chunk);
        const std::size_t end = std::min(last, chunkStart + ChunkedColumn::ChunkRows);
        while (row < end) {
            const std::size_t at = row - chunkStart;
            // A whole group in one pixel column, with a number in every
            // row or in none, is taken as its extremes: what its rows one
            // by one would give (NaNs in a row are one gap).
            if (at % GroupRows == 0 && row + GroupRows <= end && !groups.empty() && !xGroups.empty()) {
                const ChunkedColumn::GroupExtremes& group = groups[at / GroupRows];
                const ChunkedColumn::GroupExtremes& xGroup = xGroups[at / GroupRows];
                const long pixel = columnOf(xGroup.least);
                if ((group.numbers == 0 || group.numbers == GroupRows) && xGroup.numbers == GroupRows &&
                    columnOf(xGroup.greatest) == pixel) {
                    enter(pixel);
                    if (group.numbers == 0) {
                        gap();
                    } else {
                        Run extremes;
                        extremes.count = GroupRows;
                        extremes.leastY = group.least, extremes.leastRow = chunkStart + group.leastAt;
                        extremes.greatestY = group.greatest, extremes.greatestRow = chunkStart + group.greatestAt;
                        (gapInColumn ? tail : head).Merge(extremes);
                    }
                    row += GroupRows;
                    continue;
                }
            }
            const std::size_t groupEnd = std::min(end, chunkStart + (at / GroupRows + 1) * GroupRows);
            for (; row < groupEnd; ++row) {
                const double px = xs[row - chunkStart], py = ys[row - chunkStart];
                enter(columnOf(px));
                if (std::isnan(py)) {
                    gap();
                    continue;
                }
                (gapInColumn ? tail : head).Add(row, py);
            }
        }
    }
    if (column != std::numeric_limits<long>::min()) endColumn();
    endPiece();
    return pieces;
}

} // namespace kilnwise::atmosphere
