#pragma once
// The figures of a run, row after row in input order, in memory that does
// not grow with the log: the rows and failed rows, the run's start, end
// and duration, the carbon potential's minimum, time-weighted mean and
// maximum, the time in and out of its band and of the temperature's band,
// and the time above the soot limit. A row's conditions hold from its own
// time until the next row's; the last row of the log adds no time. The
// same figures for one chosen stretch of the run (a range of rows, or of
// time) beside the whole run's.

#include "atmosphere/readings/reading_band.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

// What the statistics take of one row.
struct RowFacts {
    bool failed = false;  // the row's error field is not empty
    // Computed but marked (a reading outside where the probe and the model
    // hold): taken as a figure, and counted as taken.
    bool marked = false;
    // Computed but marked for a probe voltage outside the probe's range: a
    // controller's fault code (-999), reversed wiring or a broken cell, no
    // carbon potential a furnace had. Its potential is left out.
    bool probeFault = false;
    std::optional<long double> potential;    // wt-% C
    std::optional<long double> temperature;  // degrees C
    std::optional<long double> sootLimit;    // wt-% C, when the soot column is computed
    // The row's limits; unset where the band follows a setpoint column and
    // this row gives no setpoint, or where no band is set.
    std::optional<BandLimits> carbonBand, temperatureBand;
};

// A stretch of the run: rows first to last (counted from 1, both included),
// or the time from one instant to another, in seconds after the first
// row's time.
struct StretchChoice {
    enum class Kind { Rows, Time };
    Kind kind = Kind::Rows;
    std::uint64_t firstRow = 1, lastRow = std::numeric_limits<std::uint64_t>::max();
    double from = 0, to = 0;
};

// Rows first to last (counted from 1) whose value lay outside its band.
struct RowStretch {
    std::uint64_t first = 0, last = 0;
};

// The figures of one quantity against its band.
struct BandFigures {
    std::uint64_t rowsIn = 0, rowsOut = 0;
    std::uint64_t rowsUnknown = 0;  // no value, or no band for the row
    double secondsIn = 0, secondsOut = 0, secondsUnknown = 0;
};

// The figures of one quantity's values.
struct ValueFigures {
    std::uint64_t rows = 0;  // rows with a value
    long double min = 0, max = 0;
    long double rowSum = 0;       // for the mean by rows
    long double weightedSum = 0;  // value times the seconds it held
    double seconds = 0;           // the seconds the values held
    std::optional<long double> RowMean() const;
    std::optional<long double> TimeMean() const;
};

struct RunFigures {
    std::uint64_t rows = 0, failedRows = 0;
    // Marked rows whose carbon potential the figures take, and those left
    // out for their probe voltage (RowFacts::probeFault).
    std::uint64_t markedTaken = 0, markedLeftOut = 0;
    // On the run's clock: seconds from 1970-01-01 00:00 of the log's own
    // clock when it writes dates, else from midnight of the first day.
    // Unset without a usable time.
    std::optional<double> start, end;
    double seconds = 0;
    ValueFigures carbon, temperature;
    BandFigures carbonBand, temperatureBand;
    std::uint64_t rowsAboveSoot = 0;
    double secondsAboveSoot = 0;
    std::uint64_t rowsWithSootLimit = 0;
    // The first stretches of rows outside each band, as many as
    // StretchesKept; stretchesDropped tells how many more there were.
    std::vector<RowStretch> carbonOut, temperatureOut;
    std::uint64_t stretchesDropped = 0;
};

class RunStatistics {
public:
    static constexpr std::size_t StretchesKept = 10000;

    // Without time, the rows are counted and their values taken, and no
    // time is added. A time stretch then holds no rows.
    explicit RunStatistics(std::optional<StretchChoice> stretch = std::nullopt) : stretch_(stretch) {}

    // The next row in input order, with its time on the run's clock (unset
    // once the time is no longer read: every time figure is then refused).
    void Add(const RowFacts& facts, std::optional<double> time);
    // The last row's figures, once every row is in.
    void Finish();

    const RunFigures& run() const { return run_; }
    const std::optional<RunFigures>& stretch() const { return stretchFigures_; }
    const std::optional<StretchChoice>& stretchChoice() const { return stretch_; }

private:
    // Adds row (counted from 1) to figures, holding for seconds from its
    // time from when timed.
    void Count(RunFigures& figures, const RowFacts& facts, std::uint64_t row, double from, double seconds,
               bool timed);

    std::optional<StretchChoice> stretch_;
    RunFigures run_;
    std::optional<RunFigures> stretchFigures_;
    std::uint64_t rowsSeen_ = 0;
    bool hasPending_ = false;
    RowFacts pending_;
    std::optional<double> pendingTime_;
    std::optional<double> origin_;  // the first row's time
};

} // namespace kilnwise::atmosphere
