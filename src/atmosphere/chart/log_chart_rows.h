#pragma once
// The chart's values in a processed log's output rows, read a block of
// whole rows at a time. Nothing here depends on the rows before a block,
// so the blocks of a long run can be read on the threads that computed
// them; the time axis, which runs across blocks, is laid out afterwards in
// input order (LogChartCollector).

#include "atmosphere/units/unit.h"
#include "calc/number_format.h"
#include "atmosphere/log/csv/csv_record.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// Where the chart's values stand in each output row (field indexes) and
// how they are written.
struct ChartFields {
    char separator = ',';
    NumberFormat format;  // the log's numbers' and the results' decimal symbol
    std::size_t potential = 0;
    std::optional<std::size_t> temperature;
    Unit temperatureUnit = Unit::Celsius;  // as the engine reads that column
    std::optional<std::size_t> sootLimit;
    std::vector<std::size_t> measured;  // the measured readings' carbon potentials
    std::optional<std::size_t> time;
    // The warning column: a row with a warning is charted as a cross, not
    // on the curve.
    std::optional<std::size_t> warning;
};

// One block's rows as values: an entry per row in each column, NaN where
// the row has none.
struct ChartRows {
    // The time column as ReadLogTime reads it, not yet on the axis: seconds
    // (NaN where it cannot be read) and whether the text has a date. Empty
    // when the times were not read.
    std::vector<double> seconds;
    std::vector<unsigned char> dated;
    std::vector<double> potential;    // wt-% C; NaN where the row failed or is marked
    std::vector<double> marked;       // wt-% C of a row with a warning, NaN elsewhere; empty without the column
    std::vector<double> temperature;  // degrees Celsius
    std::vector<double> sootLimit;    // empty without its field
    std::vector<std::vector<double>> measured;

    std::size_t size() const { return potential.size(); }
};

// Reads blocks of rows written with the same fields on one thread at a
// time, reusing its buffers block after block.
class ChartRowReader {
public:
    explicit ChartRowReader(ChartFields fields);

    const ChartFields& fields() const { return fields_; }
    // The rows of text (whole rows, each ended by a line end; empty lines
    // are no rows) into rows, replacing what it held; the time column only
    // with readTimes. Never throws for what text holds.
    void Read(std::string_view text, bool readTimes, ChartRows& rows);
    // The time field of the index-th row (from 0) of text as Read counts
    // rows, for saying where the time axis stopped.
    std::string TimeText(std::string_view text, std::size_t index);

private:
    double Temperature(std::string_view text);
    static double ChartedTemperature(double celsius);
    std::string_view Field(std::size_t index);

    ChartFields fields_;
    std::vector<CsvField> csvFields_;
    std::size_t keepFields_ = 0;
    std::string scratch_;
    // A log repeats its steady values: the last text read and its value.
    std::string lastTemperatureText_;
    double lastTemperature_ = 0;
};

} // namespace kilnwise::atmosphere
