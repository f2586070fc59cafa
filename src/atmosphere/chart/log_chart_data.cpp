#include "atmosphere/chart/log_chart_data.h"

#include "atmosphere/chart/log_time.h"
#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/decimal_mark.h"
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
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::size_t> IndexOf(const std::vector<std::string>& names, std::string_view name, std::size_t from) {
    for (std::size_t i = from; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    return std::nullopt;
}

} // namespace

// What the collector knows of the output since the last header, and the
// time axis so far. The text is read on the writing thread; with blocks,
// each block's rows on a worker, which reads only fields and
// timeAxisEnded.
struct LogChartCollector::State {
    explicit State(ColumnChoice c) : choice(std::move(c)) {}

    ColumnChoice choice;
    std::string pending;  // the bytes after the last whole line
    bool headerRead = false;
    bool formatSettled = false;  // the decimal mark known: from the run, or checked on the first rows
    std::optional<char> separator;
    std::optional<BatchColumns> given;  // the run's own columns, with blocks
    std::optional<BatchColumns> columns;  // the run's, or resolved from choice as the engine resolves them
    ChartFields fields;
    std::string xTitle;
    // Reading Write's text.
    std::optional<ChartRowReader> textReader;
    ChartRows textRows;

    // The time axis: once it ends, every row is placed by its number.
    bool timeFailed = false;
    std::atomic<bool> timeAxisEnded{false};  // timeFailed, for the workers to skip reading times
    std::string timeNote;
    bool timeHasDate = false;
    double timeOrigin = 0, lastTime = 0, dayOffset = 0;
    std::uint64_t rows = 0;
    std::vector<double> x;
};

// A block's rows read on the worker that computed them, handed over on the
// writing thread; dropped when the collector started over meanwhile.
class LogChartCollector::BlockReading : public BlockOutputReader::Block {
public:
    BlockReading(LogChartCollector& collector, std::shared_ptr<State> state)
        : collector_(collector), state_(std::move(state)), reader_(state_->fields) {}

    void Read(std::string_view rows) noexcept override {
        try {
            reader_.Read(rows, !state_->timeAxisEnded.load(std::memory_order_relaxed), rows_);
            read_ = true;
        } catch (const std::exception&) {
            // Only the chart misses this block; the run goes on.
            read_ = false;
        }
    }

    void Written(std::string_view rows) noexcept override {
        if (!read_) return;
        read_ = false;
        const std::lock_guard writing(collector_.writeMutex_);
        if (collector_.state_ != state_) return;
        try {
            collector_.Append(*state_, reader_, rows_, rows);
        } catch (const std::exception&) {
            // The chart is a view of the output: it never fails the run.
        }
    }

private:
    LogChartCollector& collector_;
    std::shared_ptr<State> state_;
    ChartRowReader reader_;
    ChartRows rows_;
    bool read_ = false;
};

void LogChartCollector::ReadHeader(State& state, std::string_view line) {
    if (!state.separator) {
        // The header ends with the engine's error column, after the separator.
        std::string_view end = line;
        if (end.ends_with("\"error\"")) end.remove_suffix(7);
        else if (end.ends_with("error")) end.remove_suffix(5);
        if (end.empty()) return;
        state.separator = end.back();
    }
    std::vector<CsvField> fields;
    std::string scratch;
    std::string_view record;
    ReadRecord(line, *state.separator, fields, record);
    std::vector<std::string> names;
    for (const CsvField& field : fields) names.emplace_back(FieldValue(field, scratch));
    // The log's own columns may hold a "carbon_potential": the engine's
    // is the last one.
    std::optional<std::size_t> potential;
    for (std::size_t i = names.size(); i-- > 0;) {
        if (names[i] == "carbon_potential") {
            potential = i;
            break;
        }
    }
    if (!potential) return;
    state.headerRead = true;
    ChartFields& chart = state.fields;
    chart.separator = *state.separator;
    chart.potential = *potential;
    chart.format = state.choice.numberFormat;
    if (state.given) {
        state.columns = state.given;
        chart.format = state.given->numberFormat;
        state.formatSettled = true;
    } else {
        std::vector<std::string_view> input(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(*potential));
        std::string error;
        state.columns = ResolveColumns(input, state.choice, error);
    }
    std::string temperatureName;
    if (state.columns && state.columns->ColumnOf(BatchInput::Temp) < *potential) {
        chart.temperature = state.columns->ColumnOf(BatchInput::Temp);
        chart.temperatureUnit = state.columns->unit[static_cast<std::size_t>(BatchInput::Temp)];
        temperatureName = names[*chart.temperature];
    }
    chart.sootLimit = IndexOf(names, "soot_limit_carbon_potential (%C)", *potential);
    chart.warning = IndexOf(names, std::string(WarningColumnName), *potential);
    const std::pair<std::string_view, std::string_view> readings[] = {
        {"dew_point_carbon_potential (%C)", "dew point"}, {"co2_carbon_potential (%C)", "CO2"}};
    std::vector<std::string> measuredNames;
    for (const auto& [column, name] : readings) {
        if (auto index = IndexOf(names, column, *potential)) {
            chart.measured.push_back(*index);
            measuredNames.emplace_back(name);
        }
    }
    for (std::size_t i = 0; i < *potential; ++i) {
        if (NamesTimeColumn(names[i])) {
            chart.time = i;
            break;
        }
    }
    state.xTitle = chart.time ? names[*chart.time] : "Row";

    const std::lock_guard lock(mutex_);
    data_.xTitle = state.xTitle;
    data_.xIsTime = chart.time.has_value();
    data_.temperatureColumn = temperatureName;
    data_.sootLimit.clear();
    data_.outsideModel.clear();
    data_.markedRows = 0;
    data_.measured.clear();
    for (const std::string& name : measuredNames) data_.measured.emplace_back(name, ChunkedColumn());
}

// Seconds after the first row's time; NaN once a row's time cannot be
// read or goes back, from which on the chart counts rows instead.
double LogChartCollector::Time(State& state, ChartRowReader& rowReader, const ChartRows& rows, std::size_t row,
                               std::string_view text) {
    auto fail = [&](const std::string& why) {
        state.timeFailed = true;
        state.timeAxisEnded.store(true, std::memory_order_relaxed);
        state.timeNote = EscapedControls(state.xTitle) + ": row " + std::to_string(state.rows) + ", " +
                         Quoted(rowReader.TimeText(text, row)) + ", " + why + "; x is the row number";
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

void LogChartCollector::Append(State& state, ChartRowReader& rowReader, const ChartRows& rows,
                               std::string_view text) {
    const std::uint64_t before = state.rows;
    const bool timed = state.fields.time && !state.timeFailed;
    state.x.clear();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        ++state.rows;
        // Times read from a block that was read after the axis ended are
        // not there, nor needed.
        const double x = state.fields.time && !state.timeFailed && row < rows.seconds.size()
                             ? Time(state, rowReader, rows, row, text)
                             : NaN;
        state.x.push_back(state.timeFailed || !state.fields.time ? static_cast<double>(state.rows) : x);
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
    if (state.fields.time && !state.timeFailed) {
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

void LogChartCollector::ReadText(State& state, std::string_view bytes) {
    state.pending.append(bytes);
    std::string_view text = state.pending;
    const std::size_t lastEnd = text.find_last_of('\n');
    if (lastEnd == std::string_view::npos) return;
    std::string_view lines = text.substr(0, lastEnd + 1);
    while (!state.headerRead && !lines.empty()) {
        std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
        if (line.empty()) continue;
        if (SeparatorLine(line)) {
            if (!state.separator) state.separator = line[4];
            continue;
        }
        ReadHeader(state, line);
        if (!state.headerRead) {
            // Not the engine's output: nothing to chart, and nothing kept.
            state.pending.clear();
            return;
        }
    }
    if (state.headerRead && !state.formatSettled && !lines.empty()) {
        // The engine picks the log's decimal mark from its separator and
        // first row (decimal_mark.h); its results follow it.
        state.formatSettled = true;
        if (state.columns && !state.choice.decimalChosen) {
            state.fields.format.decimalSymbol =
                LogDecimalMark(lines, *state.separator, *state.columns, state.fields.format.decimalSymbol);
        }
    }
    if (state.headerRead && !lines.empty()) {
        if (!state.textReader) state.textReader.emplace(state.fields);
        state.textReader->Read(lines, !state.timeFailed, state.textRows);
        Append(state, *state.textReader, state.textRows, lines);
    }
    state.pending.erase(0, lastEnd + 1);
}

LogChartCollector::LogChartCollector(ByteSink& next, ColumnChoice choice)
    : next_(next), choice_(std::move(choice)), state_(std::make_shared<State>(choice_)) {}

void LogChartCollector::Write(std::string_view bytes) {
    next_.Write(bytes);
    if (readsBlocks_) return;
    const std::lock_guard writing(writeMutex_);
    State& state = *state_;
    try {
        ReadText(state, bytes);
    } catch (const std::exception&) {
        // The chart is a view of the output: it never fails the run. What
        // was read is kept; the rest of this write is not charted.
        state.pending.clear();
    }
}

void LogChartCollector::ReadBlocksOf(BatchOptions& options) {
    readsBlocks_ = true;
    options.outputReader = this;
}

void LogChartCollector::HeaderWritten(std::string_view header, const BatchColumns& columns, char separator) {
    const std::lock_guard writing(writeMutex_);
    State& state = *state_;
    try {
        state.separator = separator;
        state.given = columns;
        ReadText(state, header);
    } catch (const std::exception&) {
        // No header, no chart: the run itself goes on.
        state.headerRead = false;
    }
}

std::unique_ptr<BlockOutputReader::Block> LogChartCollector::NewBlock() {
    const std::lock_guard writing(writeMutex_);
    if (!state_->headerRead) return nullptr;
    return std::make_unique<BlockReading>(*this, state_);
}

std::shared_ptr<const LogChartData> LogChartCollector::Snapshot() const {
    std::lock_guard lock(mutex_);
    return std::make_shared<const LogChartData>(data_);
}

void LogChartCollector::Restart() {
    std::lock_guard writing(writeMutex_);
    state_ = std::make_shared<State>(choice_);
    std::lock_guard lock(mutex_);
    data_ = LogChartData();
}

} // namespace kilnwise::atmosphere
