// A log's time as shops write it, through the engine: each form of time a
// log's column may hold, read by a run to the instant it means (the
// chart's time axis, whose origin and x are the run's line of time), on
// the calling thread and across blocks of a few rows on workers; the
// midnight and clock-change rules of the time line; the header words of
// time columns; what a run says of a time column it cannot read, or of a
// day order it took.
//
// The instants are seconds from 1970-01-01 00:00 on the log's own clock
// (UTC where an offset is written), as GNU date gives them
// (date -u -d '2026-12-01 20:00:00' +%s).

#include "support/memory_streams.h"

#include "atmosphere/chart/log_chart_data.h"
#include "atmosphere/chart/time_axis.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/log_time.h"
#include "atmosphere/log/time_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;

struct Reading {
    const char* name;
    unsigned workers;
    std::size_t blockBytes;
    std::size_t recordLimit;
};
// On the calling thread, and on workers with blocks of a row or two, so
// that a midnight or a clock change falls between two blocks too.
const std::vector<Reading> Readings = {{"calling thread", 0, 512 * 1024, 64 * 1024 * 1024},
                                       {"small blocks on workers", 2, 40, 80}};

struct Charted {
    BatchOutcome outcome;
    std::shared_ptr<const LogChartData> data;
};

Charted Process(std::string_view log, const Reading& reading) {
    TextSource source(log, 7);
    TextSink sink;
    LogChartCollector collector;
    BatchOptions options;
    options.workerThreads = reading.workers;
    options.blockBytes = reading.blockBytes;
    options.recordLimit = reading.recordLimit;
    options.rowSink = &collector;
    Charted run;
    run.outcome = RunBatchPipeline(source, sink, options);
    run.data = collector.Snapshot();
    return run;
}

// The lines of a run's notices about its time column.
std::string TimeNotices(const std::string& notices) {
    std::string lines;
    std::size_t start = 0;
    while (start < notices.size()) {
        const std::size_t end = notices.find('\n', start);
        const std::string line = notices.substr(start, end - start);
        if (line.starts_with("time column")) lines += line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

struct FormatCase {
    const char* name;
    std::string header;             // the columns before probe and temp
    std::vector<std::string> rows;  // each row's fields before probe and temp, in the separator
    std::vector<double> instants;
    bool hasDate = false;
    bool elapsed = false;
    std::string notice = "";  // a part of the run's one line about its time column, or none
    char separator = ',';
};

TEST(LogTimeTest, EachFormOfTimeIsReadToTheInstantItMeans) {
    const std::vector<FormatCase> cases = {
        {"12-hour clock", "Time", {"08:00:00 PM", "08:00:30 PM"}, {72000, 72030}},
        {"12 AM is midnight, 12 PM noon, past midnight", "Time", {"11:59:30 PM", "12:00:30 AM", "12:15 PM"},
         {86370, 86430, 86400 + 12 * 3600 + 900}},
        {"24-hour clock past midnight", "Time", {"23:59:00", "00:00:15.5", "07:00"}, {86340, 86415.5, 86400 + 25200}},
        {"US date and 12-hour clock, month first taken", "Date/Time", {"12/01/2026 8:00 PM", "12/01/2026 8:01 PM"},
         {1796155200, 1796155260}, true, false, "read month first"},
        {"month first from a day above 12", "Timestamp", {"12/01/2026 20:00", "12/13/2026 20:00"},
         {1796155200, 1796155200 + 12 * 86400}, true},
        {"day first from a day above 12", "Timestamp", {"01/12/2026 20:00", "13/12/2026 20:00"},
         {1796155200, 1796155200 + 12 * 86400}, true},
        {"slash dates either way, day first taken", "Timestamp", {"01/12/2026 20:00"}, {1796155200}, true, false,
         "read day first"},
        {"day.month.year", "Zeit", {"04.03.2026 12:30:05", "4.3.2026 12:31"}, {1772627405, 1772627460}, true},
        {"year/month/day", "Time", {"2026/03/04 12:30"}, {1772627400}, true},
        {"ISO with T, fraction and offsets", "Timestamp",
         {"2026-03-04T12:30:05.25+01:00", "2026-03-04 12:30:05-05:00", "2026-03-04T23:30Z"},
         {1772623805.25, 1772645405, 1772667000}, true},
        {"date and time in two columns", "Date,Time", {"04.03.2026,23:59:30", "05.03.2026,00:00:30"},
         {1772668770, 1772668830}, true},
        {"ISO date and 12-hour time in two columns", "Datum,Uhrzeit", {"2026-12-01,8:00 PM", "2026-12-01,8:00:05 PM"},
         {1796155200, 1796155205}, true},
        {"elapsed minutes", "Elapsed (min)", {"0", "12.5", "90"}, {0, 750, 5400}, false, true},
        {"elapsed seconds, decimal comma", "Zeit [s]", {"0", "12,5"}, {0, 12.5}, false, true, "", ';'},
        {"elapsed hours", "t (h)", {"0", "1.5"}, {0, 5400}, false, true},
        {"elapsed h:mm:ss beyond a day", "Elapsed", {"1:30:00", "25:00:00"}, {5400, 90000}, false, true},
        // Europe's clocks go back on 2026-10-25 at 03:00 and forward on
        // 2026-03-29 at 02:00, North America's back on 2026-11-01 at 02:00:
        // a row a minute, the line runs on a minute a row.
        {"an autumn hour repeated", "Time",
         {"2026-10-25 02:58", "2026-10-25 02:59", "2026-10-25 02:00", "2026-10-25 02:01"},
         {1792897080, 1792897140, 1792897200, 1792897260}, true},
        {"a spring hour skipped", "Time",
         {"2026-03-29 01:58", "2026-03-29 01:59", "2026-03-29 03:00", "2026-03-29 03:01"},
         {1774749480, 1774749540, 1774749600, 1774749660}, true},
        {"a US autumn hour repeated", "Time", {"11/01/2026 01:58 AM", "11/01/2026 01:59 AM", "11/01/2026 01:00 AM"},
         {1793498280, 1793498340, 1793498400}, true, false, "read month first"},
    };
    for (const Reading& reading : Readings) {
        for (const FormatCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + reading.name);
            const std::string s(1, c.separator);
            std::string log = c.header + s + "probe" + s + "temp\n";
            // A probe reading that shows the log's decimal mark.
            const std::string probe = c.separator == ';' ? "1100,5" : "1100.5";
            for (const std::string& row : c.rows) log += row + s + probe + s + "925\n";
            const Charted run = Process(log, reading);
            const LogChartData& data = *run.data;
            ASSERT_TRUE(data.xIsTime) << data.xNote;
            EXPECT_EQ(data.timeHasDate, c.hasDate);
            EXPECT_EQ(data.timeElapsed, c.elapsed);
            ASSERT_EQ(data.rows(), c.instants.size());
            for (std::size_t row = 0; row < c.instants.size(); ++row) {
                EXPECT_DOUBLE_EQ(data.timeOrigin + data.x[row], c.instants[row]) << "row " << row + 1;
            }
            const std::string said = TimeNotices(run.outcome.notices);
            if (c.notice.empty()) {
                EXPECT_EQ(said, "");
            } else {
                EXPECT_NE(said.find(c.notice), std::string::npos) << said;
            }
        }
    }
}

// The clock a label shows is the one the log writes, where the line of
// time runs on past a clock change or an offset.
TEST(LogTimeTest, LabelsKeepTheLogsOwnClockAcrossAClockChange) {
    for (const Reading& reading : Readings) {
        SCOPED_TRACE(reading.name);
        const Charted run = Process("Time,probe,temp\n2026-10-25 02:59,1100,925\n2026-10-25 02:00,1100,925\n"
                                "2026-10-25 02:01,1100,925\n",
                                reading);
        const LogChartData& data = *run.data;
        ASSERT_EQ(data.rows(), 3u);
        EXPECT_EQ(TimeText(data, data.x[0], kilnwise::NumberFormat{}), "2026-10-25 02:59:00");
        EXPECT_EQ(TimeText(data, data.x[1], kilnwise::NumberFormat{}), "2026-10-25 02:00:00");
        EXPECT_EQ(TimeText(data, data.x[2], kilnwise::NumberFormat{}), "2026-10-25 02:01:00");
    }
    const Charted zoned = Process("Time,probe,temp\n2026-03-04T12:30:00+01:00,1100,925\n", Readings[0]);
    EXPECT_EQ(TimeText(*zoned.data, 0, kilnwise::NumberFormat{}), "2026-03-04 12:30:00");
}

TEST(LogTimeTest, TheTimeLineRollsOverMidnightAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<double> seconds;  // as Read places them
    };
    const std::vector<Case> cases = {
        {"past midnight twice", {"22:00", "23:59", "00:01", "12:00", "00:00"}, {79200, 86340, 86460, 129600, 172800}},
        {"a drop of an hour at night is a clock change", {"02:30", "02:59", "02:00"}, {9000, 10740, 10800}},
        // Outside the small hours a drop is read as the next day, as before.
        {"a drop of an hour by day", {"14:30", "14:00"}, {52200, 86400 + 50400}},
        {"a jump of an hour and a row at night", {"01:58", "01:59", "03:00"}, {7080, 7140, 7200}},
        {"a longer gap is a gap", {"01:58", "01:59", "03:30"}, {7080, 7140, 12600}},
        // A dated time that goes back is handed on as written (the chart
        // refuses it), unless it is a clock change on a Sunday.
        {"dated, back on a weekday", {"2026-03-04 02:30", "2026-03-04 02:00"}, {1772591400, 1772589600}},
        {"elapsed never moves", {"12:00", "11:00"}, {43200, 39600}},
    };
    for (const Case& c : cases) {
        TimeColumnForm form;
        if (std::string_view(c.name) == "elapsed never moves") form.kind = TimeKind::ElapsedHoursMinutes;
        LogTimeReader reader(form);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const std::optional<LogTime> time = reader.Read(c.texts[i]);
            ASSERT_TRUE(time) << c.name << ": " << c.texts[i];
            EXPECT_EQ(time->seconds, c.seconds[i]) << c.name << ": " << c.texts[i];
        }
    }
}

TEST(LogTimeTest, TwelveHourClocksAndImpossibleTimes) {
    struct Case {
        std::string_view text;
        std::optional<double> seconds;
    };
    const std::vector<Case> cases = {
        {"12:00 AM", 0},          {"12:59:59 AM", 3599},   {"1:00 AM", 3600},       {"11:59 AM", 43140},
        {"12:00 PM", 43200},      {"12:30:15 pm", 45015},  {"1:00 P.M.", 46800},    {"11:59:59.5PM", 86399.5},
        {"00:30 AM", std::nullopt}, {"13:00 PM", std::nullopt}, {"12:00 XM", std::nullopt}, {"12:00 AMX", std::nullopt},
        {"12:00 A.M", std::nullopt}, {"8:00 PM PM", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<LogTime> time = ReadLogTime(c.text);
        ASSERT_EQ(time.has_value(), c.seconds.has_value()) << c.text;
        if (time) {
            EXPECT_EQ(time->seconds, *c.seconds) << c.text;
        }
    }
    TimeColumnForm dayFirst;
    dayFirst.slashDates = DayOrder::DayFirst;
    for (std::string_view text : {"31/02/2026 12:00", "00/01/2026 12:00", "01/13/2026 12:00", "1/1/26 12:00",
                                  "32.01.2026 12:00", "2026-03-04", "04.03.2026", "04.03.2026T12:00",
                                  "12-4-2026 12:00", "2026-3-4 12:00", "2026/3/4T12:00"}) {
        EXPECT_FALSE(ReadLogTime(text, dayFirst)) << text;
    }
    // Unknown order: only a field above 12 tells, or two equal fields.
    EXPECT_FALSE(ReadLogTime("03/04/2026 12:00"));
    EXPECT_TRUE(ReadLogTime("13/04/2026 12:00"));
    EXPECT_TRUE(ReadLogTime("04/04/2026 12:00"));
}

// The fixed-width ISO form is read at its places, beside ReadLogTime's
// walk: every text it takes must come to ReadLogTime's time, to the bit,
// and every one of that form that ReadLogTime reads it must take. A table
// of the edges of each field, then texts of the form with one or two bytes
// changed at random (seeded), which reach every position and byte class.
TEST(LogTimeTest, TheFixedWidthIsoFormReadsAsTheFullReader) {
    // One column's reader and date for all the texts, as a run's rows are
    // read, so that the date kept from a row serves the next ones too.
    LogTimeReader reader;
    FixedIsoDate lastDate;
    auto same = [&](std::string_view text) {
        SCOPED_TRACE(std::string(text));
        LogTime fixed;
        const bool taken = ReadFixedIsoTime(text, fixed, &lastDate);
        LogTime alone;
        EXPECT_EQ(ReadFixedIsoTime(text, alone), taken);
        if (taken) {
            EXPECT_EQ(alone.seconds, fixed.seconds);
        }
        const std::optional<LogTime> full = ReadLogTime(text);
        constexpr std::string_view form = "dddd-dd-dd_dd:dd:dd";  // d a digit, _ a T or a space
        bool ofTheForm = text.size() == form.size();
        for (std::size_t i = 0; ofTheForm && i < form.size(); ++i) {
            ofTheForm = form[i] == 'd' ? text[i] >= '0' && text[i] <= '9'
                        : form[i] == '_' ? text[i] == 'T' || text[i] == ' '
                                         : text[i] == form[i];
        }
        if (taken) {
            EXPECT_TRUE(full);
            if (!full) return false;
            EXPECT_EQ(fixed.seconds, full->seconds);
            EXPECT_TRUE(fixed.hasDate);
            EXPECT_FALSE(fixed.elapsed || fixed.zoned);
            EXPECT_EQ(fixed.clockOffset, full->clockOffset);
        } else if (ofTheForm && full) {
            ADD_FAILURE() << "of the fixed form and read by ReadLogTime, but not taken";
        }
        // And through the column's reader, which takes the fixed form first.
        const std::optional<LogTime> read = reader.ReadAsWritten(text);
        EXPECT_EQ(read.has_value(), full.has_value());
        if (read && full) {
            EXPECT_EQ(read->seconds, full->seconds);
        }
        return taken;
    };
    struct Case {
        std::string_view text;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"2026-03-04T12:30:05", true},  {"2026-03-04 12:30:05", true},  {"1970-01-01T00:00:00", true},
        {"0000-01-01 00:00:00", true},  {"9999-12-31T23:59:59", true},  {"2024-02-29 12:00:00", true},
        {"2000-02-29 12:00:00", true},  {"2026-04-30 12:00:00", true},  {"1969-12-31T23:59:59", true},
        {"2026-02-29 12:00:00", false}, {"1900-02-29 12:00:00", false}, {"2026-04-31 12:00:00", false},
        {"2026-00-10 12:00:00", false}, {"2026-13-10 12:00:00", false}, {"2026-01-00 12:00:00", false},
        {"2026-01-32 12:00:00", false}, {"2026-01-10 24:00:00", false}, {"2026-01-10 23:60:00", false},
        {"2026-01-10 23:59:60", false}, {"2026-01-10t12:00:00", false}, {"2026/01/10 12:00:00", false},
        {"2026-01-10 12.00.00", false}, {"2026-01-10 12:00:0x", false}, {"2026-01-1a 12:00:00", false},
        {"2026-01-10_12:00:00", false}, {"2026-01-10 12:00:00Z", false}, {"2026-01-10 12:00", false},
        {"2026-01-10 1:00:00", false},  {" 2026-01-10 12:00:0", false}, {"2026-01-10 12:00:/0", false},
        {"2026-01-10 12:00::0", false}, {"-026-01-10 12:00:00", false},
    };
    for (const Case& c : cases) EXPECT_EQ(same(c.text), c.taken) << c.text;

    std::mt19937 random(20270103);
    const std::string bytes = "0123456789:-T /.Z+a\t";
    std::size_t taken = 0;
    for (int i = 0; i < 20000; ++i) {
        // Mostly a few days in turn, as a log runs, at times any day of the calendar.
        const long day = i % 8 == 0 ? std::uniform_int_distribution<long>(-719468, 2932896)(random)  // 0000-03-01 to 9999-12-31
                                    : 20788 + static_cast<long>(random() % 3);
        const CivilDate date = CivilFromDays(day);
        const int second = std::uniform_int_distribution<int>(0, 86399)(random);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u%c%02d:%02d:%02d", date.year, date.month, date.day,
                      random() % 2 == 0 ? 'T' : ' ', second / 3600, second / 60 % 60, second % 60);
        std::string written = text;
        for (int changes = static_cast<int>(random() % 3); changes > 0; --changes) {
            written[random() % written.size()] = bytes[random() % bytes.size()];
        }
        taken += same(written) ? 1 : 0;
    }
    // Most texts keep their form: the sweep compares the fast path's times,
    // not only its refusals.
    EXPECT_GT(taken, 5000u);
}

// An elapsed number ("12.5" under "Elapsed (min)") is the double nearest the
// number written, as std::from_chars reads it, times its unit: a table of
// edges, then seeded numbers of every length up to the 15 digits a double
// holds and beyond, under a decimal point and a decimal comma.
TEST(LogTimeTest, AnElapsedNumberIsTheNearestDoubleToTheNumberWritten) {
    auto reference = [](std::string text, char decimalSymbol) -> std::optional<double> {
        std::size_t digits = 0;
        for (char& c : text) {
            if (c >= '0' && c <= '9') {
                ++digits;
            } else if (c == decimalSymbol) {
                c = '.';
            } else {
                return std::nullopt;
            }
        }
        if (digits == 0 || digits > 15 || std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    };
    struct Unit {
        TimeKind kind;
        double seconds;
    };
    const std::vector<Unit> units = {{TimeKind::ElapsedSeconds, 1}, {TimeKind::ElapsedMinutes, 60},
                                     {TimeKind::ElapsedHours, 3600}};
    auto same = [&](const std::string& text, char decimalSymbol) -> bool {
        SCOPED_TRACE(text + " under '" + std::string(1, decimalSymbol) + "'");
        const std::optional<double> expected = reference(text, decimalSymbol);
        for (const Unit& unit : units) {
            TimeColumnForm form;
            form.kind = unit.kind;
            form.decimalSymbol = decimalSymbol;
            const std::optional<LogTime> read = ReadLogTime(text, form);
            EXPECT_EQ(read.has_value(), expected.has_value());
            if (read && expected) {
                EXPECT_EQ(read->seconds, *expected * unit.seconds);
                EXPECT_TRUE(read->elapsed);
            }
        }
        return expected.has_value();
    };
    for (const char* text : {"0", "5.", ".5", "12.5", "0.0833", "999999999999999", "99999999999999.9",
                             ".000000000000001", "0000000000000001", "9007199254740993", "", ".", "1.2.3", "+1",
                             "1e3", "12:30", "1,5"}) {
        same(text, '.');
        same(text, ',');
    }
    std::mt19937 random(20270104);
    std::size_t read = 0;
    for (int i = 0; i < 20000; ++i) {
        const int length = static_cast<int>(random() % 17) + 1;
        std::string text;
        for (int d = 0; d < length; ++d) text.push_back(static_cast<char>('0' + random() % 10));
        const char decimalSymbol = random() % 2 == 0 ? '.' : ',';
        if (random() % 4 != 0) text.insert(random() % (text.size() + 1), 1, decimalSymbol);
        read += same(text, decimalSymbol) ? 1 : 0;
    }
    EXPECT_GT(read, 10000u);
}

TEST(LogTimeTest, HeaderWordsOfTimeColumns) {
    struct Case {
        std::string_view header;
        TimeHeaderKind kind;
        TimeKind unit;
    };
    const std::vector<Case> cases = {
        {"Time", TimeHeaderKind::Clock, TimeKind::Clock},
        {"Time (hh:mm:ss)", TimeHeaderKind::Clock, TimeKind::Clock},
        {"Uhrzeit", TimeHeaderKind::Clock, TimeKind::Clock},
        {"Date", TimeHeaderKind::Date, TimeKind::Clock},
        {"Datum", TimeHeaderKind::Date, TimeKind::Clock},
        {"Elapsed (min)", TimeHeaderKind::Elapsed, TimeKind::ElapsedMinutes},
        {"Zeit [s]", TimeHeaderKind::Elapsed, TimeKind::ElapsedSeconds},
        {"t (h)", TimeHeaderKind::Elapsed, TimeKind::ElapsedHours},
        {"Time (s)", TimeHeaderKind::Elapsed, TimeKind::ElapsedSeconds},
        {"Run time [hours]", TimeHeaderKind::Elapsed, TimeKind::ElapsedHours},
        {"Elapsed", TimeHeaderKind::Elapsed, TimeKind::ElapsedHoursMinutes},
        {"t", TimeHeaderKind::None, TimeKind::Clock},
        {"Temp (C)", TimeHeaderKind::None, TimeKind::Clock},
        {"Time SP", TimeHeaderKind::None, TimeKind::Clock},
    };
    for (const Case& c : cases) {
        const TimeHeader read = ReadTimeHeader(c.header);
        EXPECT_EQ(read.kind, c.kind) << c.header;
        EXPECT_EQ(read.unit, c.unit) << c.header;
    }
    EXPECT_EQ(ReadTimeHeader("Elapsed (min)").name, "Elapsed");
}

// A time column a run cannot read is said, by the row a chart would end
// its axis at, whether rows go to a chart or not, however the log is cut.
TEST(LogTimeTest, ATimeColumnThatCannotBeReadIsSaid) {
    struct Case {
        const char* name;
        std::string log;
        std::string said;  // a part of the one line about the time column
        std::string note;  // a part of the chart's note
    };
    std::string late = "Time,probe,temp\n";
    for (int row = 1; row <= 40; ++row) late += (row == 30 ? std::string("12:61") : "12:" + std::to_string(10 + row)) + ",1100,925\n";
    const std::vector<Case> cases = {
        {"unix seconds", "time,probe,temp\n1765800000,1100,925\n", "row 1, '1765800000', is not a time",
         "row 1, '1765800000', is not a time"},
        {"a bad minute far in", late, "row 30, '12:61', is not a time", "row 30, '12:61', is not a time"},
        {"an elapsed column without its unit", "Elapsed,probe,temp\n0,1100,925\n5,1100,925\n",
         "time column 'Elapsed' gives no unit for '0'", "row 1, '0', is not a time"},
        {"an empty time", "Time,probe,temp\n12:00,1100,925\n,1100,925\n", "row 2, '', is not a time",
         "row 2, '', is not a time"},
    };
    for (const Reading& reading : Readings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + reading.name);
            const Charted charted = Process(c.log, reading);
            EXPECT_FALSE(charted.data->xIsTime);
            EXPECT_EQ(charted.data->xTitle, "Row number");
            EXPECT_NE(charted.data->xNote.find(c.note), std::string::npos) << charted.data->xNote;
            // Without a chart, as batch runs.
            TextSource source(c.log, 5);
            TextSink sink;
            BatchOptions options;
            options.workerThreads = reading.workers;
            options.blockBytes = reading.blockBytes;
            options.recordLimit = reading.recordLimit;
            const std::string said = TimeNotices(RunBatchPipeline(source, sink, options).notices);
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(said, TimeNotices(charted.outcome.notices));
        }
    }
}

// A day order the first rows do not settle is taken for all the rows; a
// later date that contradicts it ends the chart's time axis there, said.
TEST(LogTimeTest, ADayOrderTakenIsHeldToTheEnd) {
    const Charted run = Process("Time,probe,temp\n03/04/2026 12:00,1100,925\n03/04/2026 12:01,1100,925\n", Readings[0]);
    EXPECT_NE(TimeNotices(run.outcome.notices).find("'03/04/2026 12:00' are read day first"), std::string::npos)
        << run.outcome.notices;
    EXPECT_DOUBLE_EQ(run.data->timeOrigin, 1775217600);  // 2026-04-03 12:00
    std::string log = "Time,probe,temp\n";
    for (int row = 0; row < 4; ++row) log += "03/04/2026 12:0" + std::to_string(row) + ",1100,925\n";
    // In a block of its own, past the first rows the day order is decided from.
    const Charted contradicted = Process(log + "03/13/2026 12:00,1100,925\n", Readings[1]);
    EXPECT_FALSE(contradicted.data->xIsTime);
    EXPECT_NE(contradicted.data->xNote.find("row 5, '03/13/2026 12:00', is not a time"), std::string::npos)
        << contradicted.data->xNote;
}

} // namespace
} // namespace kilnwise::testing
