#pragma once
// A processed log's rows as a chart over time, taken from the row values
// the run computes, so that the chart shows exactly what the output file
// holds.

#include "atmosphere/log/log_row.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace kilnwise::atmosphere {

// A column of numbers kept in chunks of ChunkRows. A full chunk never
// changes again, so copies (the snapshots) share it; appending to a last
// chunk that a copy shares copies that one chunk first. Copying a column
// of a million rows thus copies about 120 pointers, not the rows. Given a
// spill (chunk_spill.h), a full chunk moves to its file and is read from
// there, so that memory holds the last chunk and the groups alone.
class SpareChunks;
class ChunkSpill;

class ChunkedColumn {
public:
    static constexpr std::size_t ChunkRows = 8192;
    // A full chunk's rows in groups of GroupRows, each with its least and
    // greatest number, so that a redraw of many rows per pixel column takes
    // a group at a time instead of a row: its cost follows the pixels.
    static constexpr std::size_t GroupRows = 512;
    struct Extremes {
        double least = 0, greatest = 0;          // the first row of each, as min/max decimation keeps them
        double leastX = 0, greatestX = 0;        // their rows' x, so that a redraw need not read x
        std::uint16_t leastAt = 0, greatestAt = 0;  // their rows, counted in the chunk
        std::uint16_t numbers = 0;                  // the rows that are not NaN
    };
    // A NaN is a gap in the curve: the rows of a group with a gap before
    // its first NaN, those between its first and its last, those after its
    // last.
    struct GapParts {
        Extremes before, between, after;
    };
    struct GroupExtremes : Extremes {
        std::uint32_t gapParts = 0;  // with some rows NaN and some not: its parts, in the chunk's
    };
    struct ChunkGroups {
        std::span<const GroupExtremes> groups;
        std::span<const GapParts> gapParts;
        bool empty() const { return groups.empty(); }
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    double operator[](std::size_t row) const {
        const Chunk& chunk = chunks_[row / ChunkRows];
        return chunk.memory ? chunk.rows[row % ChunkRows] : spilledRow(row);
    }
    // Copies rows [from, from + into.size()) into into, for loops over many
    // rows (a row the spill cannot read back is NaN, a gap).
    void read(std::size_t from, std::span<double> into) const;
    std::size_t chunkCount() const { return chunks_.size(); }
    // Rows [ChunkRows * chunk, ...) of a chunk in memory in one piece;
    // empty for one in the spill (read reads it).
    std::span<const double> chunk(std::size_t index) const {
        const Chunk& chunk = chunks_[index];
        return chunk.memory ? std::span<const double>(chunk.rows, chunk.memory->size()) : std::span<const double>();
    }
    // Full chunks from now on go to spill (none: they stay in memory).
    void spillTo(std::shared_ptr<ChunkSpill> spill);
    // The groups of a full chunk (ChunkRows / GroupRows of them) with the
    // x of their extremes from x, the column the rows are drawn over (the
    // chart's x, the same at every call: the groups are made once); empty for
    // the last chunk while it fills.
    // Made by the first redraw that asks, not on the run's thread that
    // fills the chunk; the copies share them.
    ChunkGroups groups(std::size_t chunk, const ChunkedColumn& x) const;
    // Whether any row holds a number.
    bool anyNumber() const;

    void push_back(double value);
    // A new chunk comes from spare when given.
    void append(std::span<const double> values, SpareChunks* spare = nullptr);
    // Appends valueOf(0), ..., valueOf(count - 1) straight into the chunks,
    // for a column computed as it is laid out (no vector in between).
    template <class ValueOf>
    void appendEach(std::size_t count, ValueOf valueOf, SpareChunks* spare = nullptr) {
        for (std::size_t i = 0; i < count;) {
            std::vector<double>& last = writableLast(spare);
            const std::size_t end = std::min(count, i + (ChunkRows - last.size()));
            for (; i < end; ++i) last.push_back(valueOf(i));
            size_ = (chunks_.size() - 1) * ChunkRows + last.size();
            if (last.size() == ChunkRows) keepFull();
        }
    }
    void clear();

private:
    // The chunk the next row goes into, made or copied when it is full or
    // a snapshot shares it.
    std::vector<double>& writableLast(SpareChunks* spare);
    // Makes the last chunk, just filled, one to group, and moves it to the spill.
    void keepFull();

    double spilledRow(std::size_t row) const;

    struct Chunk {
        std::shared_ptr<std::vector<double>> memory;  // none once in the spill
        const double* rows = nullptr;                 // memory's rows
        std::uint64_t spilledAt = 0;                  // where the spill keeps them
        bool anyNumber = false;                       // of a full chunk
    };
    std::vector<Chunk> chunks_;
    std::shared_ptr<ChunkSpill> spill_;
    // The spill's rows read lately, by GroupRows, shared by the copies: the
    // series of one redraw read the same rows of x at the same pixels.
    struct ReadRows;
    std::shared_ptr<ReadRows> readRows_;
    // One per full chunk, shared by the copies as the chunks are.
    struct LazyGroups {
        std::once_flag made;
        std::vector<GroupExtremes> groups;
        std::vector<GapParts> gapParts;
    };
    std::vector<std::shared_ptr<LazyGroups>> groups_;
    std::size_t size_ = 0;
};

// Chunks for ChunkedColumns made ahead on other threads, their memory
// already touched, so that the thread that appends the rows does not wait
// for fresh pages: on a million-row log that waiting was most of what the
// chart added to the run's own thread.
class SpareChunks {
public:
    // Makes chunks until count are ready, on the calling thread.
    void Fill(std::size_t count);
    // An empty chunk with room for ChunkRows: a spare one, or a new one.
    std::shared_ptr<std::vector<double>> Take();

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<std::vector<double>>> chunks_;
};

// What a log column measures, by the unit its header writes: which of the
// chart's axes it may share.
enum class ColumnQuantity {
    Temperature,  // "(°C)", "(degC)", "(°F)": values kept in degrees Celsius
    Carbon,       // "(%C)", "(wt-% C)": the carbon potential's axis
    Other,        // mV, CO, dew point: an axis of its own
};

struct LogColumnSeries {
    std::string name;  // the header as the log writes it: "Setpoint (%C)"
    ColumnQuantity quantity = ColumnQuantity::Other;
    ChunkedColumn values;
    // A column the run reads as an input (probe, CO, H2, a dew point or CO2
    // reading) is taken from the row's typed input, not from its text: that
    // input. Its values are in the unit the log writes it in (unit), a
    // temperature's in degrees Celsius as every temperature column's.
    std::optional<Input> input;
    // The symbol of the unit the values are in ("mV", "%"): of the input's
    // column, or as the header of another column writes it in brackets
    // ("m3/h" of "Flow (m3/h)"), by which two columns may share an axis;
    // empty for a fraction of 1 atm, a temperature, a carbon column and a
    // header that writes none.
    std::string unit;
};

// Reads a header's bracketed unit as a quantity.
ColumnQuantity QuantityOfHeader(std::string_view header);

// At most this many of the log's other columns are kept for the chart.
inline constexpr std::size_t MaxChartedColumns = 12;

struct LogChartData {
    // The time column's header without its bracketed unit ("Elapsed" of
    // "Elapsed (min)"), or "Row number" where x counts rows.
    std::string xTitle;
    bool xIsTime = false; // x is seconds from the first row's time
    // With xIsTime: the first row's time (LogTime::seconds), in seconds
    // from 1970-01-01 00:00 when it writes dates (of UTC where it writes
    // an offset), from the run's start for an elapsed time, else from
    // midnight (timeHasDate and timeElapsed false). A time of day that
    // goes back rolls over to the next day. Without xIsTime, 0 and false.
    double timeOrigin = 0;
    bool timeHasDate = false;
    bool timeElapsed = false;
    // How far the log's own clock runs ahead of timeOrigin + x, from each x
    // on (a zone offset written, an hour a clock change put on or took
    // off; LogTime::clockOffset): labels show the log's clock. Ascending x.
    std::vector<std::pair<double, double>> clockOffsets;
    // Why x is the row number although the log has a time column
    // ("time column 'Time': row 17, '12:61', is not a time; ..."); empty
    // otherwise.
    std::string xNote;
    // One entry per output row, in order. x is ascending (equal times may
    // repeat); the row number counts data rows from 1.
    ChunkedColumn x;
    ChunkedColumn potential;    // wt-% C; NaN where the row failed
    ChunkedColumn temperature;  // degrees Celsius; NaN where the row has none
    // The header name of the temperature column read, "" when none is read
    // (the temperature is then NaN in every row).
    std::string temperatureColumn;
    ChunkedColumn sootLimit;    // wt-% C; empty when the output has no such column
    // The carbon potential of each row computed with a warning (outside
    // where the probe and the model hold), NaN in the others, whose
    // potential is NaN where this is not; empty when the output has no
    // warning column.
    ChunkedColumn outsideModel;
    std::uint64_t markedRows = 0;
    // Measured cross-check readings as carbon potentials, by name ("dew
    // point", "CO2"); NaN in rows without a reading.
    std::vector<std::pair<std::string, ChunkedColumn>> measured;
    // The log's other columns as numbers (a setpoint, a second
    // thermocouple, and those the run reads as inputs besides the
    // temperature: probe, CO, the gas readings), each by its header as the
    // log writes it, in the log's order; NaN where a row's field is no
    // number. The chart draws them only when asked.
    std::vector<LogColumnSeries> columns;

    std::size_t rows() const { return x.size(); }
};

// The chart's rows, taken from the run's row values (log_row.h): a sink of
// the pipeline beside the CSV output, so that the chart shows exactly the
// figures the output file holds. Hand it to a run as BatchOptions::rowSink.
// Each block's rows are taken on the worker that computed them, and laid
// out on the time axis on the run's thread in input order. Snapshot may be
// called from another thread while a run goes on, a few times a second,
// without copying every row each time.
class LogChartCollector : public RowSink {
public:
    // inputSeries: the columns the run reads as inputs are kept as series
    // to show (LogChartData::columns); a chart that never shows them (the
    // printed report's) leaves them out and costs the run nothing for them.
    explicit LogChartCollector(bool inputSeries = true);
    ~LogChartCollector() override;
    std::shared_ptr<const LogChartData> Snapshot() const;
    // The log started over (a followed log was truncated or replaced): the
    // next run's header begins a new chart, and the blocks of the last
    // run still in flight are dropped.
    void Restart();

    void Started(const LogRowHeader& header) override;
    std::unique_ptr<Block> NewBlock() override;
    // Full chunks of rows go to a file in folder (chunk_spill.h) from the
    // next run on, so that memory does not grow with the log; in memory
    // where the file cannot be made.
    void SpillRowsTo(std::string folder);

    // The temperature, the probe voltage and CO, which the chart offers
    // as series, and the gas readings.
    ByModelInput<bool> InputsRead() const override;
    bool GasReadingsRead() const override { return inputSeries_; }

private:
    struct State;
    struct BlockRows;
    class BlockReading;

    // Lays a block's rows out on the x axis after the rows before and
    // hands them over to the data.
    void Append(State& state, const BlockRows& rows);
    bool PlaceTimes(State& state, const BlockRows& rows, double& shift, double& clockShift);

    std::string spillFolder_;   // "" to keep every row in memory
    std::mutex writeMutex_;     // one hand-over, Started or Restart at a time
    mutable std::mutex mutex_;  // guards data_, which the run's thread appends to and Snapshot copies
    LogChartData data_;
    // Rows are laid out under writeMutex_ alone (and taken on the
    // workers), so a Snapshot waits only for the hand-over, never for the
    // reading.
    std::shared_ptr<State> state_;
    bool inputSeries_ = true;
};

} // namespace kilnwise::atmosphere
