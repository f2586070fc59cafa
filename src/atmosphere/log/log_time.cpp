#include "atmosphere/log/log_time.h"

#include <array>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <string>

namespace kilnwise::atmosphere {

namespace {

// 0 to 9, as std::isdigit in every locale, without its table look-up.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly count digits at text's front, consumed.
std::optional<unsigned> Digits(std::string_view& text, std::size_t count) {
    if (text.size() < count) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    text.remove_prefix(count);
    return value;
}

// One to most digits at text's front, consumed; fails on more.
std::optional<unsigned> UpToDigits(std::string_view& text, std::size_t most) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) ++count;
    if (count == 0 || count > most) return std::nullopt;
    return Digits(text, count);
}

bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::size_t TakeSpaces(std::string_view& text) {
    std::size_t count = 0;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
        ++count;
    }
    return count;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysInMonth(int year, unsigned month) {
    constexpr std::array<unsigned, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

struct HourMinute {
    unsigned hour = 0;  // as written: 0 to 23, or 1 to 12 before AM or PM
    unsigned minute = 0;
};

// "h:mm" or "hh:mm" at text's front, consumed.
std::optional<HourMinute> ReadHourMinute(std::string_view& text) {
    const std::optional<unsigned> hour = UpToDigits(text, 2);
    if (!hour || !Take(text, ':')) return std::nullopt;
    const std::optional<unsigned> minute = Digits(text, 2);
    if (!minute || *minute > 59) return std::nullopt;
    return HourMinute{*hour, *minute};
}

// What may follow "hh:mm": ":ss", ":ss.fff" (or ",fff"), consumed: the
// seconds within the minute, 0 without them.
std::optional<double> SecondsOfMinute(std::string_view& text) {
    if (!Take(text, ':')) return 0.0;
    const std::optional<unsigned> second = Digits(text, 2);
    if (!second || *second > 59) return std::nullopt;
    double seconds = *second;
    if (Take(text, '.') || Take(text, ',')) {
        double scale = 0.1;
        std::size_t digits = 0;
        while (!text.empty() && IsDigit(text.front())) {
            seconds += (text.front() - '0') * scale;
            scale /= 10;
            text.remove_prefix(1);
            ++digits;
        }
        if (digits == 0) return std::nullopt;
    }
    return seconds;
}

enum class Meridiem { None, Am, Pm };

// " AM", "PM", " p.m.", any letter case, consumed; None leaves text as it was.
Meridiem ReadMeridiem(std::string_view& text) {
    std::string_view rest = text;
    TakeSpaces(rest);
    if (rest.empty()) return Meridiem::None;
    const char first = Lower(rest.front());
    if (first != 'a' && first != 'p') return Meridiem::None;
    rest.remove_prefix(1);
    const bool dotted = Take(rest, '.');
    if (rest.empty() || Lower(rest.front()) != 'm') return Meridiem::None;
    rest.remove_prefix(1);
    if (dotted && !Take(rest, '.')) return Meridiem::None;
    text = rest;
    return first == 'a' ? Meridiem::Am : Meridiem::Pm;
}

// The rest of a clock after its hour and minute: the seconds of the day,
// the hour taken on the 12-hour clock where AM or PM follows (12 AM is
// midnight, 12 PM noon).
std::optional<double> ClockAfter(HourMinute start, std::string_view& text) {
    const std::optional<double> seconds = SecondsOfMinute(text);
    if (!seconds) return std::nullopt;
    unsigned hour = start.hour;
    const Meridiem meridiem = ReadMeridiem(text);
    if (meridiem != Meridiem::None) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (meridiem == Meridiem::Pm ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return hour * 3600.0 + start.minute * 60.0 + *seconds;
}

std::optional<double> Clock(std::string_view& text) {
    const std::optional<HourMinute> start = ReadHourMinute(text);
    if (!start) return std::nullopt;
    return ClockAfter(*start, text);
}

// "Z", "+01:00", "+0100", "+01", "-05:00" at text's front, consumed: the
// offset in seconds. Nothing when text holds no offset; a malformed
// offset is read as none, and what is left fails the text.
std::optional<double> ReadOffset(std::string_view& text) {
    if (Take(text, 'Z') || Take(text, 'z')) return 0.0;
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    std::string_view rest = text.substr(1);
    const double sign = text.front() == '-' ? -1 : 1;
    const std::optional<unsigned> hours = Digits(rest, 2);
    if (!hours || *hours > 23) return std::nullopt;
    unsigned minutes = 0;
    if (!rest.empty()) {
        Take(rest, ':');
        const std::optional<unsigned> read = Digits(rest, 2);
        if (!read || *read > 59) return std::nullopt;
        minutes = *read;
    }
    text = rest;
    return sign * (*hours * 3600.0 + minutes * 60.0);
}

// A date at text's front with what parts it from the clock ("T" after an
// ISO date, spaces after any), consumed: its days from 1970-01-01.
std::optional<long> ReadDate(std::string_view& text, DayOrder order) {
    unsigned year = 0, month = 0, day = 0;
    bool iso = false;
    std::string_view yearFirst = text;
    const std::optional<unsigned> leadingYear = Digits(yearFirst, 4);
    if (leadingYear && !yearFirst.empty() && (yearFirst.front() == '-' || yearFirst.front() == '/')) {
        const char separator = yearFirst.front();
        year = *leadingYear;
        text = yearFirst.substr(1);
        const std::optional<unsigned> m = separator == '-' ? Digits(text, 2) : UpToDigits(text, 2);
        if (!m || !Take(text, separator)) return std::nullopt;
        const std::optional<unsigned> d = separator == '-' ? Digits(text, 2) : UpToDigits(text, 2);
        if (!d) return std::nullopt;
        month = *m;
        day = *d;
        iso = separator == '-';
    } else {
        const std::optional<unsigned> first = UpToDigits(text, 2);
        if (!first || text.empty() || (text.front() != '.' && text.front() != '/')) return std::nullopt;
        const char separator = text.front();
        text.remove_prefix(1);
        const std::optional<unsigned> second = UpToDigits(text, 2);
        if (!second || !Take(text, separator)) return std::nullopt;
        const std::optional<unsigned> y = Digits(text, 4);
        if (!y) return std::nullopt;
        year = *y;
        bool dayFirst = separator == '.';
        if (separator == '/') {
            if (order == DayOrder::Unknown) {
                // Only a field above 12 says which is the day.
                if (*first > 12 && *second <= 12) {
                    order = DayOrder::DayFirst;
                } else if (*second > 12 && *first <= 12) {
                    order = DayOrder::MonthFirst;
                } else if (*first != *second) {
                    return std::nullopt;
                }
            }
            dayFirst = order == DayOrder::DayFirst;
        }
        day = dayFirst ? *first : *second;
        month = dayFirst ? *second : *first;
    }
    const int y = static_cast<int>(year);
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(y, month)) return std::nullopt;
    if (!(iso && Take(text, 'T')) && TakeSpaces(text) == 0) return std::nullopt;
    return DaysFromCivil(y, month, day);
}

// The text starts with a date, not a clock: its first digits end in '-',
// '.' or '/'.
bool StartsWithDate(std::string_view text) {
    for (std::size_t i = 0; i < text.size() && i < 5; ++i) {
        if (IsDigit(text[i])) continue;
        return i > 0 && (text[i] == '-' || text[i] == '.' || text[i] == '/');
    }
    return false;
}

// The clock and offset after a date, to the end of the text.
std::optional<LogTime> DatedTimeAfter(long days, std::optional<double> clock, std::string_view text) {
    if (!clock) return std::nullopt;
    LogTime time{static_cast<double>(days) * 86400.0 + *clock, true, false, false, 0};
    // Most clocks end with the text: no offset to look for.
    if (text.empty()) return time;
    if (const std::optional<double> offset = ReadOffset(text)) {
        time.zoned = true;
        time.clockOffset = *offset;
        time.seconds -= *offset;
    }
    if (!text.empty()) return std::nullopt;
    return time;
}

// "12.5" (or "12,5" in a log with a decimal comma): a count of unit
// seconds since the start.
std::optional<LogTime> ElapsedNumber(std::string_view text, double unit, char decimalSymbol) {
    // Beyond 15 digits a double no longer holds the number written. Up to
    // there the digits' integer is below 2^53 and 10^fraction at most 10^15,
    // both exact in a double, so their one rounded division is the nearest
    // double to the number written: what from_chars reads, to the bit.
    constexpr std::size_t MostDigits = 15;
    constexpr std::array<double, MostDigits + 1> PowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t fraction = 0;
    bool mark = false;
    for (const char c : text) {
        if (IsDigit(c)) {
            if (++count > MostDigits) return std::nullopt;
            digits = digits * 10 + static_cast<unsigned>(c - '0');
            fraction += mark ? 1 : 0;
        } else if (c == decimalSymbol && !mark) {
            mark = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    const double value = static_cast<double>(digits) / PowersOfTen[fraction];
    return LogTime{value * unit, false, true, false, 0};
}

// "1:30", "125:30:05.5": hours, minutes and seconds since the start.
std::optional<LogTime> ElapsedClock(std::string_view text) {
    const std::optional<unsigned> hours = UpToDigits(text, 6);
    if (!hours || !Take(text, ':')) return std::nullopt;
    const std::optional<unsigned> minutes = Digits(text, 2);
    if (!minutes || *minutes > 59) return std::nullopt;
    const std::optional<double> seconds = SecondsOfMinute(text);
    if (!seconds || !text.empty()) return std::nullopt;
    return LogTime{*hours * 3600.0 + *minutes * 60.0 + *seconds, false, true, false, 0};
}

std::optional<LogTime> ReadElapsed(std::string_view text, const TimeColumnForm& form) {
    switch (form.kind) {
    case TimeKind::ElapsedSeconds: return ElapsedNumber(text, 1, form.decimalSymbol);
    case TimeKind::ElapsedMinutes: return ElapsedNumber(text, 60, form.decimalSymbol);
    case TimeKind::ElapsedHours: return ElapsedNumber(text, 3600, form.decimalSymbol);
    case TimeKind::ElapsedHoursMinutes: return ElapsedClock(text);
    case TimeKind::Clock: break;
    }
    return std::nullopt;
}

double SecondsOfDay(double seconds) { return seconds - std::floor(seconds / 86400) * 86400; }

bool OnSunday(double seconds) {
    const long days = static_cast<long>(std::floor(seconds / 86400));
    // 1970-01-01 was a Thursday.
    return ((days % 7) + 7) % 7 == 3;
}

} // namespace

long DaysFromCivil(int year, unsigned month, unsigned day) {
    // Counted in eras of 400 years from 0000-03-01, so February's length
    // falls at the end of each counted year.
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

CivilDate CivilFromDays(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    const int year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

bool ReadFixedIsoTime(std::string_view text, LogTime& time, FixedIsoDate* date) {
    if (text.size() != 19) return false;
    const char* const t = text.data();
    if (t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || t[16] != ':') return false;
    // The two digits at at; digits turns false where one is none.
    bool digits = true;
    auto two = [&](std::size_t at) {
        const auto high = static_cast<unsigned>(static_cast<unsigned char>(t[at] - '0'));
        const auto low = static_cast<unsigned>(static_cast<unsigned char>(t[at + 1] - '0'));
        digits = digits && high <= 9 && low <= 9;
        return high * 10 + low;
    };
    const unsigned hour = two(11), minute = two(14), second = two(17);
    if (!digits || hour > 23 || minute > 59 || second > 59) return false;
    long days = 0;
    if (date != nullptr && date->known && std::memcmp(date->written, t, sizeof date->written) == 0) {
        days = date->days;
    } else {
        const int year = static_cast<int>(two(0) * 100 + two(2));
        const unsigned month = two(5), day = two(8);
        if (!digits || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
        days = DaysFromCivil(year, month, day);
        if (date != nullptr) {
            std::memcpy(date->written, t, sizeof date->written);
            date->days = days;
            date->known = true;
        }
    }
    // The sums of ReadLogTime, whole seconds all, so exact either way.
    const double clock = hour * 3600.0 + minute * 60.0 + static_cast<double>(second);
    time = LogTime{static_cast<double>(days) * 86400.0 + clock, true, false, false, 0};
    return true;
}

std::optional<LogTime> ReadLogTime(std::string_view text, const TimeColumnForm& form) {
    text = Trimmed(text);
    if (form.kind != TimeKind::Clock) return ReadElapsed(text, form);
    if (StartsWithDate(text)) {
        const std::optional<long> days = ReadDate(text, form.slashDates);
        if (!days) return std::nullopt;
        TakeSpaces(text);
        const std::optional<double> clock = Clock(text);
        return DatedTimeAfter(*days, clock, text);
    }
    const std::optional<double> clock = Clock(text);
    if (!clock || !text.empty()) return std::nullopt;
    return LogTime{*clock, false, false, false, 0};
}

LogTime TimeLine::Place(const LogTime& written) {
    // A time of another kind than the last (a date where there was none)
    // starts a line of its own: what the last kind's line moved by means
    // nothing to it.
    if (started_ && (written.hasDate != lastWritten_.hasDate || written.elapsed != lastWritten_.elapsed ||
                     written.zoned != lastWritten_.zoned)) {
        *this = TimeLine();
    }
    LogTime placed = written;
    const bool movable = !written.elapsed && !written.zoned;
    if (started_ && movable) {
        const double step = written.seconds - lastWritten_.seconds;
        // Clocks change in the small hours, and dated logs tell the day:
        // a Sunday, in Europe and in North America. Asked only of a time
        // that goes back or leaps an hour, not of every row of a log.
        auto changeHour = [&] {
            return SecondsOfDay(written.seconds) < 5 * 3600 && SecondsOfDay(lastWritten_.seconds) < 5 * 3600;
        };
        auto changeDay = [&] { return !written.hasDate || OnSunday(written.seconds); };
        if (step >= 0 && step <= 3600) {
            // The usual step forward: the line runs on as it was.
        } else if (step < 0 && step >= -3600 && changeHour() && changeDay()) {
            shift_ += 3600;
            clockChange_ -= 3600;
        } else if (step < 0 && !written.hasDate) {
            shift_ += 86400 * std::ceil(-step / 86400);
        } else if (step > 3600 && interval_ > 0 && step - 3600 <= 2 * interval_ && changeHour() && changeDay()) {
            shift_ -= 3600;
            clockChange_ += 3600;
        }
    }
    if (movable) {
        placed.seconds = written.seconds + shift_;
        placed.clockOffset = written.clockOffset + clockChange_;
    }
    if (started_ && movable) {
        const double step = placed.seconds - lastPlaced_;
        if (step > 0) interval_ = step;
    }
    started_ = true;
    lastWritten_ = written;
    lastPlaced_ = placed.seconds;
    return placed;
}

// The hour and minute are read from the text they are written in alone,
// so text that starts the same way has the same minute: rows of one
// minute read only their seconds (and their AM or PM).
std::optional<double> LogTimeReader::TimeOfDay(std::string_view& text) {
    if (!minutePrefix_.empty() && text.starts_with(minutePrefix_)) {
        text.remove_prefix(minutePrefix_.size());
        return ClockAfter(HourMinute{minuteHour_, minuteMinute_}, text);
    }
    const std::string_view before = text;
    const std::optional<HourMinute> start = ReadHourMinute(text);
    if (!start) return std::nullopt;
    minutePrefix_.assign(before.substr(0, before.size() - text.size()));
    minuteHour_ = start->hour;
    minuteMinute_ = start->minute;
    return ClockAfter(*start, text);
}

std::optional<LogTime> LogTimeReader::Read(std::string_view text) {
    const std::optional<LogTime> written = ReadAsWritten(text);
    if (!written) return std::nullopt;
    return line_.Place(*written);
}

std::optional<LogTime> LogTimeReader::ReadAsWritten(std::string_view text) {
    // The usual dated row, and an elapsed number, cost less to read than to
    // look up.
    if (form_.kind == TimeKind::Clock) {
        LogTime fixed;
        if (ReadFixedIsoTime(text, fixed, &fixedDate_)) return fixed;
    } else {
        return ReadAnew(text);
    }
    // A log written faster than its clock's resolution repeats its times.
    if (lastRead_ && text == lastText_) return lastTime_;
    const std::optional<LogTime> time = ReadAnew(text);
    lastText_.assign(text);
    lastTime_ = time;
    lastRead_ = true;
    return time;
}

std::optional<LogTime> LogTimeReader::ReadAnew(std::string_view text) {
    text = Trimmed(text);
    if (form_.kind != TimeKind::Clock) return ReadElapsed(text, form_);
    if (!datePrefix_.empty() && text.size() > datePrefix_.size() && text.starts_with(datePrefix_)) {
        text.remove_prefix(datePrefix_.size());
        TakeSpaces(text);
        const std::optional<double> clock = TimeOfDay(text);
        return DatedTimeAfter(dayStart_, clock, text);
    }
    if (StartsWithDate(text)) {
        const std::string_view before = text;
        const std::optional<long> days = ReadDate(text, form_.slashDates);
        if (!days) return std::nullopt;
        datePrefix_.assign(before.substr(0, before.size() - text.size()));
        dayStart_ = *days;
        TakeSpaces(text);
        const std::optional<double> clock = TimeOfDay(text);
        return DatedTimeAfter(*days, clock, text);
    }
    const std::optional<double> clock = TimeOfDay(text);
    if (!clock || !text.empty()) return std::nullopt;
    return LogTime{*clock, false, false, false, 0};
}

} // namespace kilnwise::atmosphere
