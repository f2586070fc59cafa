// The forecast of the wanted depth from the case so far, and the log's
// clock time it is said in.

#include "atmosphere/carburizing/case_progress.h"

#include <gtest/gtest.h>

#include <utility>

namespace kilnwise::atmosphere {
namespace {

CaseSettings Settings(double wantedMm) {
    CaseSettings settings;
    settings.model.coreCarbon = 0.20;
    settings.model.beta = 1.2e-7;
    settings.wantedDepth = wantedMm * 1e-3;
    return settings;
}

CaseReport After(const CaseSettings& settings, double seconds, double potential) {
    CaseSimulation simulation(settings);
    simulation.Hold(seconds, 925, potential, SootGas{});
    return simulation.Finish();
}

TEST(DepthForecast, HoldingOnReachesTheDepthWhenOneHoldOfTheWholeTimeDoes) {
    const CaseSettings settings = Settings(0.6);
    const CaseReport now = After(settings, 3600, 1.0);
    const DepthForecast forecast = ForecastWantedDepth(settings, now, {925, 1.0});
    ASSERT_TRUE(forecast.after) << forecast.cannot;
    // One hold from the start to the forecast time reaches it then, within
    // the solver's 0.3 % of depth (about 0.6 % of time).
    const CaseReport whole = After(settings, 3600 + *forecast.after + 60, 1.0);
    ASSERT_TRUE(whole.wantedReachedAt);
    EXPECT_NEAR(*whole.wantedReachedAt, 3600 + *forecast.after, 0.006 * (3600 + *forecast.after) + 60);
}

TEST(DepthForecast, SaysWhyItCannotBeReached) {
    const CaseSettings settings = Settings(0.6);
    const CaseReport now = After(settings, 3600, 1.0);
    struct Case {
        PresentConditions present;
        const char* said;
    } cases[] = {
        {{925, std::nullopt}, "closed"},
        {{925, 0.30}, "is not above the limit 0.35 %C"},
        {{700, 1.0}, "below the austenite range"},
        {{880, 0.36}, "within 500 h"},  // for a wanted 3 mm
    };
    for (const Case& c : cases) {
        const CaseSettings asked = c.present.potential == 0.36 ? Settings(3.0) : settings;
        const DepthForecast forecast = ForecastWantedDepth(asked, now, c.present);
        EXPECT_FALSE(forecast.after);
        EXPECT_NE(forecast.cannot.find(c.said), std::string::npos) << forecast.cannot;
    }
    const DepthForecast done = ForecastWantedDepth(Settings(0.1), now, {925, 1.0});
    EXPECT_TRUE(done.reachedAlready);
    // The furnace's temperature in the unit the user reads.
    for (const auto& [fahrenheit, said] : {std::pair{false, "at 700 degrees C now"}, std::pair{true, "at 1292 °F now"}}) {
        CaseSettings asked = settings;
        asked.fahrenheit = fahrenheit;
        const DepthForecast cold = ForecastWantedDepth(asked, now, {700, 1.0});
        EXPECT_NE(cold.cannot.find(said), std::string::npos) << cold.cannot;
    }
}

TEST(LogClockText, ReadsAsTheLogWritesItsTime) {
    EXPECT_EQ(LogClockText(1797310800.0 + 40, true), "2026-12-15 05:01");  // to the minute
    EXPECT_EQ(LogClockText(1797310800.0 + 86400 * 17 + 3600, true), "2027-01-01 06:00");
    EXPECT_EQ(LogClockText(6 * 3600 + 5 * 60, false), "06:05");
    EXPECT_EQ(LogClockText(86400 + 60, false), "00:01 the next day");
    EXPECT_EQ(LogClockText(2 * 86400 + 3600, false), "01:00 on day 3");
}

} // namespace
} // namespace kilnwise::atmosphere
