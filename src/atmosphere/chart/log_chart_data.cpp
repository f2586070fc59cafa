#include "atmosphere/chart/log_chart_data.h"

#include "atmosphere/readings/reading_range.h"

#include "atmosphere/log/log_time.h"
#include "atmosphere/log/time_column.h"
#include "atmosphere/wording/quoted.h"
#include "atmosphere/wording/reading_range_text.h"
#include "atmosphere/wording/time_text.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace kilnwise::atmosphere {

void SpareChunks::Fill(std::size_t count) {
    std::size_t missing = 0;
    {
        const std::lock_guard lock(mutex_);
        missing = count > chunks_.size() ? count - chunks_.size() : 0;
    }
    std::vector<std::shared_ptr<std::vector<double>>> made;
    made.reserve(missing);
    for (std::size_t i = 0; i < missing; ++i) {
        // Written once here, so that its pages are there when it is filled.
        auto chunk = std::make_shared<std::vector<double>>(ChunkedColumn::ChunkRows);
        chunk->clear();
        made.push_back(std::move(chunk));
    }
    const std::lock_guard lock(mutex_);
    for (auto& chunk : made) {
        if (chunks_.size() >= count) break;
        chunks_.push_back(std::move(chunk));
    }
}

std::shared_ptr<std::vector<double>> SpareChunks::Take() {
    {
        const std::lock_guard lock(mutex_);
        if (!chunks_.empty()) {
            auto chunk = std::move(chunks_.back());
            chunks_.pop_back();
            return chunk;
        }
    }
    auto chunk = std::make_shared<std::vector<double>>();
    chunk->reserve(ChunkedColumn::ChunkRows);
    return chunk;
}

void ChunkedColumn::push_back(double value) { append(std::span<const double>(&value, 1)); }

std::vector<double>& ChunkedColumn::writableLast(SpareChunks* spare) {
    if (size_ % ChunkRows == 0) {
        if (spare != nullptr) {
            chunks_.push_back(spare->Take());
        } else {
            chunks_.push_back(std::make_shared<std::vector<double>>());
            chunks_.back()->reserve(ChunkRows);
        }
    } else if (chunks_.back().use_count() > 1) {
        // A snapshot holds this chunk: it keeps what it has, we write on
        // a copy. A count that drops meanwhile only costs a needless copy.
        auto copy = std::make_shared<std::vector<double>>();
        copy->reserve(ChunkRows);
        copy->assign(chunks_.back()->begin(), chunks_.back()->end());
        chunks_.back() = std::move(copy);
    }
    return *chunks_.back();
}

void ChunkedColumn::append(std::span<const double> values, SpareChunks* spare) {
    while (!values.empty()) {
        std::vector<double>& last = writableLast(spare);
        const std::size_t count = std::min(ChunkRows - last.size(), values.size());
        last.insert(last.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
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

// A temperature outside where the probe and the model hold is no point of
// the temperature curve: a controller's fault code (-999) would draw the
// curve down to it and squash the scale of every real reading, and one the
// run only marked (0 degrees C) is shown by the row's cross.
double ChartedTemperature(const RowInput& temperature) {
    if (!temperature.read) return NaN;
    if (!(temperature.value >= ModelLowestCelsius && temperature.value <= ModelHighestCelsius)) return NaN;
    return Charted(temperature.value);
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// A field as a number: blanks and quotes around it ignored, a decimal
// comma where the log's separator is not a comma; NaN for anything else.
double FieldNumber(std::string_view raw, char separator) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!raw.empty() && blank(raw.front())) raw.remove_prefix(1);
    while (!raw.empty() && blank(raw.back())) raw.remove_suffix(1);
    if (raw.empty() || raw.size() > 64) return NaN;
    char text[64];
    std::size_t length = 0;
    for (char c : raw) text[length++] = (c == ',' && separator != ',') ? '.' : c;
    const char* begin = text;
    if (*begin == '+') ++begin;
    double value = NaN;
    const auto [end, error] = std::from_chars(begin, text + length, value);
    if (error != std::errc() || end != text + length || !std::isfinite(value)) return NaN;
    return value;
}

} // namespace

ColumnQuantity QuantityOfHeader(std::string_view header) {
    const std::size_t open = header.rfind('(');
    const std::size_t close = header.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return ColumnQuantity::Other;
    std::string unit = Lowered(header.substr(open + 1, close - open - 1));
    unit.erase(std::remove(unit.begin(), unit.end(), ' '), unit.end());
    if (unit == "°c" || unit == "degc" || unit == "°f" || unit == "degf") return ColumnQuantity::Temperature;
    if (unit == "%c" || unit == "wt-%c" || unit == "wt%c") return ColumnQuantity::Carbon;
    return ColumnQuantity::Other;
}

// What the collector knows of the run since its header, and the time axis
// so far. Laid out on the run's thread; a worker reads only what Started
// set, and timeAxisEnded.
struct LogChartCollector::State {
    bool started = false;
    bool timed = false;        // the log has a time column
    bool temperature = false;  // the temperature is read from a column
    std::optional<std::size_t> sootLimit;  // in LogRow::added
    std::vector<std::size_t> measured;     // in LogRow::added
    // The log's other columns kept as numbers: their fields, and whether
    // each is in degrees Fahrenheit (kept in Celsius).
    std::vector<std::size_t> columns;
    std::vector<bool> fahrenheit;
    char separator = ',';
    std::string xTitle;
    std::string timeColumn;  // its header, as the log writes it
    TimeColumnForm timeForm;

    // The time axis: once it ends, every row is placed by its number.
    bool timeFailed = false;
    std::atomic<bool> timeAxisEnded{false};  // timeFailed, for the workers to skip reading times
    std::string timeNote;
    bool timeHasDate = false, timeElapsed = false;
    double timeOrigin = 0, lastTime = 0;
    // The line of time up to the last row placed, across blocks.
    TimeLine line;
    std::uint64_t rows = 0;
    // Made on the workers for the columns' next chunks.
    SpareChunks spare;
    std::size_t Columns() const { return 4 + (sootLimit ? 1 : 0) + measured.size() + columns.size(); }
};

// One block's rows as the chart's values: an entry per row in each column,
// NaN where the row has none.
struct LogChartCollector::BlockRows {
    // The time column read on the worker and laid out on a line of the
    // block's own, from its first row; the run's thread only moves the
    // block onto the line of the rows before it (a day passed, a clock
    // changed at the block's first row). Empty when the times were not read.
    std::vector<double> seconds;  // on the block's line
    // Where the log's clock runs ahead of seconds by another amount than
    // the row before: (row, LogTime::clockOffset), from the first row.
    std::vector<std::pair<std::size_t, double>> clockOffsets;
    std::optional<LogTime> first;  // the block's first row's time, as written
    std::string firstTimeText;
    TimeLine line;  // the block's line after its last row
    // The first row of the block whose time ends the axis, whatever the
    // rows before the block: and why, and its text.
    std::optional<std::size_t> timeFailure;
    std::string_view timeFailureWhy;
    std::string timeFailureText;
    LogTimeReader timeReader;

    std::vector<double> potential;    // wt-% C; NaN where the row failed or is marked
    std::vector<double> marked;       // wt-% C of a row with a warning, NaN elsewhere
    std::uint64_t markedRows = 0;     // the figures in marked, counted on the worker
    std::vector<double> temperature;  // degrees Celsius
    std::vector<double> sootLimit;    // empty without its figure
    std::vector<std::vector<double>> measured;
    std::vector<std::vector<double>> columns;  // as State::columns

    std::size_t size() const { return potential.size(); }

    void BeginTimes(const TimeColumnForm& form) {
        seconds.clear();
        clockOffsets.clear();
        first.reset();
        timeFailure.reset();
        line = TimeLine();
        timeReader = LogTimeReader(form);
    }

    // The next row's time, on the worker.
    void AddTime(std::string_view text) {
        const std::size_t row = seconds.size();
        auto fail = [&](std::string_view why) {
            timeFailure = row;
            timeFailureWhy = why;
            timeFailureText = text;
        };
        const std::optional<LogTime> written = timeFailure ? std::nullopt : timeReader.ReadAsWritten(text);
        seconds.push_back(NaN);
        if (timeFailure) return;
        if (!written) return fail(NotATimeWhy);
        if (row == 0) {
            first = written;
            firstTimeText = text;
        } else if (written->hasDate != first->hasDate || written->elapsed != first->elapsed) {
            return fail(WrittenDifferentlyWhy);
        }
        const LogTime placed = line.Place(*written);
        if (row > 0 && placed.seconds < seconds[row - 1]) return fail(EarlierWhy);
        seconds.back() = placed.seconds;
        if (clockOffsets.empty() || clockOffsets.back().second != placed.clockOffset) {
            clockOffsets.emplace_back(row, placed.clockOffset);
        }
    }
};

// A block's rows taken on the worker that computed them, handed over on
// the run's thread; dropped when the collector started over meanwhile.
class LogChartCollector::BlockReading : public RowSink::Block {
public:
    BlockReading(LogChartCollector& collector, std::shared_ptr<State> state)
        : collector_(collector), state_(std::move(state)) {
        rows_.measured.resize(state_->measured.size());
        rows_.columns.resize(state_->columns.size());
    }

    void Begin() noexcept override {
        readTimes_ = state_->timed && !state_->timeAxisEnded.load(std::memory_order_relaxed);
        try {
            // Enough for two blocks the size of this one's last, in every column.
            const std::size_t chunks = rows_.size() / ChunkedColumn::ChunkRows + 1;
            state_->spare.Fill(2 * chunks * state_->Columns());
        } catch (const std::exception&) {
            // The columns then make their chunks as they go.
        }
        rows_.BeginTimes(state_->timeForm);
        rows_.potential.clear();
        rows_.marked.clear();
        rows_.markedRows = 0;
        rows_.temperature.clear();
        rows_.sootLimit.clear();
        for (std::vector<double>& column : rows_.measured) column.clear();
        for (std::vector<double>& column : rows_.columns) column.clear();
        taken_ = true;
    }

    void Row(const LogRow& row) noexcept override {
        if (!taken_) return;
        try {
            const State& state = *state_;
            if (readTimes_) rows_.AddTime(row.time);
            const double potential = Charted(row.potential);
            // A computed row with a warning is a cross, off the curve.
            const bool marked = !row.warning.empty();
            rows_.potential.push_back(marked ? NaN : potential);
            rows_.marked.push_back(marked ? potential : NaN);
            rows_.markedRows += marked && !std::isnan(potential) ? 1 : 0;
            rows_.temperature.push_back(state.temperature ? ChartedTemperature(row.input(Input::Temp)) : NaN);
            if (state.sootLimit) rows_.sootLimit.push_back(Charted(row.added[*state.sootLimit]));
            for (std::size_t i = 0; i < state.measured.size(); ++i) {
                rows_.measured[i].push_back(Charted(row.added[state.measured[i]]));
            }
            for (std::size_t i = 0; i < state.columns.size(); ++i) {
                const std::size_t field = state.columns[i];
                double value = field < row.fields.size() ? FieldNumber(row.fields[field].raw, state.separator) : NaN;
                if (state.fahrenheit[i]) value = (value - 32) * 5 / 9;
                rows_.columns[i].push_back(value);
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
    const std::size_t temperature = columns.ColumnOf(Input::Temp);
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
    state.timeForm = header.timeForm;
    if (header.timeColumn) state.timeColumn = header.fields[*header.timeColumn];
    state.separator = header.separator;
    std::vector<LogColumnSeries> columnSeries;
    for (std::size_t field = 0; field < header.fields.size() && state.columns.size() < MaxChartedColumns; ++field) {
        // The time and the temperature the chart draws already.
        if (field == header.timeColumn || field == header.dateColumn || (state.temperature && field == temperature)) {
            continue;
        }
        if (header.fields[field].empty()) continue;
        // Nor a column the model reads (probe, CO, a dew point or CO2
        // reading): kept for every row, those cost the run a fifth more
        // time and 30 MB on a million rows.
        bool modelInput = false;
        for (std::uint8_t input = 0; input <= static_cast<std::uint8_t>(Input::Co2); ++input) {
            modelInput = modelInput || columns.ColumnOf(static_cast<Input>(input)) == field;
        }
        if (modelInput) continue;
        const ColumnQuantity quantity = QuantityOfHeader(header.fields[field]);
        const std::string unit = Lowered(header.fields[field]);
        state.columns.push_back(field);
        state.fahrenheit.push_back(quantity == ColumnQuantity::Temperature &&
                                   (unit.find("°f") != std::string::npos || unit.find("degf") != std::string::npos));
        columnSeries.push_back({header.fields[field], quantity, ChunkedColumn()});
    }
    // The axis's own words give the unit and the form ("Elapsed (h:mm)").
    state.xTitle = header.timeColumn ? ReadTimeHeader(state.timeColumn).name : std::string(RowNumberTitle);
    if (state.xTitle.empty()) state.xTitle = state.timeColumn;

    const std::lock_guard lock(mutex_);
    data_ = LogChartData();
    data_.xTitle = state.xTitle;
    data_.xIsTime = state.timed;
    data_.temperatureColumn = temperatureName;
    for (const std::string& name : measuredNames) data_.measured.emplace_back(name, ChunkedColumn());
    data_.columns = std::move(columnSeries);
}

std::unique_ptr<RowSink::Block> LogChartCollector::NewBlock() {
    const std::lock_guard writing(writeMutex_);
    if (!state_->started) return nullptr;
    return std::make_unique<BlockReading>(*this, state_);
}

ByModelInput<bool> LogChartCollector::InputsRead() const {
    ByModelInput<bool> read{};
    read[Input::Temp] = true;
    return read;
}

// Places the block's times after the rows before it: seconds after the
// first row's time, until a row's time cannot be read or goes back, from
// which on the chart counts rows instead. False when the axis ended here.
// shift: what the block's rows move by onto the run's line of time, and
// clockShift what their clock offsets move by.
bool LogChartCollector::PlaceTimes(State& state, const BlockRows& rows, double& shift, double& clockShift) {
    auto fail = [&](std::size_t row, std::string_view why, std::string_view text) {
        state.timeFailed = true;
        state.timeAxisEnded.store(true, std::memory_order_relaxed);
        state.timeNote = AxisEndedText(state.timeColumn, state.rows + row + 1, text, why);
        return false;
    };
    const std::size_t count = rows.size();
    // Read after the axis ended, which this block's rows cannot undo.
    if (rows.seconds.size() != count) return fail(0, NotATimeWhy, "");
    if (count == 0) return true;
    if (rows.timeFailure == 0u) return fail(0, rows.timeFailureWhy, rows.timeFailureText);
    shift = 0;
    clockShift = 0;
    if (state.rows == 0) {
        state.timeHasDate = rows.first->hasDate;
        state.timeElapsed = rows.first->elapsed;
        state.timeOrigin = rows.seconds[0];
    } else if (rows.first->hasDate != state.timeHasDate || rows.first->elapsed != state.timeElapsed) {
        return fail(0, WrittenDifferentlyWhy, rows.firstTimeText);
    } else {
        const LogTime placed = state.line.Place(*rows.first);
        if (placed.seconds < state.lastTime) return fail(0, EarlierWhy, rows.firstTimeText);
        shift = placed.seconds - rows.seconds[0];
        clockShift = placed.clockOffset - rows.clockOffsets.front().second;
    }
    if (rows.timeFailure) return fail(*rows.timeFailure, rows.timeFailureWhy, rows.timeFailureText);
    state.line = rows.line;
    state.line.Shift(shift, clockShift);
    state.lastTime = rows.seconds.back() + shift;
    return true;
}

void LogChartCollector::Append(State& state, const BlockRows& rows) {
    const std::uint64_t before = state.rows;
    bool timeEndedHere = false;
    double shift = 0, clockShift = 0;  // what PlaceTimes moves this block's times by
    if (state.timed && !state.timeFailed && !PlaceTimes(state, rows, shift, clockShift)) timeEndedHere = true;
    const bool byTime = state.timed && !state.timeFailed;
    state.rows += rows.size();

    const std::lock_guard lock(mutex_);
    if (timeEndedHere) {
        // Every row so far, and those to come, by its number: never a time
        // axis with some rows in the wrong place, nor one titled as time.
        data_.xIsTime = false;
        data_.xTitle = RowNumberTitle;
        data_.xNote = state.timeNote;
        data_.timeOrigin = 0;
        data_.timeHasDate = false;
        data_.timeElapsed = false;
        data_.clockOffsets.clear();
        const std::size_t placed = data_.x.size();
        data_.x.clear();
        for (std::size_t row = 1; row <= placed; ++row) data_.x.push_back(static_cast<double>(row));
    }
    if (byTime) {
        data_.timeOrigin = state.timeOrigin;
        data_.timeHasDate = state.timeHasDate;
        data_.timeElapsed = state.timeElapsed;
    }
    SpareChunks* const spare = &state.spare;
    // x goes straight into its column, computed as it is laid out.
    if (byTime) {
        const double moved = shift - state.timeOrigin;
        for (const auto& [row, offset] : rows.clockOffsets) {
            const double x = rows.seconds[row] + moved;
            if (data_.clockOffsets.empty() || data_.clockOffsets.back().second != offset + clockShift) {
                data_.clockOffsets.emplace_back(x, offset + clockShift);
            }
        }
        data_.x.appendEach(rows.size(), [&](std::size_t row) { return rows.seconds[row] + moved; }, spare);
    } else {
        data_.x.appendEach(rows.size(), [&](std::size_t row) { return static_cast<double>(before + row + 1); }, spare);
    }
    data_.potential.append(rows.potential, spare);
    data_.temperature.append(rows.temperature, spare);
    data_.sootLimit.append(rows.sootLimit, spare);
    data_.outsideModel.append(rows.marked, spare);
    data_.markedRows += rows.markedRows;
    for (std::size_t i = 0; i < rows.measured.size() && i < data_.measured.size(); ++i) {
        data_.measured[i].second.append(rows.measured[i], spare);
    }
    for (std::size_t i = 0; i < rows.columns.size() && i < data_.columns.size(); ++i) {
        data_.columns[i].values.append(rows.columns[i], spare);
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
