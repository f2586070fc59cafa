// The chart data a processed log's rows hand to the collector as the run
// computes them: the rows' carbon potential (a gap where the row failed),
// the temperature in degrees Celsius as the engine read it, the time axis,
// the gas columns.

#include "support/memory_streams.h"
#include "support/number_formats.h"
#include "support/small_disk.h"

#include "atmosphere/chart/log_chart_data.h"
#include "atmosphere/log/log_time.h"
#include "atmosphere/log/time_column.h"
#include "atmosphere/log/csv/csv_record.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;
using kilnwise::Comma;
using kilnwise::Point;

constexpr double Gap = std::numeric_limits<double>::quiet_NaN();

struct Processed {
    std::string output;
    std::shared_ptr<const LogChartData> data;
};

// The ways a run hands its rows to the collector: on the calling thread,
// or on workers with blocks of a few rows, so that the time axis, the row
// numbers and the order of the rows run across many blocks handed over
// from several threads. (The first block is as long as the longest record
// may be, for the check that the log is text.)
struct Reading {
    const char* name;
    unsigned workers;
    std::size_t blockBytes;
    std::size_t recordLimit;
};
constexpr Reading CallingThread{"calling thread", 0, 512 * 1024, 64 * 1024 * 1024};
const std::vector<Reading> OtherReadings = {{"workers", 2, 512 * 1024, 64 * 1024 * 1024},
                                            {"small blocks on workers", 2, 40, 80}};

BatchOptions OptionsFor(const ColumnChoice& choice, const Reading& reading) {
    BatchOptions options;
    options.columns = choice;
    options.workerThreads = reading.workers;
    options.blockBytes = reading.blockBytes;
    options.recordLimit = reading.recordLimit;
    return options;
}

Processed ProcessReading(std::string_view log, const ColumnChoice& choice, const Reading& reading) {
    TextSource source(log, 7);
    TextSink sink;
    LogChartCollector collector;
    BatchOptions options = OptionsFor(choice, reading);
    options.rowSink = &collector;
    RunBatchPipeline(source, sink, options);
    return {sink.text, collector.Snapshot()};
}

// The output of the same run without a row sink.
std::string OutputWithoutChart(std::string_view log, const ColumnChoice& choice, const Reading& reading) {
    TextSource source(log, 7);
    TextSink sink;
    RunBatchPipeline(source, sink, OptionsFor(choice, reading));
    return sink.text;
}

std::vector<double> Values(const ChunkedColumn& column) {
    std::vector<double> values;
    for (std::size_t i = 0; i < column.size(); ++i) values.push_back(column[i]);
    return values;
}

// Equal row by row, a gap where the other has one.
void ExpectSameColumn(const ChunkedColumn& column, const ChunkedColumn& expected, std::string_view name) {
    ASSERT_EQ(column.size(), expected.size()) << name;
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (std::isnan(expected[row])) {
            EXPECT_TRUE(std::isnan(column[row])) << name << " row " << row + 1;
        } else {
            EXPECT_EQ(column[row], expected[row]) << name << " row " << row + 1;
        }
    }
}

void ExpectSameData(const LogChartData& data, const LogChartData& expected) {
    EXPECT_EQ(data.xTitle, expected.xTitle);
    EXPECT_EQ(data.xIsTime, expected.xIsTime);
    EXPECT_EQ(data.timeOrigin, expected.timeOrigin);
    EXPECT_EQ(data.timeHasDate, expected.timeHasDate);
    EXPECT_EQ(data.xNote, expected.xNote);
    EXPECT_EQ(data.temperatureColumn, expected.temperatureColumn);
    ExpectSameColumn(data.x, expected.x, "x");
    ExpectSameColumn(data.potential, expected.potential, "potential");
    ExpectSameColumn(data.temperature, expected.temperature, "temperature");
    ExpectSameColumn(data.sootLimit, expected.sootLimit, "soot limit");
    ASSERT_EQ(data.measured.size(), expected.measured.size());
    for (std::size_t i = 0; i < data.measured.size(); ++i) {
        EXPECT_EQ(data.measured[i].first, expected.measured[i].first);
        ExpectSameColumn(data.measured[i].second, expected.measured[i].second, expected.measured[i].first);
    }    ASSERT_EQ(data.columns.size(), expected.columns.size());
    for (std::size_t i = 0; i < data.columns.size(); ++i) {
        EXPECT_EQ(data.columns[i].name, expected.columns[i].name);
        ExpectSameColumn(data.columns[i].values, expected.columns[i].values, expected.columns[i].name);
    }
}

// The log through the engine's pipeline, with the collector as its row
// sink; on workers, in blocks of any size, it must come to the same data,
// and the output must be the one the run writes without a chart.
Processed Process(std::string_view log, ColumnChoice choice = {}) {
    Processed first = ProcessReading(log, choice, CallingThread);
    EXPECT_EQ(first.output, OutputWithoutChart(log, choice, CallingThread));
    for (const Reading& reading : OtherReadings) {
        SCOPED_TRACE(reading.name);
        const Processed other = ProcessReading(log, choice, reading);
        EXPECT_EQ(other.output, first.output);
        ExpectSameData(*other.data, *first.data);
    }
    return first;
}

// The output's column named name, row by row, as texts.
std::vector<std::string> OutputColumn(const std::string& output, std::string_view name, char separator = ',') {
    std::vector<std::string> column;
    std::istringstream lines(output);
    std::string line;
    std::optional<std::size_t> index;
    std::vector<CsvField> fields;
    std::string scratch;
    while (std::getline(lines, line)) {
        if (line.starts_with("sep=")) continue;
        std::string_view record;
        ReadRecord(line, separator, fields, record);
        if (!index) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (FieldValue(fields[i], scratch) == name) index = i;
            }
            continue;
        }
        column.emplace_back(FieldValue(fields[*index], scratch));
    }
    return column;
}

// Each row's value against the output's text: a gap exactly where the
// text is empty, else the figure the text rounds to 15 significant digits
// (the chart takes the computed figure, not the text: it lies within half
// a unit of the text's last digit).
void ExpectColumnMatches(const ChunkedColumn& column, const std::vector<std::string>& texts, NumberFormat format) {
    ASSERT_EQ(column.size(), texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row) {
        if (texts[row].empty()) {
            EXPECT_TRUE(std::isnan(column[row])) << "row " << row + 1;
        } else {
            const double written = static_cast<double>(TextToNumber(texts[row], format));
            EXPECT_NEAR(column[row], written, std::abs(written) * 5.1e-15) << "row " << row + 1 << ": " << texts[row];
        }
    }
}

TEST(LogChartDataTest, ReadsEveryRowAndLeavesAGapWhereARowFailed) {
    const std::string log = "probe,temp,co\n1100,925,0.2\nn/a,925,0.2\n1120,930,0.2\n1049,-273.15,0.2\n1130,,0.2\n";
    const Processed run = Process(log);
    const LogChartData& data = *run.data;
    EXPECT_EQ(data.xTitle, "Row number");
    EXPECT_FALSE(data.xIsTime);
    EXPECT_EQ(Values(data.x), (std::vector<double>{1, 2, 3, 4, 5}));
    const std::vector<std::string> potentials = OutputColumn(run.output, "carbon_potential");
    ExpectColumnMatches(data.potential, potentials, Point);
    EXPECT_EQ(std::count(potentials.begin(), potentials.end(), ""), 3);  // the log's three failing rows
    EXPECT_EQ(data.temperatureColumn, "temp");
    EXPECT_EQ(data.temperature[0], 925);
    EXPECT_EQ(data.temperature[2], 930);
    EXPECT_TRUE(std::isnan(data.temperature[4]));  // no text, no temperature
    EXPECT_TRUE(data.sootLimit.empty());
    EXPECT_TRUE(data.measured.empty());
}

// The temperature in degrees Celsius whatever unit the log writes, from
// the column the engine reads (a --column mapping, a header's unit, a
// --unit for a bare header).
TEST(LogChartDataTest, TemperatureInDegreesCelsiusFromTheColumnTheEngineReads) {
    struct Case {
        const char* name;
        std::string log;
        ColumnChoice choice;
        std::vector<double> celsius;
    };
    ColumnChoice mapped;
    mapped.temp.mapped = "zone 2";
    ColumnChoice bareFahrenheit;
    bareFahrenheit.temp.unit = Unit::Fahrenheit;
    const std::vector<Case> cases = {
        {"header in F", "probe,Temp (\u00B0F)\n1100,1652\n1100,1697\n", {}, {900, 925}},
        {"kelvin", "probe,temp (K)\n1100,1173.15\n", {}, {900}},
        {"--unit temp=F", "probe,temp\n1100,1652\n", bareFahrenheit, {900}},
        {"--column temp", "probe,zone 1,zone 2\n1100,1652,925\n", mapped, {925}},
    };
    for (const Case& c : cases) {
        const Processed run = Process(c.log, c.choice);
        ASSERT_EQ(run.data->temperature.size(), c.celsius.size()) << c.name;
        for (std::size_t row = 0; row < c.celsius.size(); ++row) {
            EXPECT_NEAR(run.data->temperature[row], c.celsius[row], 1e-9) << c.name << " row " << row + 1;
        }
    }
}

TEST(LogChartDataTest, ReadsASeparatorLineAndADecimalComma) {
    const std::string log = "sep=;\nprobe;temp;co\n1100,5;925,5;0,2\n1120;930;0,2\n";
    const Processed run = Process(log);
    ASSERT_EQ(run.data->rows(), 2u);
    ExpectColumnMatches(run.data->potential, OutputColumn(run.output, "carbon_potential", ';'), Comma);
    EXPECT_FALSE(std::isnan(run.data->potential[0]));
    EXPECT_EQ(run.data->temperature[0], 925.5);
}

TEST(LogChartDataTest, ReadsTheSootLimitAndTheMeasuredReadings) {
    ColumnChoice choice;
    choice.gas.sootLimit = true;
    choice.gas.crossCheck = true;
    choice.gas.h2 = "0.4";
    const std::string log = "probe,temp,co,dew point,co2\n1100,925,0.2,-5,\n1110,925,0.2,,0.3\n1120,925,0.2,-4,0.31\n";
    const Processed run = Process(log, choice);
    const LogChartData& data = *run.data;
    ExpectColumnMatches(data.sootLimit, OutputColumn(run.output, "soot_limit_carbon_potential (%C)"), Point);
    ASSERT_EQ(data.measured.size(), 2u);
    EXPECT_EQ(data.measured[0].first, "dew point");
    ExpectColumnMatches(data.measured[0].second, OutputColumn(run.output, "dew_point_carbon_potential (%C)"), Point);
    EXPECT_EQ(data.measured[1].first, "CO2");
    ExpectColumnMatches(data.measured[1].second, OutputColumn(run.output, "co2_carbon_potential (%C)"), Point);
    EXPECT_TRUE(std::isnan(data.measured[0].second[1]));  // no dew point in row 2
}

TEST(LogChartDataTest, TimeColumnGivesSecondsAfterTheFirstRow) {
    struct Case {
        const char* name;
        std::vector<std::string> times;
        bool xIsTime;
        std::vector<double> x;
    };
    const std::vector<Case> cases = {
        {"dated", {"2026-03-04 23:59:30", "2026-03-05T00:00:10", "2026-03-05 00:01"}, true, {0, 40, 90}},
        {"time of day past midnight", {"23:59:00", "23:59:30", "00:00:15"}, true, {0, 30, 75}},
        {"same time twice", {"12:00", "12:00", "12:01"}, true, {0, 0, 60}},
        {"a row without time", {"12:00", "", "12:02"}, false, {1, 2, 3}},
        // Day first for want of a field above 12, and said (time_column_test).
        {"day or month first?", {"03/04/2026 12:00", "03/04/2026 12:01"}, true, {0, 60}},
        {"dated time going back", {"2026-03-04 12:00", "2026-03-04 11:00"}, false, {1, 2}},
        {"dated then time of day", {"2026-03-04 12:00", "12:01"}, false, {1, 2}},
    };
    for (const Case& c : cases) {
        std::string log = "Time,probe,temp\n";
        for (const std::string& time : c.times) log += time + ",1100,925\n";
        const Processed run = Process(log);
        EXPECT_EQ(run.data->xIsTime, c.xIsTime) << c.name;
        EXPECT_EQ(Values(run.data->x), c.x) << c.name;
        // Row numbers for a time column are always said, never silent.
        EXPECT_EQ(run.data->xNote.empty(), c.xIsTime) << c.name << ": " << run.data->xNote;
        // Row numbers are never titled as a time.
        EXPECT_EQ(run.data->xTitle, c.xIsTime ? "Time" : "Row number") << c.name;
    }
}

// A run of many blocks: the time axis goes on from block to block, past
// midnight each day, and where it ends far into the run every row before
// is numbered instead. (Process compares the readings on workers with the calling thread's.)
TEST(LogChartDataTest, TimeAxisRunsAcrossTheBlocksOfALongRun) {
    struct Case {
        const char* name;
        std::optional<std::size_t> unreadableTimeRow;  // from 1
    };
    const std::vector<Case> cases = {{"every time read", std::nullopt}, {"row 300 without a time", 300}};
    constexpr std::size_t Rows = 400;
    constexpr int Step = 7 * 60;  // seconds; 20:00 onwards passes midnight twice
    for (const Case& c : cases) {
        std::string log = "Time,probe,temp\n";
        for (std::size_t row = 1; row <= Rows; ++row) {
            const int seconds = (20 * 3600 + Step * static_cast<int>(row - 1)) % 86400;
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
            log += row == c.unreadableTimeRow ? std::string("n/a") : std::string(time);
            // Rows that fail, and rows without a temperature, here and there.
            log += row % 37 == 0 ? ",n/a," : "," + std::to_string(1000 + row % 150) + ",";
            log += row % 50 == 0 ? "\n" : std::to_string(850 + row % 90) + "\n";
        }
        const Processed run = Process(log);
        const LogChartData& data = *run.data;
        ASSERT_EQ(data.rows(), Rows) << c.name;
        EXPECT_EQ(data.xIsTime, !c.unreadableTimeRow) << c.name;
        for (std::size_t row = 0; row < Rows; ++row) {
            const double x = c.unreadableTimeRow ? static_cast<double>(row + 1) : static_cast<double>(Step * row);
            ASSERT_EQ(data.x[row], x) << c.name << " row " << row + 1;
        }
        if (c.unreadableTimeRow) EXPECT_NE(data.xNote.find("row 300, 'n/a'"), std::string::npos) << data.xNote;
        ExpectColumnMatches(data.potential, OutputColumn(run.output, "carbon_potential"), Point);
        EXPECT_TRUE(std::isnan(data.temperature[49]));
        EXPECT_EQ(data.temperature[50], 850 + 51 % 90);
    }
}

TEST(LogChartDataTest, ReadsOnlyTimesThatMeanOneThing) {
    struct Case {
        std::string_view text;
        std::optional<double> seconds;
        bool hasDate;
    };
    const double march4 = static_cast<double>(DaysFromCivil(2026, 3, 4)) * 86400;
    const std::vector<Case> cases = {
        {"12:30", 45000, false},
        {"7:05:09", 25509, false},
        {" 23:59:59,5 ", 86399.5, false},
        {"2026-03-04T12:30:05", march4 + 45005, true},
        {"2026-03-04 12:30", march4 + 45000, true},
        {"2026-03-04 12:61", std::nullopt, false},
        {"2026-03-04 ", std::nullopt, false},
        {"2026-03-04 12:30 PM", march4 + 45000, true},
        {"2026-03-04T00:00:00.25Z", march4 + 0.25, true},
        {"2024-02-29 00:00", static_cast<double>(DaysFromCivil(2024, 2, 29)) * 86400, true},
        {"2026-02-29 00:00", std::nullopt, false},
        {"2026-13-01 00:00", std::nullopt, false},
        {"24:00", std::nullopt, false},
        {"12:60", std::nullopt, false},
        {"12:30 PM", 45000, false},
        {"12:30 AM", 1800, false},
        {"13:30 PM", std::nullopt, false},
        {"03/04/2026 12:30", std::nullopt, false},
        {"2026-03-04T12:30:05+01:00", march4 + 45005 - 3600, true},
        {"2026-03-04T12:30:05+1:00", std::nullopt, false},
        {"2026-03-04", std::nullopt, false},
        {"45000", std::nullopt, false},
        {"12:30:05.", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::optional<LogTime> time = ReadLogTime(c.text);
        ASSERT_EQ(time.has_value(), c.seconds.has_value()) << c.text;
        if (!time) continue;
        EXPECT_DOUBLE_EQ(time->seconds, *c.seconds) << c.text;
        EXPECT_EQ(time->hasDate, c.hasDate) << c.text;
    }
    // A reader that keeps the last date reads each the same, to the bit,
    // whatever it read before: the cases in order, twice, then backwards
    // (as written: Read itself puts a time of day that drops on the next day).
    LogTimeReader reader;
    std::vector<Case> order = cases;
    order.insert(order.end(), cases.begin(), cases.end());
    order.insert(order.end(), cases.rbegin(), cases.rend());
    for (const Case& c : order) {
        const std::optional<LogTime> expected = ReadLogTime(c.text);
        const std::optional<LogTime> time = reader.ReadAsWritten(c.text);
        ASSERT_EQ(time.has_value(), expected.has_value()) << c.text;
        if (!time) continue;
        EXPECT_EQ(time->seconds, expected->seconds) << c.text;
        EXPECT_EQ(time->hasDate, expected->hasDate) << c.text;
    }
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    for (long days : {-1L, 0L, 59L, 11016L, 20516L, 2932896L}) {
        const CivilDate date = CivilFromDays(days);
        EXPECT_EQ(DaysFromCivil(date.year, date.month, date.day), days) << days;
    }
}

TEST(LogChartDataTest, NamesOfTimeColumns) {
    for (std::string_view name : {"Time", "timestamp", "Date/Time", "date_time", "DateTime", "Time of day",
                                  "Time (hh:mm:ss)", "Zeit", "Elapsed (min)", "Zeit [s]", "t (h)", "elapsed"}) {
        EXPECT_TRUE(NamesTimeColumn(name)) << name;
    }
    for (std::string_view name : {"temp", "probe", "Time SP", "uptime", "date", "t", "T (C)"}) {
        EXPECT_FALSE(NamesTimeColumn(name)) << name;
    }
}

TEST(LogChartDataTest, RestartReadsANewHeaderAndForgetsTheRows) {
    LogChartCollector collector;
    auto run = [&](std::string_view log) {
        TextSource source(log, 7);
        TextSink sink;
        BatchOptions options;
        options.rowSink = &collector;
        RunBatchPipeline(source, sink, options);
        return sink.text;
    };
    run("probe,temp\n1100,925\n1100,926\n");
    ASSERT_EQ(collector.Snapshot()->rows(), 2u);
    collector.Restart();
    EXPECT_EQ(collector.Snapshot()->rows(), 0u);
    const std::string output = run("Time,temp,probe\n12:00,930,1100\n");
    const auto data = collector.Snapshot();
    ASSERT_EQ(data->rows(), 1u);
    EXPECT_EQ(data->xTitle, "Time");
    EXPECT_TRUE(data->xIsTime);
    ExpectColumnMatches(data->potential, OutputColumn(output, "carbon_potential"), Point);
    EXPECT_EQ(data->temperature[0], 930);
}

// A snapshot keeps what it had while the run goes on, and a later one
// sees every row, in order, whichever thread takes it.
TEST(LogChartDataTest, SnapshotsWhileAnotherThreadRuns) {
    LogChartCollector collector;
    constexpr int Rows = 3 * static_cast<int>(ChunkedColumn::ChunkRows) + 100;
    // Each row's temperature tells its number: 700 degrees C and row/64,
    // exact in decimal and in binary, inside the range the temperature
    // curve draws.
    const auto temperatureOf = [](std::size_t row) { return 700.0 + static_cast<double>(row) / 64.0; };
    std::string log = "probe,temp\n";
    for (int row = 1; row <= Rows; ++row) log += "1100," + std::to_string(temperatureOf(row)) + "\n";
    std::atomic<bool> done{false};
    std::thread runner([&] {
        TextSource source(log, 4096);
        TextSink sink;
        BatchOptions options = OptionsFor({}, {"", 2, 4096, 64 * 1024});
        options.rowSink = &collector;
        RunBatchPipeline(source, sink, options);
        done = true;
    });
    std::size_t seen = 0;
    while (!done) {
        const auto data = collector.Snapshot();
        const std::size_t rows = data->rows();
        EXPECT_GE(rows, seen);
        seen = rows;
        // Taken whole: every column as long as x, each row its own.
        ASSERT_EQ(data->temperature.size(), rows);
        ASSERT_EQ(data->potential.size(), rows);
        for (std::size_t row = 0; row < rows; row += 997) EXPECT_EQ(data->temperature[row], temperatureOf(row + 1));
        if (rows > 0) {
            EXPECT_EQ(data->temperature[rows - 1], temperatureOf(rows));
        }
    }
    runner.join();
    const auto last = collector.Snapshot();
    ASSERT_EQ(last->rows(), static_cast<std::size_t>(Rows));
    for (std::size_t row = 0; row < last->rows(); ++row) {
        ASSERT_EQ(last->temperature[row], temperatureOf(row + 1));
        ASSERT_EQ(last->x[row], static_cast<double>(row + 1));
    }
}

TEST(LogChartDataTest, ChunkedColumnCopiesKeepTheirRows) {
    ChunkedColumn column;
    for (std::size_t i = 0; i < ChunkedColumn::ChunkRows + 5; ++i) column.push_back(static_cast<double>(i));
    const ChunkedColumn copy = column;
    column.push_back(-1);
    EXPECT_EQ(copy.size(), ChunkedColumn::ChunkRows + 5);
    EXPECT_EQ(column.size(), ChunkedColumn::ChunkRows + 6);
    EXPECT_EQ(column[ChunkedColumn::ChunkRows + 5], -1);
    EXPECT_EQ(copy[ChunkedColumn::ChunkRows + 4], static_cast<double>(ChunkedColumn::ChunkRows + 4));
    EXPECT_EQ(copy.chunk(0).data(), column.chunk(0).data());  // the full chunk is shared, not copied
}

// Every row of two columns the same, a failed row's NaN included.
bool SameRows(const ChunkedColumn& a, const ChunkedColumn& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t row = 0; row < a.size(); ++row) {
        const double x = a[row], y = b[row];
        if (std::memcmp(&x, &y, sizeof x) != 0) return false;
    }
    return true;
}

// The Workbench's chart hands its full chunks of rows to a file beside the
// output, so that its memory does not grow with the log: the chart must
// read back every figure as it was taken, the file must take the disk only
// while the chart lives, and where the file cannot take the rows (a full
// disk, no folder) the chart keeps them in memory and loses none.
TEST(LogChartDataTest, RowsKeptInAFileAreTheRowsTaken) {
    SmallDisk disk(8 << 20);
    if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
    std::string log = "time,probe,temp,co,setpoint\n";
    constexpr std::size_t rows = 3 * ChunkedColumn::ChunkRows + 100;
    for (std::size_t i = 0; i < rows; ++i) {
        log += std::to_string(5 * i) + "," + (i % 1000 == 7 ? std::string("n/a") : std::to_string(1000 + i % 200)) +
               "," + std::to_string(880 + i % 90) + ",0.2," + std::to_string(0.75 + (i % 13) / 100.0) + "\n";
    }
    // The run as the Workbench makes it, its chart's rows in folder ("":
    // in memory).
    auto charted = [&](const std::string& folder, LogChartCollector& collector) {
        collector.SpillRowsTo(folder);
        TextSource source(log, 1 << 16);
        TextSink sink;
        BatchOptions options = OptionsFor({}, CallingThread);
        options.rowSink = &collector;
        RunBatchPipeline(source, sink, options);
        return Processed{sink.text, collector.Snapshot()};
    };
    LogChartCollector memoryCollector;
    const Processed inMemory = charted("", memoryCollector);
    ASSERT_EQ(inMemory.data->rows(), rows);
    struct Case {
        const char* name;
        std::uint64_t free;
        bool folderExists;
        bool inFile;
    };
    // The disk's free space only shrinks from case to case.
    for (const Case& c : {Case{"room on the disk", 4 << 20, true, true}, Case{"no such folder", 4 << 20, false, false},
                          Case{"a full disk", 0, true, false}}) {
        ASSERT_TRUE(disk.LeaveFree(c.free)) << c.name;
        const std::uint64_t freeBefore = disk.FreeBytes();
        {
            LogChartCollector collector;
            const Processed spilled = charted((c.folderExists ? disk.Path() : disk.Path() / "missing").string(), collector);
            EXPECT_EQ(spilled.output, inMemory.output) << c.name;
            const auto& data = spilled.data;
            EXPECT_TRUE(SameRows(data->x, inMemory.data->x)) << c.name;
            EXPECT_TRUE(SameRows(data->potential, inMemory.data->potential)) << c.name;
            EXPECT_TRUE(SameRows(data->temperature, inMemory.data->temperature)) << c.name;
            EXPECT_TRUE(SameRows(data->outsideModel, inMemory.data->outsideModel)) << c.name;
            // The setpoint, and the probe and CO the chart offers as series.
            ASSERT_EQ(data->columns.size(), 3u) << c.name;
            ASSERT_EQ(inMemory.data->columns.size(), 3u) << c.name;
            for (std::size_t column = 0; column < data->columns.size(); ++column) {
                EXPECT_EQ(data->columns[column].name, inMemory.data->columns[column].name) << c.name;
                EXPECT_TRUE(SameRows(data->columns[column].values, inMemory.data->columns[column].values))
                    << c.name << ": " << data->columns[column].name;
            }
            EXPECT_EQ(disk.FreeBytes() < freeBefore, c.inFile) << c.name << ": the rows went to the file";
        }
        EXPECT_EQ(disk.FreeBytes(), freeBefore) << c.name << ": the file is gone with the chart";
    }
}

TEST(LogChartDataTest, ALogWhoseHeaderDoesNotMapChartsNothing) {
    LogChartCollector collector;
    TextSource source("a,b,c\n1,2,3\n", 7);
    TextSink sink;
    BatchOptions options;
    options.rowSink = &collector;
    EXPECT_EQ(RunBatchPipeline(source, sink, options).status, LogStatus::Failed);
    EXPECT_EQ(collector.Snapshot()->rows(), 0u);
    EXPECT_EQ(sink.text, "");
}

const LogColumnSeries* ColumnNamed(const LogChartData& data, std::string_view name) {
    for (const LogColumnSeries& column : data.columns) {
        if (column.name == name) return &column;
    }
    return nullptr;
}

// The log's own columns beside the ones the chart draws: each as numbers
// by its header, a gap where a field is no number, by the quantity its
// unit says.
TEST(LogChartDataTest, KeepsTheLogsOtherColumnsAsNumbersByTheirQuantity) {
    struct Case {
        const char* log;
        const char* column;
        ColumnQuantity quantity;
        std::vector<double> values;
    };
    const std::string commas = "time,probe,temp,co,Setpoint (%C),Zone 2 (°F),Note,Flow (m3/h)\n"
                               "08:00,1100,925,0.2,0.8,1652,a,+12\n08:01,1110,925,0.21,0.82,,,1e1\n"
                               "08:02,1120,926,0.2,x,212,b,inf\n";
    const std::string semicolons = "probe;temp;co;Zone (°C);Flow\n1100,5;925;0,2;-5,5;3,5\n1120;930;0,2;\"-4\";7\n";
    const std::vector<Case> cases = {
        {commas.c_str(), "Flow (m3/h)", ColumnQuantity::Other, {12, 10, Gap}},
        {commas.c_str(), "Setpoint (%C)", ColumnQuantity::Carbon, {0.8, 0.82, Gap}},
        {commas.c_str(), "Zone 2 (°F)", ColumnQuantity::Temperature, {900, Gap, 100}},
        {commas.c_str(), "Note", ColumnQuantity::Other, {Gap, Gap, Gap}},
        {semicolons.c_str(), "Flow", ColumnQuantity::Other, {3.5, 7}},
        {semicolons.c_str(), "Zone (°C)", ColumnQuantity::Temperature, {-5.5, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const Processed run = Process(c.log);
        const LogColumnSeries* column = ColumnNamed(*run.data, c.column);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->quantity, c.quantity);
        ASSERT_EQ(column->values.size(), c.values.size());
        for (std::size_t row = 0; row < c.values.size(); ++row) {
            if (std::isnan(c.values[row])) {
                EXPECT_TRUE(std::isnan(column->values[row])) << "row " << row + 1;
            } else {
                EXPECT_NEAR(column->values[row], c.values[row], 1e-9) << "row " << row + 1;
            }
        }
        // The time and the temperature are not kept twice.
        for (const char* drawn : {"time", "temp"}) EXPECT_EQ(ColumnNamed(*run.data, drawn), nullptr) << drawn;
    }
}

// The columns the run reads as inputs, as series of their own: each the
// row's typed input as the model took it, in the unit the log writes it
// (a temperature in degrees C, as every temperature column), a gap where
// the row gave no number; a failed row's reading is there too, for the
// row a failure points at. The gas readings come with the --with columns
// that read them; without those they are the log's plain columns.
TEST(LogChartDataTest, KeepsTheColumnsTheRunReadsAsTheirInputsInTheLogsUnit) {
    struct Case {
        const char* name;
        const char* log;
        bool crossCheck;
        const char* column;
        std::optional<Input> input;
        ColumnQuantity quantity;
        const char* unit;
        std::vector<double> values;
    };
    const char* volts = "time,Probe (V),temp,CO (%)\n08:00,1.1,925,20\n08:01,1.5,925,21\n08:02,x,925,20\n"
                        "08:03,1.12,925\n";
    const char* commas = "sep=;\nSonde (mV);Temp (°F);CO (ppm)\n1100,5;1697;200000\n1101;1697;\n";
    const char* gas = "probe,temp,co,Dew point (°F),CO2 (%),H2 %\n1100,925,0.2,23,0.3,40\n1110,925,0.2,,0.31,40\n"
                      "1120,5000,0.2,14,x,41\n";
    const std::vector<Case> cases = {
        // Row 2 fails (1500 mV), row 3 has no number, row 4 has no CO.
        {"volts", volts, false, "Probe (V)", Input::Probe, ColumnQuantity::Other, "V", {1.1, 1.5, Gap, 1.12}},
        {"percent", volts, false, "CO (%)", Input::Co, ColumnQuantity::Other, "%", {20, 21, 20, Gap}},
        {"decimal comma", commas, false, "Sonde (mV)", Input::Probe, ColumnQuantity::Other, "mV", {1100.5, 1101}},
        {"ppm", commas, false, "CO (ppm)", Input::Co, ColumnQuantity::Other, "ppm", {200000, Gap}},
        {"dew point", gas, true, "Dew point (°F)", Input::DewPoint, ColumnQuantity::Temperature, "",
         {-5, Gap, -10}},
        {"CO2", gas, true, "CO2 (%)", Input::Co2, ColumnQuantity::Other, "%", {0.3, 0.31, Gap}},
        {"H2", gas, true, "H2 %", Input::H2, ColumnQuantity::Other, "%", {40, 40, 41}},
        {"dew point, no cross-check", gas, false, "Dew point (°F)", std::nullopt, ColumnQuantity::Temperature, "",
         {-5, Gap, -10}},
        {"CO2, no cross-check", gas, false, "CO2 (%)", std::nullopt, ColumnQuantity::Other, "%", {0.3, 0.31, Gap}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnChoice choice;
        choice.gas.crossCheck = c.crossCheck;
        const Processed run = Process(c.log, choice);
        const LogColumnSeries* column = ColumnNamed(*run.data, c.column);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->input, c.input);
        EXPECT_EQ(column->quantity, c.quantity);
        EXPECT_EQ(column->unit, c.unit);
        ASSERT_EQ(column->values.size(), c.values.size());
        for (std::size_t row = 0; row < c.values.size(); ++row) {
            if (std::isnan(c.values[row])) {
                EXPECT_TRUE(std::isnan(column->values[row])) << "row " << row + 1;
            } else {
                EXPECT_NEAR(column->values[row], c.values[row], std::abs(c.values[row]) * 1e-14) << "row " << row + 1;
            }
        }
    }
    // A chart that never shows them (the printed report's) keeps none.
    TextSource source(gas, 7);
    TextSink sink;
    LogChartCollector collector(false);
    BatchOptions options;
    options.columns.gas.crossCheck = true;
    options.rowSink = &collector;
    RunBatchPipeline(source, sink, options);
    // Held: a loop over a temporary snapshot's columns would outlive it.
    const std::shared_ptr<const LogChartData> charted = collector.Snapshot();
    for (const LogColumnSeries& column : charted->columns) EXPECT_FALSE(column.input) << column.name;
    EXPECT_EQ(charted->rows(), 3u);
}

} // namespace
} // namespace kilnwise::testing
