#include "atmosphere/chart/log_chart_data.h"

#include "atmosphere/chart/chunk_spill.h"

#include "atmosphere/readings/reading_range.h"

#include "atmosphere/log/log_time.h"
#include "atmosphere/log/time_column.h"
#include "atmosphere/units/unit_conversion.h"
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
        Chunk chunk;
        if (spare != nullptr) {
            chunk.memory = spare->Take();
        } else {
            chunk.memory = std::make_shared<std::vector<double>>();
            chunk.memory->reserve(ChunkRows);
        }
        chunk.rows = chunk.memory->data();
        chunks_.push_back(std::move(chunk));
    } else if (chunks_.back().memory.use_count() > 1) {
        // A snapshot holds this chunk: it keeps what it has, we write on
        // a copy. A count that drops meanwhile only costs a needless copy.
        auto copy = std::make_shared<std::vector<double>>();
        copy->reserve(ChunkRows);
        copy->assign(chunks_.back().memory->begin(), chunks_.back().memory->end());
        chunks_.back().memory = std::move(copy);
    }
    // Room for ChunkRows was made at once: the rows never move while it fills.
    chunks_.back().rows = chunks_.back().memory->data();
    return *chunks_.back().memory;
}

void ChunkedColumn::append(std::span<const double> values, SpareChunks* spare) {
    while (!values.empty()) {
        std::vector<double>& last = writableLast(spare);
        const std::size_t count = std::min(ChunkRows - last.size(), values.size());
        last.insert(last.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
        size_ += count;
        values = values.subspan(count);
        if (last.size() == ChunkRows) keepFull();
    }
}

namespace {

constexpr double Unread = std::numeric_limits<double>::quiet_NaN();

// The groups of a full chunk's rows.
void GroupRowsOf(const double* rows, const double* xs, std::vector<ChunkedColumn::GroupExtremes>& groups,
                 std::vector<ChunkedColumn::GapParts>& gapParts) {
    constexpr std::size_t GroupRows = ChunkedColumn::GroupRows;
    groups.resize(ChunkedColumn::ChunkRows / GroupRows);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ChunkedColumn::GroupExtremes& group = groups[g];
        const double* values = rows + g * GroupRows;
        // First the extremes alone, in a loop without branches (a NaN is
        // never less nor greater, so it is passed over); then the first row
        // of each, as the decimation of the rows one by one keeps it.
        double least = std::numeric_limits<double>::infinity(), greatest = -least;
        unsigned numbers = 0;
        for (std::size_t i = 0; i < GroupRows; ++i) {
            const double value = values[i];
            least = value < least ? value : least;
            greatest = value > greatest ? value : greatest;
            numbers += value == value ? 1U : 0U;
        }
        group.numbers = static_cast<std::uint16_t>(numbers);
        if (numbers == 0) continue;
        std::size_t leastAt = 0, greatestAt = 0;
        while (!(values[leastAt] == least)) ++leastAt;
        while (!(values[greatestAt] == greatest)) ++greatestAt;
        group.least = least, group.greatest = greatest;
        group.leastAt = static_cast<std::uint16_t>(g * GroupRows + leastAt);
        group.greatestAt = static_cast<std::uint16_t>(g * GroupRows + greatestAt);
        group.leastX = xs[group.leastAt], group.greatestX = xs[group.greatestAt];
        if (numbers == GroupRows) continue;
        group.gapParts = static_cast<std::uint32_t>(gapParts.size());
        ChunkedColumn::GapParts& parts = gapParts.emplace_back();
        std::size_t firstGap = 0, lastGap = GroupRows - 1;
        while (!std::isnan(values[firstGap])) ++firstGap;
        while (!std::isnan(values[lastGap])) --lastGap;
        auto extremesOf = [&](std::size_t from, std::size_t to, ChunkedColumn::Extremes& part) {
            for (std::size_t i = from; i < to; ++i) {
                const double value = values[i];
                if (std::isnan(value)) continue;
                const auto at = static_cast<std::uint16_t>(g * GroupRows + i);
                if (part.numbers == 0 || value < part.least) part.least = value, part.leastAt = at, part.leastX = xs[at];
                if (part.numbers == 0 || value > part.greatest) {
                    part.greatest = value, part.greatestAt = at, part.greatestX = xs[at];
                }
                ++part.numbers;
            }
        };
        extremesOf(0, firstGap, parts.before);
        extremesOf(firstGap + 1, lastGap, parts.between);
        extremesOf(lastGap + 1, GroupRows, parts.after);
    }
}

} // namespace

ChunkedColumn::ChunkGroups ChunkedColumn::groups(std::size_t chunk, const ChunkedColumn& x) const {
    if (chunk >= groups_.size() || chunk * ChunkRows + ChunkRows > x.size()) return {};
    LazyGroups& lazy = *groups_[chunk];
    std::call_once(lazy.made, [&] {
        // Read from the spill where the rows are there.
        std::vector<double> rows, xs;
        const double* ys = chunks_[chunk].rows;
        // A whole chunk read once, past the cache of rows read lately.
        auto readWhole = [chunk](const ChunkedColumn& column, std::vector<double>& into) {
            into.resize(ChunkRows);
            if (!column.spill_->Read(column.chunks_[chunk].spilledAt, into)) std::fill(into.begin(), into.end(), Unread);
            return into.data();
        };
        if (!chunks_[chunk].memory) ys = readWhole(*this, rows);
        const double* xRows = x.chunks_[chunk].memory ? x.chunks_[chunk].rows : readWhole(x, xs);
        GroupRowsOf(ys, xRows, lazy.groups, lazy.gapParts);
    });
    return {lazy.groups, lazy.gapParts};
}

double ChunkedColumn::spilledRow(std::size_t row) const {
    double value = Unread;
    read(row, std::span<double>(&value, 1));
    return value;
}

struct ChunkedColumn::ReadRows {
    // At most this many (8 MiB): all are dropped when it is reached.
    static constexpr std::size_t MaxGroups = 2048;
    std::mutex mutex;
    std::unordered_map<std::size_t, std::vector<double>> groups;  // by the group's first row
};

void ChunkedColumn::spillTo(std::shared_ptr<ChunkSpill> spill) {
    spill_ = std::move(spill);
    readRows_ = spill_ ? std::make_shared<ReadRows>() : nullptr;
}

void ChunkedColumn::read(std::size_t from, std::span<double> into) const {
    while (!into.empty()) {
        const Chunk& chunk = chunks_[from / ChunkRows];
        const std::size_t at = from % ChunkRows;
        if (chunk.memory) {
            const std::size_t count = std::min(into.size(), ChunkRows - at);
            std::copy_n(chunk.rows + at, count, into.data());
            from += count;
            into = into.subspan(count);
            continue;
        }
        // From the spill, a group of rows at a time.
        const std::size_t first = from / GroupRows * GroupRows;
        const std::size_t count = std::min(into.size(), first + GroupRows - from);
        const std::lock_guard lock(readRows_->mutex);
        auto found = readRows_->groups.find(first);
        if (found == readRows_->groups.end()) {
            std::vector<double> rows(GroupRows);
            if (!spill_->Read(chunk.spilledAt + (first % ChunkRows) * sizeof(double), rows)) {
                std::fill_n(into.data(), count, Unread);
                from += count;
                into = into.subspan(count);
                continue;
            }
            if (readRows_->groups.size() >= ReadRows::MaxGroups) readRows_->groups.clear();
            found = readRows_->groups.emplace(first, std::move(rows)).first;
        }
        std::copy_n(found->second.data() + (from - first), count, into.data());
        from += count;
        into = into.subspan(count);
    }
}

void ChunkedColumn::keepFull() {
    Chunk& full = chunks_.back();
    const std::vector<double>& rows = *full.memory;
    groups_.push_back(std::make_shared<LazyGroups>());
    full.anyNumber = std::any_of(rows.begin(), rows.end(), [](double value) { return !std::isnan(value); });
    if (spill_) {
        // Kept in memory where the spill cannot take it (its disk full):
        // the chart loses no row.
        if (const std::optional<std::uint64_t> at = spill_->Keep(rows)) {
            full.spilledAt = *at;
            full.rows = nullptr;
            full.memory.reset();
        }
    }
}

bool ChunkedColumn::anyNumber() const {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        if (c < groups_.size() ? chunks_[c].anyNumber
                               : std::any_of(chunk(c).begin(), chunk(c).end(), [](double v) { return !std::isnan(v); })) {
            return true;
        }
    }
    return false;
}

void ChunkedColumn::clear() {
    chunks_.clear();
    groups_.clear();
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

// The inputs a chart offers as series of their own: the temperature is
// the chart's own already; the alloy and its percentage are none.
bool ChartedAsSeries(Input input) {
    return input == Input::Probe || input == Input::Co || !IsModelInput(input);
}

Unit GasReadingUnit(Input input, const GasColumns& gas) {
    return input == Input::DewPoint ? gas.dewPointUnit : input == Input::H2 ? gas.h2Unit : Unit::Percent;
}

// A unit as a series' readout writes it after a figure: none for a bare
// fraction.
std::string SeriesUnit(Unit unit) {
    return unit == Unit::Fraction ? std::string() : std::string(UnitSymbol(unit));
}

// A typed input as the log writes it: in the unit of its column, a
// temperature in degrees Celsius. Within the row's calculation settings.
double ChartedInput(const RowInput& input) {
    if (!input.read) return NaN;
    if (QuantityOf(input.unit) == Quantity::Temperature) return Charted(input.value);
    return Charted(FromModelUnit(input.value, input.unit));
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

namespace {

// The unit a header writes in brackets, as written ("%" of "CO2 (%)"); empty for none.
std::string UnitOfHeader(std::string_view header) {
    const std::size_t open = header.rfind('(');
    const std::size_t close = header.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    std::string_view unit = header.substr(open + 1, close - open - 1);
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    return std::string(unit);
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

namespace {

// How a kept column's value is taken from a row.
struct ColumnReading {
    enum class From : std::uint8_t {
        Field,            // the field's text as a number
        FieldFahrenheit,  // the same, in degrees Fahrenheit, kept in Celsius
        Input,            // the row's typed input (ChartedInput)
    };
    From from = From::Field;
    Input input = Input::Probe;
    std::size_t field = 0;
    // The unit of the input's column, and whether a number in it is the
    // model's own (a temperature is kept in degrees Celsius whatever its
    // column writes): then no conversion is asked for in each row.
    Unit unit = Unit::Millivolt;
    bool asTaken = false;
};

bool TakenAsModelHasIt(Input input, Unit unit) {
    return DefinitionOf(input).quantity == Quantity::Temperature || unit == ModelUnit(QuantityOf(unit)) ||
           unit == Unit::Atm;
}

// A kept column's value of a row.
double ColumnValue(const ColumnReading& reading, const LogRow& row, char separator) {
    if (reading.from == ColumnReading::From::Input) {
        const RowInput& input = row.input(reading.input);
        // A reading in the column's unit, where that is the model's, is
        // charted as the model took it; any other through the conversion.
        if (reading.asTaken && input.unit == reading.unit) return input.read ? Charted(input.value) : NaN;
        return ChartedInput(input);
    }
    double value = reading.field < row.fields.size() ? FieldNumber(row.fields[reading.field].raw, separator) : NaN;
    if (reading.from == ColumnReading::From::FieldFahrenheit) value = (value - 32) * 5 / 9;
    return value;
}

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
    // The log's other columns kept as numbers: their fields, and by
    // column how a row's value is made (from its text, or the input it is
    // read as, whose typed value the chart takes), decided once here
    // rather than asked again in every row.
    std::vector<std::size_t> columns;
    std::vector<ColumnReading> readings;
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

// The cache line of the processors the engine runs on. Workers write
// their blocks' columns at every row: two whose vectors' ends shared a
// line would take it from each other at every row (on a million-row log
// that cost the run more than taking the rows did).
inline constexpr std::size_t CacheLine = 64;

// A column of a block's rows whose vector lies on a line of its own.
struct alignas(CacheLine) RowsOnTheirOwnLine {
    std::vector<double> rows;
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

    // The columns below hold room for more rows than the block has: its
    // rows are the first count, written in place, so that a row costs one
    // look at the room left rather than one in every column. The room
    // stays from block to block.
    std::size_t count = 0;
    std::size_t room = 0;
    std::vector<double> potential;    // wt-% C; NaN where the row failed or is marked
    // The rows with a warning, by their place in the block, and their
    // potential (NaN where it failed): few, so not a figure per row.
    std::vector<std::pair<std::size_t, double>> marked;
    std::uint64_t markedRows = 0;     // the figures in marked, counted on the worker
    std::vector<double> temperature;  // degrees Celsius
    std::vector<double> sootLimit;    // empty without its figure
    std::vector<RowsOnTheirOwnLine> measured;
    std::vector<RowsOnTheirOwnLine> columns;  // as State::columns

    std::size_t size() const { return count; }

    // Room for twice the rows in each column the run charts.
    void Grow(bool sootLimitCharted) {
        room = std::max<std::size_t>(2 * room, 1024);
        potential.resize(room);
        temperature.resize(room);
        if (sootLimitCharted) sootLimit.resize(room);
        for (RowsOnTheirOwnLine& column : measured) column.rows.resize(room);
        for (RowsOnTheirOwnLine& column : columns) column.rows.resize(room);
    }
    // The first count rows of a column.
    std::span<const double> Rows(const std::vector<double>& column) const {
        return std::span<const double>(column.data(), std::min(count, column.size()));
    }

    void BeginTimes(const TimeColumnForm& form) {
        seconds.clear();
        clockOffsets.clear();
        first.reset();
        timeFailure.reset();
        line = TimeLine();
        timeReader = LogTimeReader(form);
    }

    // The next row's time, on the worker; read: as the run read it, when
    // it did (LogRow::timeAsWritten), so that it is not read twice.
    void AddTime(std::string_view text, const std::optional<LogTime>* read) {
        const std::size_t row = seconds.size();
        auto fail = [&](std::string_view why) {
            timeFailure = row;
            timeFailureWhy = why;
            timeFailureText = text;
        };
        const std::optional<LogTime> written = timeFailure ? std::nullopt
                                               : read != nullptr ? *read
                                                                 : timeReader.ReadAsWritten(text);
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
// On lines of its own, as its columns are: another worker's block beside
// it in memory never shares a line with it.
class alignas(CacheLine) LogChartCollector::BlockReading : public RowSink::Block {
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
        rows_.count = 0;
        rows_.marked.clear();
        rows_.markedRows = 0;
        taken_ = true;
    }

    void Row(const LogRow& row) noexcept override {
        if (!taken_) return;
        try {
            const State& state = *state_;
            if (readTimes_) rows_.AddTime(row.time, row.timeRead ? &row.timeAsWritten : nullptr);
            const std::size_t at = rows_.count;
            if (at == rows_.room) rows_.Grow(state.sootLimit.has_value());
            const double potential = Charted(row.potential);
            // A computed row with a warning is a cross, off the curve.
            const bool marked = !row.warning.empty();
            rows_.potential[at] = marked ? NaN : potential;
            if (marked) {
                rows_.marked.emplace_back(at, potential);
                rows_.markedRows += std::isnan(potential) ? 0 : 1;
            }
            rows_.temperature[at] = state.temperature ? ChartedTemperature(row.input(Input::Temp)) : NaN;
            if (state.sootLimit) rows_.sootLimit[at] = Charted(row.added[*state.sootLimit]);
            for (std::size_t i = 0; i < state.measured.size(); ++i) {
                rows_.measured[i].rows[at] = Charted(row.added[state.measured[i]]);
            }
            for (std::size_t i = 0; i < state.readings.size(); ++i) {
                rows_.columns[i].rows[at] = ColumnValue(state.readings[i], row, state.separator);
            }
            rows_.count = at + 1;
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

LogChartCollector::LogChartCollector(bool inputSeries) : state_(std::make_shared<State>()), inputSeries_(inputSeries) {}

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
        // A column the run reads as an input is taken as the row's typed
        // input (no text read twice); the alloy and its percentage are
        // no series.
        std::optional<Input> readAs;
        for (const InputDefinition& definition : InputTable) {
            if (columns.ColumnOf(definition.input) == field) readAs = definition.input;
        }
        if (readAs) {
            if (!inputSeries_ || !ChartedAsSeries(*readAs) || (!IsModelInput(*readAs) && !header.gasReadingsRead)) {
                continue;
            }
            const bool inDegrees = DefinitionOf(*readAs).quantity == Quantity::Temperature;
            const Unit unit = *readAs == Input::Probe || *readAs == Input::Co ? columns.Of(*readAs).unit
                                                                              : GasReadingUnit(*readAs, columns.gas);
            state.columns.push_back(field);
            state.readings.push_back(
                {ColumnReading::From::Input, *readAs, field, unit, TakenAsModelHasIt(*readAs, unit)});
            columnSeries.push_back({header.fields[field],
                                    inDegrees ? ColumnQuantity::Temperature : ColumnQuantity::Other,
                                    ChunkedColumn(), readAs, inDegrees ? std::string() : SeriesUnit(unit)});
            continue;
        }
        const ColumnQuantity quantity = QuantityOfHeader(header.fields[field]);
        const std::string unit = Lowered(header.fields[field]);
        const bool fahrenheit = quantity == ColumnQuantity::Temperature &&
                                (unit.find("°f") != std::string::npos || unit.find("degf") != std::string::npos);
        state.columns.push_back(field);
        state.readings.push_back(
            {fahrenheit ? ColumnReading::From::FieldFahrenheit : ColumnReading::From::Field, Input::Probe, field});
        columnSeries.push_back({header.fields[field], quantity, ChunkedColumn(), std::nullopt,
                                quantity == ColumnQuantity::Other ? UnitOfHeader(header.fields[field]) : std::string()});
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
    if (!spillFolder_.empty()) {
        if (const std::shared_ptr<ChunkSpill> spill = OpenChunkSpill(spillFolder_)) {
            for (ChunkedColumn* column : {&data_.x, &data_.potential, &data_.temperature, &data_.sootLimit,
                                          &data_.outsideModel}) {
                column->spillTo(spill);
            }
            for (auto& measured : data_.measured) measured.second.spillTo(spill);
            for (LogColumnSeries& series : data_.columns) series.values.spillTo(spill);
        }
    }
}

void LogChartCollector::SpillRowsTo(std::string folder) {
    const std::lock_guard writing(writeMutex_);
    spillFolder_ = std::move(folder);
}

std::unique_ptr<RowSink::Block> LogChartCollector::NewBlock() {
    const std::lock_guard writing(writeMutex_);
    if (!state_->started) return nullptr;
    return std::make_unique<BlockReading>(*this, state_);
}

ByModelInput<bool> LogChartCollector::InputsRead() const {
    ByModelInput<bool> read{};
    // A computed row gives these three as the model took them; only a
    // failed row's are read again from its text.
    read[Input::Temp] = true;
    if (inputSeries_) {
        for (Input input : {Input::Probe, Input::Co}) read[input] = true;
    }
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
    data_.potential.append(rows.Rows(rows.potential), spare);
    data_.temperature.append(rows.Rows(rows.temperature), spare);
    if (state.sootLimit) data_.sootLimit.append(rows.Rows(rows.sootLimit), spare);
    // NaN but in the rows marked, laid out as x is.
    auto nextMarked = rows.marked.begin();
    data_.outsideModel.appendEach(
        rows.size(),
        [&](std::size_t row) {
            if (nextMarked == rows.marked.end() || nextMarked->first != row) return NaN;
            return (nextMarked++)->second;
        },
        spare);
    data_.markedRows += rows.markedRows;
    for (std::size_t i = 0; i < rows.measured.size() && i < data_.measured.size(); ++i) {
        data_.measured[i].second.append(rows.Rows(rows.measured[i].rows), spare);
    }
    for (std::size_t i = 0; i < rows.columns.size() && i < data_.columns.size(); ++i) {
        data_.columns[i].values.append(rows.Rows(rows.columns[i].rows), spare);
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
