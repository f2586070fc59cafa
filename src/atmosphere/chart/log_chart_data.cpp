#include "atmosphere/chart/log_chart_data.h"

#include "atmosphere/chart/log_time.h"
#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/decimal_mark.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace kilnwise::atmosphere {

void ChunkedColumn::push_back(double value) {
    if (size_ % ChunkRows == 0) {
        chunks_.push_back(std::make_shared<std::vector<double>>());
        chunks_.back()->reserve(ChunkRows);
    } else if (chunks_.back().use_count() > 1) {
        // A snapshot holds this chunk: it keeps what it has, we write on a
        // copy. A count that drops meanwhile only costs a needless copy.
        auto copy = std::make_shared<std::vector<double>>();
        copy->reserve(ChunkRows);
        copy->assign(chunks_.back()->begin(), chunks_.back()->end());
        chunks_.back() = std::move(copy);
    }
    chunks_.back()->push_back(value);
    ++size_;
}

void ChunkedColumn::clear() {
    chunks_.clear();
    size_ = 0;
}

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A result the engine wrote: digits, a sign, an exponent and the decimal
// symbol, no grouping. Empty (a failed row) and anything else is a gap.
double ResultValue(std::string_view text, char decimalSymbol) {
    if (text.empty() || text.size() > 40) return NaN;
    char buffer[48];
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = text[i] == decimalSymbol ? '.' : text[i];
    double value = NaN;
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), value);
    if (error != std::errc() || end != buffer + text.size() || !std::isfinite(value)) return NaN;
    return value;
}

std::optional<std::size_t> IndexOf(const std::vector<std::string>& names, std::string_view name, std::size_t from) {
    for (std::size_t i = from; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    return std::nullopt;
}

} // namespace

// What the writing thread knows of the output so far, and the rows read
// since the last hand-over to the data.
struct LogChartCollector::Reader {
    explicit Reader(ColumnChoice c) : choice(std::move(c)) {}

    ColumnChoice choice;
    std::string pending;  // the bytes after the last whole line
    bool headerRead = false;
    bool formatSettled = false;  // the decimal mark checked on the first rows
    std::optional<char> separator;
    NumberFormat format;
    std::size_t potentialColumn = 0;
    std::optional<std::size_t> temperatureColumn;
    Unit temperatureUnit = Unit::Celsius;
    std::optional<BatchColumns> columns;
    std::optional<std::size_t> sootColumn;
    std::vector<std::size_t> measuredColumns;
    std::optional<std::size_t> timeColumn;
    bool timeFailed = false;
    bool timeHasDate = false;
    double timeOrigin = 0, lastTime = 0, dayOffset = 0;
    std::uint64_t rows = 0;
    std::string lastTemperatureText;
    double lastTemperature = NaN;
    std::vector<CsvField> fields;
    std::string scratch;

    // Rows read and not yet handed over; header facts for the data.
    LogChartData fresh;
    bool headerNew = false;
    bool timeFailedNew = false;

    void ReadHeader(std::string_view line);
    void ReadRow(std::string_view record);
    double Temperature(std::string_view text);
    double Time(std::string_view text);
    void Read(std::string_view bytes);
};

void LogChartCollector::Reader::ReadHeader(std::string_view line) {
    if (!separator) {
        // The header ends with the engine's error column, after the separator.
        std::string_view end = line;
        if (end.ends_with("\"error\"")) end.remove_suffix(7);
        else if (end.ends_with("error")) end.remove_suffix(5);
        if (end.empty()) return;
        separator = end.back();
    }
    std::string_view record;
    ReadRecord(line, *separator, fields, record);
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
    headerRead = true;
    headerNew = true;
    potentialColumn = *potential;
    format = choice.numberFormat;
    std::vector<std::string_view> input(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(*potential));
    std::string error;
    columns = ResolveColumns(input, choice, error);
    if (columns && columns->ColumnOf(BatchInput::Temp) != NoColumn) {
        temperatureColumn = columns->ColumnOf(BatchInput::Temp);
        temperatureUnit = columns->unit[static_cast<std::size_t>(BatchInput::Temp)];
        fresh.temperatureColumn = names[*temperatureColumn];
    }
    sootColumn = IndexOf(names, "soot_limit_carbon_potential (%C)", *potential);
    const std::pair<std::string_view, std::string_view> readings[] = {
        {"dew_point_carbon_potential (%C)", "dew point"}, {"co2_carbon_potential (%C)", "CO2"}};
    for (const auto& [column, name] : readings) {
        if (auto index = IndexOf(names, column, *potential)) {
            measuredColumns.push_back(*index);
            fresh.measured.emplace_back(std::string(name), ChunkedColumn());
        }
    }
    for (std::size_t i = 0; i < *potential; ++i) {
        if (NamesTimeColumn(names[i])) {
            timeColumn = i;
            break;
        }
    }
    fresh.xTitle = timeColumn ? names[*timeColumn] : "Row";
    fresh.xIsTime = timeColumn.has_value();
}

// The temperature as the engine read it, in degrees Celsius: the same
// column, the same unit, converted as the engine converts. A log repeats
// its steady values, so the last text is kept.
double LogChartCollector::Reader::Temperature(std::string_view text) {
    if (text == lastTemperatureText && !lastTemperatureText.empty()) return lastTemperature;
    lastTemperatureText.assign(text);
    try {
        ExtendedPrecisionScope scope;
        const long double value = TextToNumber(text, format);
        const long double celsius = temperatureUnit == Unit::Celsius ? value : ToModelUnit(value, temperatureUnit);
        lastTemperature = std::isfinite(celsius) ? static_cast<double>(celsius) : NaN;
    } catch (const std::exception&) {
        lastTemperature = NaN;
    }
    return lastTemperature;
}

// Seconds after the first row's time; NaN once a row's time cannot be
// read or goes back, from which on the chart counts rows instead.
double LogChartCollector::Reader::Time(std::string_view text) {
    const std::optional<LogTime> time = ReadLogTime(text);
    auto fail = [&](const std::string& why) {
        timeFailed = true;
        timeFailedNew = true;
        fresh.xNote = fresh.xTitle + ": row " + std::to_string(rows) + ", '" + std::string(text) + "', " + why +
                      "; x is the row number";
        return NaN;
    };
    if (!time) return fail("is not a time this chart reads (year-month-day hour:minute or hour:minute)");
    if (rows == 1) {
        timeHasDate = time->hasDate;
        timeOrigin = lastTime = time->seconds;
        return 0;
    }
    if (time->hasDate != timeHasDate) return fail("is written differently from the rows before it");
    double seconds = time->seconds + dayOffset;
    if (seconds < lastTime) {
        if (timeHasDate) return fail("is earlier than the row before it");
        // A time of day that goes back has passed midnight.
        dayOffset += 86400;
        seconds += 86400;
    }
    lastTime = seconds;
    return seconds - timeOrigin;
}

void LogChartCollector::Reader::ReadRow(std::string_view record) {
    ReadRecord(record, *separator, fields, record);
    ++rows;
    auto value = [&](std::size_t column) {
        return column < fields.size() ? FieldValue(fields[column], scratch) : std::string_view();
    };
    if (timeColumn && !timeFailed) {
        const double x = Time(value(*timeColumn));
        fresh.x.push_back(timeFailed ? static_cast<double>(rows) : x);
    } else {
        fresh.x.push_back(static_cast<double>(rows));
    }
    fresh.potential.push_back(ResultValue(value(potentialColumn), format.decimalSymbol));
    fresh.temperature.push_back(temperatureColumn ? Temperature(value(*temperatureColumn)) : NaN);
    if (sootColumn) fresh.sootLimit.push_back(ResultValue(value(*sootColumn), format.decimalSymbol));
    for (std::size_t i = 0; i < measuredColumns.size(); ++i) {
        fresh.measured[i].second.push_back(ResultValue(value(measuredColumns[i]), format.decimalSymbol));
    }
}

void LogChartCollector::Reader::Read(std::string_view bytes) {
    pending.append(bytes);
    std::string_view text = pending;
    const std::size_t lastEnd = text.find_last_of('\n');
    if (lastEnd == std::string_view::npos) return;
    std::string_view lines = text.substr(0, lastEnd + 1);
    while (!headerRead && !lines.empty()) {
        std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
        if (line.empty()) continue;
        if (!separator && SeparatorLine(line)) {
            separator = line[4];
            continue;
        }
        ReadHeader(line);
        if (!headerRead) {
            // Not the engine's output: nothing to chart, and nothing kept.
            pending.clear();
            return;
        }
    }
    if (headerRead && !formatSettled && !lines.empty()) {
        // The engine reads a ';'-separated log's numbers with a decimal
        // comma when its first row writes them so; its results follow.
        formatSettled = true;
        if (columns && !choice.decimalChosen && format.decimalSymbol == '.' &&
            NumbersUseDecimalComma(lines, *separator, *columns)) {
            format.decimalSymbol = ',';
        }
    }
    while (headerRead && !lines.empty()) {
        std::string_view record;
        const std::size_t length = ReadRecord(lines, *separator, fields, record);
        if (!record.empty()) ReadRow(record);
        lines.remove_prefix(length);
    }
    pending.erase(0, lastEnd + 1);
}

LogChartCollector::LogChartCollector(ByteSink& next, ColumnChoice choice)
    : next_(next), choice_(std::move(choice)), reader_(std::make_shared<Reader>(choice_)) {}

void LogChartCollector::Write(std::string_view bytes) {
    next_.Write(bytes);
    std::lock_guard writing(writeMutex_);
    Reader& reader = *reader_;
    try {
        reader.Read(bytes);
    } catch (const std::exception&) {
        // The chart is a view of the output: it never fails the run. What
        // was read is kept; the rest of this write is not charted.
        reader.pending.clear();
    }
    LogChartData& fresh = reader.fresh;
    std::lock_guard lock(mutex_);
    if (reader.headerNew) {
        reader.headerNew = false;
        data_.xTitle = fresh.xTitle;
        data_.xIsTime = fresh.xIsTime;
        data_.temperatureColumn = fresh.temperatureColumn;
        data_.sootLimit.clear();
        data_.measured.clear();
        for (const auto& [name, column] : fresh.measured) data_.measured.emplace_back(name, ChunkedColumn());
    }
    if (reader.timeColumn && !reader.timeFailed) {
        data_.timeOrigin = reader.timeOrigin;
        data_.timeHasDate = reader.timeHasDate;
    }
    if (reader.timeFailedNew) {
        // Every row so far, and those to come, by its number: never a time
        // axis with some rows in the wrong place.
        reader.timeFailedNew = false;
        data_.xIsTime = false;
        data_.xNote = fresh.xNote;
        const std::size_t before = data_.x.size();
        data_.x.clear();
        for (std::size_t row = 1; row <= before; ++row) data_.x.push_back(static_cast<double>(row));
        ChunkedColumn renumbered;
        for (std::size_t i = 0; i < fresh.x.size(); ++i) renumbered.push_back(static_cast<double>(before + i + 1));
        fresh.x = std::move(renumbered);
    }
    auto move = [](ChunkedColumn& from, ChunkedColumn& to) {
        for (std::size_t c = 0; c < from.chunkCount(); ++c) {
            for (double v : from.chunk(c)) to.push_back(v);
        }
        from.clear();
    };
    move(fresh.x, data_.x);
    move(fresh.potential, data_.potential);
    move(fresh.temperature, data_.temperature);
    move(fresh.sootLimit, data_.sootLimit);
    for (std::size_t i = 0; i < fresh.measured.size() && i < data_.measured.size(); ++i) {
        move(fresh.measured[i].second, data_.measured[i].second);
    }
}

std::shared_ptr<const LogChartData> LogChartCollector::Snapshot() const {
    std::lock_guard lock(mutex_);
    return std::make_shared<const LogChartData>(data_);
}

void LogChartCollector::Restart() {
    std::lock_guard writing(writeMutex_);
    reader_ = std::make_shared<Reader>(choice_);
    std::lock_guard lock(mutex_);
    data_ = LogChartData();
}

} // namespace kilnwise::atmosphere
