#include "atmosphere/chart/log_chart_rows.h"

#include "atmosphere/readings/reading_range.h"

#include "atmosphere/chart/log_time.h"
#include "atmosphere/chart/short_decimal.h"
#include "atmosphere/readings/reading_range.h"
#include "atmosphere/units/unit_conversion.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace kilnwise::atmosphere {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A result the engine wrote: digits, a sign, an exponent and the decimal
// symbol, no grouping. Empty (a failed row) and anything else is a gap.
double ResultValue(std::string_view text, char decimalSymbol) {
    if (text.empty() || text.size() > 40) return NaN;
    // from_chars reads a point: a comma is made one in a copy.
    char buffer[48];
    const char* begin = text.data();
    if (decimalSymbol != '.') {
        for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = text[i] == decimalSymbol ? '.' : text[i];
        begin = buffer;
    }
    const char* const end = begin + text.size();
    double value = NaN;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return NaN;
    return value;
}

} // namespace

ChartRowReader::ChartRowReader(ChartFields fields) : fields_(std::move(fields)) {
    // The fields after the last one charted are not kept (a row of
    // millions of them is one the run failed).
    keepFields_ = fields_.potential + 1;
    for (const std::optional<std::size_t>& field : {fields_.time, fields_.temperature, fields_.sootLimit, fields_.warning}) {
        if (field) keepFields_ = std::max(keepFields_, *field + 1);
    }
    for (const std::size_t field : fields_.measured) keepFields_ = std::max(keepFields_, field + 1);
}

std::string_view ChartRowReader::Field(std::size_t index) {
    return index < csvFields_.size() ? FieldValue(csvFields_[index], scratch_) : std::string_view();
}

// The temperature as the engine read it, in degrees Celsius: the same
// column, the same unit, converted as the engine converts.
double ChartRowReader::Temperature(std::string_view text) {
    if (fields_.temperatureUnit == Unit::Celsius) {
        if (const std::optional<double> value = ShortDecimalValue(text, fields_.format.decimalSymbol)) return *value;
    }
    if (text == lastTemperatureText_ && !lastTemperatureText_.empty()) return lastTemperature_;
    lastTemperatureText_.assign(text);
    try {
        const long double value = TextToNumber(text, fields_.format);
        const long double celsius =
            fields_.temperatureUnit == Unit::Celsius ? value : ToModelUnit(value, fields_.temperatureUnit);
        lastTemperature_ = std::isfinite(celsius) ? static_cast<double>(celsius) : NaN;
    } catch (const std::exception&) {
        lastTemperature_ = NaN;
    }
    return lastTemperature_;
}

// A temperature outside where the probe and the model hold is no point of
// the temperature curve: a controller's fault code (-999) would draw the
// curve down to it and squash the scale of every real reading, and one
// the run only marked (0 degrees C) is shown by the row's cross.
double ChartRowReader::ChartedTemperature(double celsius) {
    if (!(celsius >= static_cast<double>(ModelLowestCelsius) && celsius <= static_cast<double>(ModelHighestCelsius))) {
        return NaN;
    }
    return celsius;
}

void ChartRowReader::Read(std::string_view text, bool readTimes, ChartRows& rows) {
    const bool times = readTimes && fields_.time.has_value();
    rows.seconds.clear();
    rows.dated.clear();
    rows.potential.clear();
    rows.temperature.clear();
    rows.sootLimit.clear();
    rows.marked.clear();
    rows.measured.resize(fields_.measured.size());
    for (std::vector<double>& column : rows.measured) column.clear();
    const char decimal = fields_.format.decimalSymbol;
    // One switch to the calculation settings for the block's unit
    // conversions, rather than one a row.
    std::optional<ExtendedPrecisionScope> calculationSettings;
    if (fields_.temperature) calculationSettings.emplace();
    while (!text.empty()) {
        std::string_view record;
        text.remove_prefix(ReadRecord(text, fields_.separator, csvFields_, record, keepFields_));
        if (record.empty()) continue;
        if (times) {
            const std::optional<LogTime> time = ReadLogTime(Field(*fields_.time));
            rows.seconds.push_back(time ? time->seconds : NaN);
            rows.dated.push_back(time && time->hasDate ? 1 : 0);
        }
        const double potential = ResultValue(Field(fields_.potential), decimal);
        if (fields_.warning && !Field(*fields_.warning).empty()) {
            rows.potential.push_back(NaN);
            rows.marked.push_back(potential);
        } else {
            rows.potential.push_back(potential);
            if (fields_.warning) rows.marked.push_back(NaN);
        }
        rows.temperature.push_back(fields_.temperature ? ChartedTemperature(Temperature(Field(*fields_.temperature)))
                                                       : NaN);
        if (fields_.sootLimit) rows.sootLimit.push_back(ResultValue(Field(*fields_.sootLimit), decimal));
        for (std::size_t i = 0; i < fields_.measured.size(); ++i) {
            rows.measured[i].push_back(ResultValue(Field(fields_.measured[i]), decimal));
        }
    }
}

std::string ChartRowReader::TimeText(std::string_view text, std::size_t index) {
    std::size_t row = 0;
    while (!text.empty()) {
        std::string_view record;
        text.remove_prefix(ReadRecord(text, fields_.separator, csvFields_, record, keepFields_));
        if (record.empty()) continue;
        if (row++ == index) return fields_.time ? std::string(Field(*fields_.time)) : std::string();
    }
    return {};
}

} // namespace kilnwise::atmosphere
