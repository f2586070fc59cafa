#pragma once
// A furnace log's time column, read in the forms shops write it, and only
// where the text means one instant:
//   "2026-03-04T12:30:05", "2026-03-04 12:30", "2026-03-04T12:30:05.25Z",
//   "2026-03-04T12:30:05+01:00"          ISO dates and times, any offset
//   "04.03.2026 12:30[:05]"               day.month.year
//   "03/04/2026 8:00 PM", "2026/03/04 12:30"  slash dates, in the column's
//                                         day order (TimeColumnForm)
//       -> dated, seconds from 1970-01-01 00:00 (of UTC where an offset is
//          written, of the log's own clock where none is)
//   "12:30", "7:05:09", "23:59:59,5", "08:00:00 PM", "12:15 AM"
//       -> a time of day, seconds from midnight
//   "12.5" under "Elapsed (min)", "1:30:00" under "Elapsed"
//       -> elapsed, seconds from the run's start (TimeColumnForm)
// Not read: an impossible date or time ("2026-02-30", "24:00", "13:00 PM"),
// a slash date whose order the column does not settle ("03/04/2026" with
// DayOrder::Unknown), a plain number in a column of clock times.

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// What a time column's numbers count, where its header gives a unit
// ("Elapsed (min)", "Zeit [s]", "t (h)"); Clock for clock times.
enum class TimeKind {
    Clock,
    ElapsedSeconds,
    ElapsedMinutes,
    ElapsedHours,
    ElapsedHoursMinutes,  // "1:30:00" since the start, hours beyond 23 too
};

// The order of a slash date's first two fields: "03/04/2026".
enum class DayOrder { Unknown, MonthFirst, DayFirst };

// How one column writes its times, decided once for the column (from its
// header and its first rows, time_column.h).
struct TimeColumnForm {
    TimeKind kind = TimeKind::Clock;
    // Unknown reads a slash date only where a field above 12 says its order.
    DayOrder slashDates = DayOrder::Unknown;
    char decimalSymbol = '.';  // of an elapsed number
};

struct LogTime {
    // Dated: from 1970-01-01 00:00. Time of day: from the first day's
    // midnight. Elapsed: from the run's start.
    double seconds = 0;
    bool hasDate = false;
    bool elapsed = false;
    bool zoned = false;  // an offset or Z was written: seconds are of UTC
    // How far the clock the log writes runs ahead of seconds here: the
    // offset written ("+01:00" is 3600), or, read by LogTimeReader, the
    // hour a clock change put on or took off. A label of the log's clock
    // is seconds + clockOffset.
    double clockOffset = 0;
};

// One text alone, as written: a time of day is never rolled over.
std::optional<LogTime> ReadLogTime(std::string_view text, const TimeColumnForm& form = {});

// The line of time a column's rows run on, fed the times as written in
// input order:
// - a time of day that drops by more than an hour has passed midnight:
//   the next day;
// - the clocks going back, an hour repeated (a time that drops by an hour
//   or less, between midnight and 05:00; in a dated log on a Sunday, when
//   Europe and North America change): the repeated hour comes after the
//   first, the time runs on, and clockOffset keeps the log's own clock for
//   labels;
// - the clocks going forward, an hour skipped (a jump of more than an hour
//   by at most an hour plus twice the interval before it, at the same
//   hours and days): the hour is taken out, the rows stay one interval
//   apart;
// - a dated time that goes back otherwise is handed on as written (the
//   chart ends its time axis there and says so); times with an offset
//   written and elapsed times are never moved.
class TimeLine {
public:
    LogTime Place(const LogTime& written);
    // The line moved later by seconds, its clock offsets by clock: a
    // block's line, read on its own, put after the blocks before it.
    void Shift(double seconds, double clock) {
        shift_ += seconds;
        clockChange_ += clock;
        lastPlaced_ += seconds;
    }

private:
    bool started_ = false;
    LogTime lastWritten_;
    double shift_ = 0;        // added to the written seconds: days passed and clock changes
    double clockChange_ = 0;  // the clock changes alone, as clockOffset
    double interval_ = 0;     // the last step forward, on the line
    double lastPlaced_ = 0;
};

// "2026-03-04T12:30:05" or "2026-03-04 12:30:05", the form most loggers
// write, read at its fixed places without a step of ReadLogTime's walk:
// true with what ReadLogTime reads for it, false for any other text and for
// an impossible date or time (which ReadLogTime then reads or refuses).
// date: the last date read this way and its days, for a caller that reads
// a column's rows in turn (a day of rows has one date); none for a text alone.
struct FixedIsoDate {
    char written[10] = {};  // "2026-03-04"
    long days = 0;
    bool known = false;
};
bool ReadFixedIsoTime(std::string_view text, LogTime& time, FixedIsoDate* date = nullptr);

// ReadLogTime for a column of times, row after row, in input order: each
// time as placed on the column's TimeLine (a time of day past midnight is
// of the next day). The date of a run of rows of one day is read once,
// the hour and minute of a run of rows of one minute, and a time repeated
// row after row; the same results, the same seconds.
class LogTimeReader {
public:
    LogTimeReader() = default;
    explicit LogTimeReader(const TimeColumnForm& form) : form_(form) {}

    std::optional<LogTime> Read(std::string_view text);
    // The time as written, off the line (ReadLogTime, with this reader's
    // short cuts): for a reader of blocks out of order, which places them
    // on a TimeLine of its own.
    std::optional<LogTime> ReadAsWritten(std::string_view text);

private:
    std::optional<LogTime> ReadAnew(std::string_view text);
    std::optional<double> TimeOfDay(std::string_view& text);

    TimeColumnForm form_;
    TimeLine line_;
    std::string datePrefix_;  // "2026-03-04T" of the last date read, or empty
    long dayStart_ = 0;         // its days from 1970-01-01
    std::string minutePrefix_;  // "12:30" of the last time of day read, or empty
    unsigned minuteHour_ = 0, minuteMinute_ = 0;  // as written there
    FixedIsoDate fixedDate_;  // of the last row of ReadFixedIsoTime's form
    bool lastRead_ = false;  // lastText_ was read, to lastTime_
    std::string lastText_;
    std::optional<LogTime> lastTime_;
};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back; for labels of a dated time axis.
long DaysFromCivil(int year, unsigned month, unsigned day);
struct CivilDate {
    int year;
    unsigned month, day;
};
CivilDate CivilFromDays(long days);

} // namespace kilnwise::atmosphere
