// The verdict bands, what a pattern of disagreement points to, and the soot
// margin, at and around their edges.

#include "atmosphere/gas/agreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace kilnwise::gas;

TEST(Agreement, BandsIncludeTheirUpperEdgeEitherWay) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const struct {
        long double difference;
        Agreement agreement;
    } cases[] = {
        {0, Agreement::Agrees},
        {AgreementBand, Agreement::Agrees},
        {-AgreementBand, Agreement::Agrees},
        {std::nextafter(AgreementBand, inf), Agreement::LookCloser},
        {LookCloserBand, Agreement::LookCloser},
        {-LookCloserBand, Agreement::LookCloser},
        {std::nextafter(LookCloserBand, inf), Agreement::Disagrees},
        {-0.5L, Agreement::Disagrees},
        {std::numeric_limits<long double>::quiet_NaN(), Agreement::Disagrees},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgreementOf(c.difference), c.agreement) << static_cast<double>(c.difference);
    }
}

TEST(Agreement, WhatTheDisagreementPointsTo) {
    const struct {
        long double dewPoint, carbonDioxide;
        Suspect suspect;
    } cases[] = {
        // Both readings agree with the probe: nothing to suspect.
        {0.01L, -0.03L, Suspect::Nothing},
        // The readings agree with each other, not with the probe.
        {0.12L, 0.10L, Suspect::Probe},
        {-0.30L, -0.27L, Suspect::Probe},
        // Both off the same way by different amounts: the assumed CO or H2.
        {-0.06L, -0.13L, Suspect::AssumedGas},
        {0.08L, 0.25L, Suspect::AssumedGas},
        // Off opposite ways, or only one reading off: no pattern.
        {0.12L, -0.12L, Suspect::Nothing},
        {0.20L, 0.02L, Suspect::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuspectOf(c.dewPoint, c.carbonDioxide), c.suspect)
            << static_cast<double>(c.dewPoint) << ", " << static_cast<double>(c.carbonDioxide);
    }
}

TEST(Agreement, SootingFromAnActivityOfExactlyOne) {
    const struct {
        long double activity;
        SootMargin margin;
    } cases[] = {
        {0.5L, SootMargin::Clear},
        {std::nextafter(SmallSootMargin, 0.0L), SootMargin::Clear},
        {SmallSootMargin, SootMargin::Small},
        {std::nextafter(1.0L, 0.0L), SootMargin::Small},
        {1, SootMargin::Sooting},
        {3, SootMargin::Sooting},
        {std::numeric_limits<long double>::quiet_NaN(), SootMargin::Sooting},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SootMarginOf(c.activity), c.margin) << static_cast<double>(c.activity);
    }
}

} // namespace
