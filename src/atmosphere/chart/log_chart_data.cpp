#include "atmosphere/chart/log_chart_data.h"

#include "atmosphere/chart/log_time.h"
#include "atmosphere/wording/quoted.h"
#include "atmosphere/wording/reading_range_text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace kilnwise::atmosphere {

void ChunkedColumn::push_back(double value) { append(std::span<const double>(&value, 1)); }

void ChunkedColumn::append(std::span<const double> values) {
    while (!values.empty()) {
        const std::size_t used = size_ % ChunkRows;
        if (used == 0) {
            chunks_.push_back(std::make_shared<std::vector<double>>());
            chunks_.back()->reserve(ChunkRows);
        } else if (chunks_.back().use_count() > 1) {
            // A snapshot holds this chunk: it keeps what it has, we write on
            // a copy. A count that drops meanwhile only costs a needless copy.
            auto copy = std::make_shared<std::vector<double>>();
            copy->reserve(ChunkRows);
            copy->assign(chunks_.back()->begin(), chunks_.back()->end());
            chunks_.back() = std::move(copy);
        }
        const std::size_t count = std::min(ChunkRows - used, values.size());
        chunks_.back()->insert(chunks_.back()->end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
        size_ += count;
        values = values.subspan(count);
    }
}

void ChunkedColumn::clear() {
    chunks_.clear();
    size_ = 0;
}

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double Charted(long double value) {
    const double charted = static_cast<double>(value);
    return std::isfinite(charted) ? charted : NaN;
}

double Charted(const RowResult& result) { return result.computed ? Charted(result.value) : NaN; }

} // namespace

// What the collector knows of the run since its header, and the time axis
// so far. Laid out on the run's thread; a worker reads only what Started
// set, and timeAxisEnded.
struct LogChartCollector::State {
    bool started = false;
    bool timed = false;        // the log has a time column
    bool temperature = false;  // the temperature is read from a column
    std::optional<std::size_t> sootLimit;  // in LogRow::added
    std::vector<std::size_t> measured;     // in LogRow::added
    std::string xTitle;

    // The time axis: once it ends, every row is placed by its number.
    bool timeFailed = false;
    std::atomic<bool> timeAxisEnded{false};  // timeFailed, for the workers to skip reading times
    std::string timeNote;
    bool timeHasDate = false;
    double timeOrigin = 0, lastTime = 0, dayOffset = 0;
    std::uint64_t rows = 0;
    std::vector<double> x;
};

// One block's rows as the chart's values: an entry per row in each column,
// NaN where the row has none.
struct LogChartCollector::BlockRows {
    // The time column as ReadLogTime reads it, not yet on the axis: seconds
    // (NaN where it cannot be read), whether the text has a date, and the
    // texts, for saying where the axis stopped. Empty when the times were
    // not read.
    std::vector<double> seconds;
    std::vector<unsigned char> dated;
    std::string timeTexts;
    std::vector<std::size_t> timeEnds;
    std::vector<double> potential;    // wt-% C; NaN where the row failed or is marked
    std::vector<double> marked;       // wt-% C of a row with a warning, NaN elsewhere
    std::vector<double> temperature;  // degrees Celsius
    std::vector<double> sootLimit;    // empty without its figure
    std::vector<std::vector<double>> measured;

    std::size_t size() const { return potential.size(); }
    std::string_view TimeText(std::size_t row) const {
        const std::size_t begin = row == 0 ? 0 : timeEnds[row - 1];
        return std::string_view(timeTexts).substr(begin, timeEnds[row] - begin);
    }
};

// A block's rows taken on the worker that computed them, handed over on
// the run's thread; dropped when the collector started over meanwhile.
class LogChartCollector::BlockReading : public RowSink::Block {
public:
    BlockReading(LogChartCollector& collector, std::shared_ptr<State> state)
        : collector_(collector), state_(std::move(state)) {
        rows_.measured.resize(state_->measured.size());
    }

    void Begin() noexcept override {
        readTimes_ = state_->timed && !state_->timeAxisEnded.load(std::memory_order_relaxed);
        rows_.seconds.clear();
        rows_.dated.clear();
        rows_.timeTexts.clear();
        rows_.timeEnds.clear();
        rows_.potential.clear();
        rows_.marked.clear();
        rows_.temperature.clear();
        rows_.sootLimit.clear();
        for (std::vector<double>& column : rows_.measured) column.clear();
        taken_ = true;
    }

    void Row(const LogRow& row) noexcept override {
        if (!taken_) return;
        try {
            const State& state = *state_;
            if (readTimes_) {
                const std::optional<LogTime> time = ReadLogTime(row.time);
                rows_.seconds.push_back(time ? time->seconds : NaN);
                rows_.dated.push_back(time && time->hasDate ? 1 : 0);
                rows_.timeTexts.append(row.time);
                rows_.timeEnds.push_back(rows_.timeTexts.size());
            }
            const double potential = Charted(row.potential);
            // A computed row with a warning is a cross, off the curve.
            const bool marked = !row.warning.empty();
            rows_.potential.push_back(marked ? NaN : potential);
            rows_.marked.push_back(marked ? potential : NaN);
            rows_.temperature.push_back(state.temperature ? Charted(row.input(BatchInput::Temp).value) : NaN);
            if (state.sootLimit) rows_.sootLimit.push_back(Charted(row.added[*state.sootLimit]));
            for (std::size_t i = 0; i < state.measured.size(); ++i) {
                rows_.measured[i].push_back(Charted(row.added[state.measured[i]]));
            }
        } catch (const std::exception&) {
            // Only the chart misses this block (memory ran out); the run
            // goes on.
            taken_ = false;
        }
    }

    void Written() noexcept override {
        if (!taken_) return;
        taken_ = false;
        const std::lock_guard writing(collector_.writeMutex_);
        if (collector_.state_ != state_) return;
        try {
            collector_.Append(*state_, rows_);
        } catch (const std::exception&) {
            // The chart is a view of the output: it never fails the run.
        }
    }

private:
    LogChartCollector& collector_;
    std::shared_ptr<State> state_;
    BlockRows rows_;
    bool readTimes_ = false;
    bool taken_ = false;
};

LogChartCollector::LogChartCollector() : state_(std::make_shared<State>()) {}

LogChartCollector::~LogChartCollector() = default;

void LogChartCollector::Started(const LogRowHeader& header) {
    const std::lock_guard writing(writeMutex_);
    // A run after a Restart, or a run after another: its own chart.
    if (state_->started) state_ = std::make_shared<State>();
    State& state = *state_;
    state.started = true;
    const BatchColumns& columns = *header.columns;
    std::string temperatureName;
    const std::size_t temperature = columns.ColumnOf(BatchInput::Temp);
    if (temperature != NoColumn && temperature < header.fields.size()) {
        state.temperature = true;
        temperatureName = header.fields[temperature];
    }
    std::vector<std::string> measuredNames;
    for (std::size_t i = 0; i < header.added.size(); ++i) {
        switch (header.added[i]) {
        case AddedResult::SootLimitPotential: state.sootLimit = i; break;
        case AddedResult::DewPointPotential:
            state.measured.push_back(i);
            measuredNames.emplace_back("dew point");
            break;
        case AddedResult::CarbonDioxidePotential:
            state.measured.push_back(i);
            measuredNames.emplace_back("CO2");
            break;
        default: break;
        }
    }
    state.timed = header.timeColumn.has_value();
    state.xTitle = header.timeColumn ? header.fields[*header.timeColumn] : "Row";

    const std::lock_guard lock(mutex_);
    data_ = LogChartData();
    data_.xTitle = state.xTitle;
    data_.xIsTime = state.timed;
    data_.temperatureColumn = temperatureName;
    for (const std::string& name : measuredNames) data_.measured.emplace_back(name, ChunkedColumn());
}

std::unique_ptr<RowSink::Block> LogChartCollector::NewBlock() {
    const std::lock_guard writing(writeMutex_);
    if (!state_->started) return nullptr;
    return std::make_unique<BlockReading>(*this, state_);
}

// Seconds after the first row's time; NaN once a row's time cannot be
// read or goes back, from which on the chart counts rows instead.
double LogChartCollector::Time(State& state, const BlockRows& rows, std::size_t row) {
    auto fail = [&](const std::string& why) {
        state.timeFailed = true;
        state.timeAxisEnded.store(true, std::memory_order_relaxed);
        state.timeNote = EscapedControls(state.xTitle) + ": row " + std::to_string(state.rows) + ", " +
                         Quoted(rows.TimeText(row)) + ", " + why + "; x is the row number";
        return NaN;
    };
    const double read = rows.seconds[row];
    const bool hasDate = rows.dated[row] != 0;
    if (std::isnan(read)) return fail("is not a time this chart reads (year-month-day hour:minute or hour:minute)");
    if (state.rows == 1) {
        state.timeHasDate = hasDate;
        state.timeOrigin = state.lastTime = read;
        return 0;
    }
    if (hasDate != state.timeHasDate) return fail("is written differently from the rows before it");
    double seconds = read + state.dayOffset;
    if (seconds < state.lastTime) {
        if (state.timeHasDate) return fail("is earlier than the row before it");
        // A time of day that goes back has passed midnight.
        state.dayOffset += 86400;
        seconds += 86400;
    }
    state.lastTime = seconds;
    return seconds - state.timeOrigin;
}

void LogChartCollector::Append(State& state, const BlockRows& rows) {
    const std::uint64_t before = state.rows;
    const bool timed = state.timed && !state.timeFailed;
    state.x.clear();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        ++state.rows;
        // Times taken from a block that was read after the axis ended are
        // not there, nor needed.
        const double x = state.timed && !state.timeFailed && row < rows.seconds.size() ? Time(state, rows, row) : NaN;
        state.x.push_back(state.timeFailed || !state.timed ? static_cast<double>(state.rows) : x);
    }
    const bool timeEndedHere = timed && state.timeFailed;
    if (timeEndedHere) {
        for (std::size_t row = 0; row < state.x.size(); ++row) state.x[row] = static_cast<double>(before + row + 1);
    }

    const std::lock_guard lock(mutex_);
    if (timeEndedHere) {
        // Every row so far, and those to come, by its number: never a time
        // axis with some rows in the wrong place.
        data_.xIsTime = false;
        data_.xNote = state.timeNote;
        data_.timeOrigin = 0;
        data_.timeHasDate = false;
        const std::size_t placed = data_.x.size();
        data_.x.clear();
        for (std::size_t row = 1; row <= placed; ++row) data_.x.push_back(static_cast<double>(row));
    }
    if (state.timed && !state.timeFailed) {
        data_.timeOrigin = state.timeOrigin;
        data_.timeHasDate = state.timeHasDate;
    }
    data_.x.append(state.x);
    data_.potential.append(rows.potential);
    data_.temperature.append(rows.temperature);
    data_.sootLimit.append(rows.sootLimit);
    data_.outsideModel.append(rows.marked);
    for (const double value : rows.marked) data_.markedRows += std::isnan(value) ? 0 : 1;
    for (std::size_t i = 0; i < rows.measured.size() && i < data_.measured.size(); ++i) {
        data_.measured[i].second.append(rows.measured[i]);
    }
}

std::shared_ptr<const LogChartData> LogChartCollector::Snapshot() const {
    std::lock_guard lock(mutex_);
    return std::make_shared<const LogChartData>(data_);
}

void LogChartCollector::Restart() {
    std::lock_guard writing(writeMutex_);
    state_ = std::make_shared<State>();
    std::lock_guard lock(mutex_);
    data_ = LogChartData();
}

} // namespace kilnwise::atmosphere
