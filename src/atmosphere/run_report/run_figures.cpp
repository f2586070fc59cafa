#include "atmosphere/run_report/run_figures.h"

#include "atmosphere/chart/table_output.h"
#include "atmosphere/log/log_time.h"
#include "atmosphere/wording/results/run_report_text.h"
#include "calc/number_text.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace kilnwise::atmosphere {

namespace {

std::string Number(long double value, NumberFormat format) { return NumberToText(value, format); }

std::string Hours(double seconds, NumberFormat format) {
    return NumberToText(static_cast<long double>(seconds) / 3600.0L, format);
}

void AddFigures(std::vector<ReportFigure>& out, const RunFigures& figures, const StatisticsCollector& collector,
                NumberFormat format, std::vector<std::string>& notes, const std::string& prefix) {
    const RunClock& clock = collector.clock();
    const bool timed = clock.Usable();
    auto add = [&](std::string quantity, std::string value, std::string unit) {
        out.push_back({prefix + quantity, std::move(value), std::move(unit)});
    };
    auto note = [&](std::string text) {
        if (prefix.empty()) notes.push_back(std::move(text));
    };
    if (timed && figures.start && figures.end) {
        if (clock.elapsed) {
            // No calendar time to write: the log's own count, in hours.
            add("start", Hours(*figures.start, format), "h");
            add("end", Hours(*figures.end, format), "h");
            note(ElapsedClockText());
        } else {
            add("start", InstantText(*figures.start, clock.dated), "");
            add("end", InstantText(*figures.end, clock.dated), "");
            if (!clock.dated) {
                add("end_day", std::to_string(static_cast<long long>(std::floor(*figures.end / 86400)) + 1), "");
            }
        }
        add("duration", Hours(figures.seconds, format), "h");
    }
    add("rows", std::to_string(figures.rows), "");
    add("failed_rows", std::to_string(figures.failedRows), "");
    add("marked_rows_taken", std::to_string(figures.markedTaken), "");
    add("marked_rows_left_out", std::to_string(figures.markedLeftOut), "");
    if (figures.markedLeftOut > 0) note(ProbeFaultText());

    struct Quantity {
        const char* name;
        const ValueFigures& values;
        const BandFigures& band;
        const std::optional<BandChoice>& chosen;
        BandQuantity which;
        const char* unit;
    };
    const Quantity quantities[] = {
        {"carbon", figures.carbon, figures.carbonBand, collector.choice().carbonBand, BandQuantity::Carbon, "%C"},
        {"temp", figures.temperature, figures.temperatureBand, collector.choice().temperatureBand,
         BandQuantity::Temperature, "degC"},
    };
    for (const Quantity& q : quantities) {
        const std::string name = q.name;
        if (q.values.rows > 0) {
            add("min_" + name, Number(q.values.min, format), q.unit);
            if (timed && q.values.TimeMean()) {
                add("mean_" + name, Number(*q.values.TimeMean(), format), q.unit);
            } else {
                if (q.values.RowMean()) add("mean_" + name + "_by_rows", Number(*q.values.RowMean(), format), q.unit);
                if (timed) note(MeanByRowsText("mean_" + name));
            }
            add("max_" + name, Number(q.values.max, format), q.unit);
        }
        if (!q.chosen) {
            if (q.which == BandQuantity::Carbon) note(NoBandText(q.which));
            continue;
        }
        if (timed) {
            add("time_in_band_" + name, Hours(q.band.secondsIn, format), "h");
            add("time_out_of_band_" + name, Hours(q.band.secondsOut, format), "h");
            add("time_without_band_" + name, Hours(q.band.secondsUnknown, format), "h");
        }
        add("rows_in_band_" + name, std::to_string(q.band.rowsIn), "");
        add("rows_out_of_band_" + name, std::to_string(q.band.rowsOut), "");
    }
    if (collector.sootComputed()) {
        if (timed) add("time_above_soot_limit", Hours(figures.secondsAboveSoot, format), "h");
        add("rows_above_soot_limit", std::to_string(figures.rowsAboveSoot), "");
    } else {
        note(NoSootLimitText());
    }
}

} // namespace

std::string InstantText(double seconds, bool dated) {
    const double days = std::floor(seconds / 86400);
    double inDay = seconds - days * 86400;
    // Whole milliseconds: a log writes no finer, and 0.1 s has no exact double.
    long long millis = std::llround(inDay * 1000);
    long dayNumber = static_cast<long>(days);
    if (millis >= 86400000LL) {
        millis -= 86400000LL;
        ++dayNumber;
    }
    char text[48];
    const int hour = static_cast<int>(millis / 3600000), minute = static_cast<int>(millis / 60000 % 60);
    const int second = static_cast<int>(millis / 1000 % 60), milli = static_cast<int>(millis % 1000);
    int length = 0;
    if (dated) {
        const CivilDate date = CivilFromDays(dayNumber);
        length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", date.year, date.month, date.day, hour,
                               minute, second);
    } else {
        length = std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    }
    std::string out(text, static_cast<std::size_t>(std::max(0, length)));
    if (milli != 0) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03d", milli);
        std::string digits(fraction);
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    return out;
}

std::vector<ReportFigure> FiguresOf(const StatisticsCollector& statistics, NumberFormat format,
                                    std::vector<std::string>& notes) {
    std::vector<ReportFigure> figures;
    if (!statistics.clock().timeColumn) {
        notes.push_back(NoTimeColumnText());
    } else if (!statistics.clock().refusal.empty()) {
        notes.push_back(statistics.clock().refusal);
    }
    AddFigures(figures, statistics.statistics().run(), statistics, format, notes, "");
    if (statistics.statistics().stretch()) {
        AddFigures(figures, *statistics.statistics().stretch(), statistics, format, notes, "stretch_");
    }
    return figures;
}

void WriteFiguresCsv(const std::vector<ReportFigure>& figures, NumberFormat format, std::ostream& out) {
    const char separator = CsvSeparator(format);
    out << "quantity" << separator << "value" << separator << "unit\n";
    for (const ReportFigure& figure : figures) {
        out << figure.quantity << separator << figure.value << separator << figure.unit << '\n';
    }
}

} // namespace kilnwise::atmosphere
