#include "atmosphere/carburizing/case_progress.h"
#include "atmosphere/carburizing/case_temperature.h"

#include "atmosphere/carburizing/austenite_range.h"
#include "atmosphere/wording/case_depth_text.h"

#include <cmath>
#include <cstdio>

namespace kilnwise::atmosphere {

DepthForecast ForecastWantedDepth(const CaseSettings& settings, const CaseReport& now, const PresentConditions& present) {
    DepthForecast forecast;
    const char d = settings.decimalSymbol;
    if (!settings.wantedDepth) return forecast;
    if (now.depth >= *settings.wantedDepth) {
        forecast.reachedAlready = true;
        return forecast;
    }
    if (!present.potential) {
        forecast.cannot = "the furnace is closed now (no carbon potential): the case does not reach " +
                          CaseFigure(*settings.wantedDepth * 1e3, 3, d) + " mm at these conditions";
        return forecast;
    }
    if (*present.potential <= settings.limit) {
        forecast.cannot = "the carbon potential now, " + CaseFigure(*present.potential, 3, d) +
                          " %C, is not above the limit " + CaseFigure(settings.limit, 3, d) +
                          " %C: the case does not reach " + CaseFigure(*settings.wantedDepth * 1e3, 3, d) +
                          " mm at these conditions";
        return forecast;
    }
    if (present.celsius < AusteniteLowestCelsius(settings.model.coreCarbon)) {
        forecast.cannot = "the furnace is at " + CaseTemperatureOf(present.celsius, d, settings.fahrenheit).Text() +
                          " now, below the austenite range: the case does not grow at these conditions";
        return forecast;
    }
    // Ever longer holds from the case now, until one reaches the depth.
    CaseSettings ahead = settings;
    ahead.snapshotTimes.clear();
    const SootGas gas;
    for (double hold = 3600; hold <= LongestForecastSeconds; hold *= 2) {
        CaseSimulation simulation(ahead);
        simulation.StartFrom(now.profile);
        simulation.Hold(hold, present.celsius, present.potential, gas);
        const CaseReport report = simulation.Finish();
        if (report.wantedReachedAt) {
            forecast.after = *report.wantedReachedAt;
            return forecast;
        }
    }
    forecast.cannot = "at these conditions the case does not reach " + CaseFigure(*settings.wantedDepth * 1e3, 3, d) +
                      " mm within " + CaseFigure(LongestForecastSeconds / 3600, 3, d) + " h";
    return forecast;
}

namespace {
// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}
} // namespace

std::string LogClockText(double seconds, bool hasDate) {
    const long long whole = static_cast<long long>(std::floor(seconds / 60 + 0.5)) * 60;  // to the minute
    const long long day = whole >= 0 ? whole / 86400 : (whole - 86399) / 86400;
    const long long inDay = whole - day * 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld", inDay / 3600, inDay % 3600 / 60);
    if (hasDate) {
        long long y;
        unsigned m, d;
        CivilFromDays(day, y, m, d);
        char date[32];
        std::snprintf(date, sizeof date, "%04lld-%02u-%02u ", y, m, d);
        return date + std::string(clock);
    }
    if (day == 0) return clock;
    if (day == 1) return std::string(clock) + " the next day";
    return std::string(clock) + " on day " + std::to_string(day + 1);
}

} // namespace kilnwise::atmosphere
