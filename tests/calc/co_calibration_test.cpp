// The model solved for the CO partial pressure: published results calibrate
// back to the pressure they were computed with, every pressure found gives
// the measured potential back through the model, and targets the model
// cannot give are refused with what it can give.

#include "support/number_formats.h"
#include "calc/co_calibration.h"

#include "calc/carbon_potential.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

using kilnwise::CalculationStep;
using kilnwise::CalculationResult;
using kilnwise::CoPressureForPotential;
using kilnwise::ComputeCarbonPotential;
using kilnwise::NumberToText;
using kilnwise::ReachableRange;
using kilnwise::CalculationFailure;
using kilnwise::TextToNumber;

// A calibration from texts, the measured potential in the CO box's place.
struct Inputs {
    int alloy = 0;
    std::string_view percent = "0.15";
    std::string_view probe = "1049";
    std::string_view temp = "800";
    std::string_view measured = "0.455311757025905";
};

CalculationResult Calibrate(const Inputs& in, NumberFormat format = Point) {
    return CoPressureForPotential(in.alloy, in.percent, in.probe, in.temp, in.measured, format);
}

std::string Describe(const Inputs& in) {
    return "alloy " + std::to_string(in.alloy) + ", '" + std::string(in.percent) + "', '" +
           std::string(in.probe) + "', '" + std::string(in.temp) + "', measured '" + std::string(in.measured) + "'";
}

class Calibration : public testing::Test {
protected:
};

TEST_F(Calibration, PublishedResultsGiveBackThePressureTheyWereComputedWith) {
    // Each measured text is the model's printed result for the pressure on
    // the right (the window's start-up inputs but for the one changed).
    struct Case {
        Inputs in;
        std::string_view pressure;
    };
    const Case cases[] = {
        {{}, "0.315"},
        {{.alloy = 1, .measured = "0.443630152012705"}, "0.315"},
        {{.alloy = 2, .measured = "0.453128760452497"}, "0.315"},
        {{.alloy = 3, .measured = "0.463209342628062"}, "0.315"},
        {{.alloy = 4, .measured = "0.453483338679628"}, "0.315"},
        {{.alloy = 5, .measured = "0.456909897687233"}, "0.315"},
        {{.alloy = 6, .measured = "0.45730360932143"}, "0.315"},
        {{.alloy = 7, .measured = "0.456288006087554"}, "0.315"},
        {{.alloy = 8, .measured = "0.468832729389533"}, "0.315"},
        {{.alloy = 3, .percent = "1.0", .measured = "0.511328326163295"}, "0.315"},
        {{.probe = "820.7", .measured = "0.00367968208493138"}, "0.315"},
        {{.measured = "1.14616185963173"}, "1"},
        {{.temp = "1000", .measured = "0.223901725804575"}, "0.315"},
        {{.probe = "1", .measured = "7.16593131226783E-11"}, "0.315"},
    };
    for (const Case& c : cases) {
        const CalculationResult result = Calibrate(c.in);
        ASSERT_EQ(result.failure, CalculationFailure::None) << Describe(c.in);
        EXPECT_EQ(NumberToText(result.value, Point), c.pressure) << Describe(c.in);
        EXPECT_EQ(result.reach, ReachableRange::BetweenZeroAndScale) << Describe(c.in);
    }
}

TEST_F(Calibration, NumberAndTextFormsAgreeBitForBit) {
    const Inputs cases[] = {{}, {.alloy = 8, .percent = "10", .measured = "-1"}, {.temp = "930", .measured = "1.1"}};
    for (const Inputs& in : cases) {
        const CalculationResult fromTexts = Calibrate(in);
        const CalculationResult fromNumbers =
            CoPressureForPotential(TextToNumber(in.measured, Point), in.alloy, TextToNumber(in.percent, Point),
                                   TextToNumber(in.probe, Point), TextToNumber(in.temp, Point));
        ASSERT_EQ(fromTexts.failure, CalculationFailure::None) << Describe(in);
        ASSERT_EQ(fromNumbers.failure, CalculationFailure::None) << Describe(in);
        EXPECT_EQ(fromTexts.value, fromNumbers.value) << Describe(in);
    }
}

// Relative difference between the measured potential and what the model
// gives for the printed pressure.
long double RoundTripError(const Inputs& in, const CalculationResult& result) {
    const std::string pressure = NumberToText(result.value, Point);
    const long double back = ComputeCarbonPotential(in.alloy, in.percent, in.probe, in.temp, pressure, Point);
    const long double measured = TextToNumber(in.measured, Point);
    return std::fabs((back - measured) / measured);
}

TEST_F(Calibration, PrintedPressureGivesTheMeasuredPotentialBackOverTheWorkingRange) {
    // 12 significant digits at least; the printed pressure carries 15, and
    // the potential is never more sensitive to the pressure than 1:1.
    constexpr long double Tolerance = 5e-13L;
    const char* const percents[] = {"0.15", "1.5"};
    long double worst = 0;
    std::string worstCase;
    int cases = 0;
    for (int tenths = 1; tenths <= 14; ++tenths) {
        char measured[8];
        std::snprintf(measured, sizeof measured, "%d.%d", tenths / 10, tenths % 10);
        for (int celsius = 780; celsius <= 1000; celsius += 55) {
            const std::string temp = std::to_string(celsius);
            for (int millivolts = 1000; millivolts <= 1250; millivolts += 50) {
                const std::string probe = std::to_string(millivolts);
                for (int alloy = 0; alloy <= 8; ++alloy) {
                    for (const char* percent : percents) {
                        if (alloy == 0 && percent != percents[0]) continue;
                        const Inputs in{alloy, percent, probe, temp, measured};
                        const CalculationResult result = Calibrate(in);
                        ASSERT_EQ(result.failure, CalculationFailure::None) << Describe(in);
                        const long double error = RoundTripError(in, result);
                        EXPECT_LT(error, Tolerance) << Describe(in);
                        if (error > worst) {
                            worst = error;
                            worstCase = Describe(in);
                        }
                        ++cases;
                    }
                }
            }
        }
    }
    char worstText[32];
    std::snprintf(worstText, sizeof worstText, "%.3Lg", worst);
    RecordProperty("worst_relative_error", worstText);
    std::printf("worst relative round-trip error over %d cases: %s (%s)\n", cases, worstText, worstCase.c_str());
}

TEST_F(Calibration, TargetsOutsideTheRangeOfPositivePressuresRoundTripToo) {
    // A negative alloy factor (vanadium at 10 %: q = -0.2) reaches below 0
    // and above 3.792; a target far below the double range still solves.
    const Inputs cases[] = {
        {.alloy = 8, .percent = "10", .measured = "-1"},
        {.alloy = 8, .percent = "10", .measured = "5"},
        {.measured = "1E-4000"},
        {.measured = "3.7919999"},
    };
    for (const Inputs& in : cases) {
        const CalculationResult result = Calibrate(in);
        ASSERT_EQ(result.failure, CalculationFailure::None) << Describe(in);
        EXPECT_GT(result.value, 0) << Describe(in);
        EXPECT_LT(RoundTripError(in, result), 5e-13L) << Describe(in);
    }
}

TEST_F(Calibration, RefusalsNameWhatCanBeReachedOrWhichInputFailed) {
    struct Case {
        Inputs in;
        CalculationFailure failure;
        ReachableRange reach;
        CalculationStep input;
    };
    using enum CalculationFailure;
    constexpr ReachableRange Between = ReachableRange::BetweenZeroAndScale;
    constexpr ReachableRange Outside = ReachableRange::OutsideZeroToScale;
    using Step = CalculationStep;
    const Case cases[] = {
        // The ends are limits, never values.
        {{.measured = "0"}, OutOfReach, Between, Step::None},
        {{.measured = "3.792"}, OutOfReach, Between, Step::None},
        {{.measured = "4"}, OutOfReach, Between, Step::None},
        // What a negative CO pressure would give.
        {{.measured = "-0.599207424320349"}, OutOfReach, Between, Step::None},
        {{.alloy = 8, .percent = "10", .measured = "0.455"}, OutOfReach, Outside, Step::None},
        {{.alloy = 8, .percent = "10", .measured = "0"}, OutOfReach, Outside, Step::None},
        // e^x underflows to 0: the model gives 0 at every pressure.
        {{.probe = "-1000000"}, OutOfReach, ReachableRange::ZeroEverywhere, Step::None},
        // The model's own failures, charged to the input that completes
        // the failing step.
        {{.alloy = 1, .percent = "1E2470"}, Overflow, Between, Step::AlloyPercent},
        {{.temp = "-273.15"}, DivisionByZero, Between, Step::Temperature},
        {{.probe = "820.7", .temp = "-273.15"}, InvalidOperation, Between, Step::Temperature},
        {{.probe = "1000000"}, Overflow, Between, Step::Temperature},
        // A pressure below the extended range.
        {{.measured = "1E-4940"}, Underflow, Between, Step::Measured},
        // Texts, the first bad one in reading order.
        {{.percent = "p?", .probe = "e?", .temp = "t?", .measured = "m?"}, NotANumber, Between, Step::AlloyPercent},
        {{.probe = "e?", .temp = "t?", .measured = "m?"}, NotANumber, Between, Step::ProbeVoltage},
        {{.temp = "", .measured = "m?"}, NotANumber, Between, Step::Temperature},
        {{.measured = "0,455"}, NotANumber, Between, Step::Measured},
        {{.measured = "2E4932"}, NotANumber, Between, Step::Measured},
        // The percentage is read even where no alloy uses it.
        {{.alloy = -1, .percent = "abc"}, NotANumber, Between, Step::AlloyPercent},
    };
    for (const Case& c : cases) {
        const CalculationResult result = Calibrate(c.in);
        EXPECT_EQ(result.failure, c.failure) << Describe(c.in);
        EXPECT_EQ(result.step, c.input) << Describe(c.in);
        if (c.failure == OutOfReach) {
            EXPECT_EQ(result.reach, c.reach) << Describe(c.in);
        }
    }
}

TEST_F(Calibration, AZeroAlloyFactorGivesTheScaleAtEveryPressure) {
    // Manganese's factor 0.0365 b + 1 rounds to exactly 0 for some b next
    // to -1 / 0.0365; the model then gives 3.792 whatever the pressure, so
    // not even 3.792 picks one out.
    long double b = -1 / 0.0365L;
    for (int step = 0; step < 64; ++step) b = std::nextafter(b, -100.0L);
    for (int step = 0; step < 128 && kilnwise::AlloyFactor(2, b) != 0; ++step) b = std::nextafter(b, 0.0L);
    ASSERT_EQ(kilnwise::AlloyFactor(2, b), 0) << "no percentage found with a zero factor";
    for (long double measured : {0.455L, 3.792L, 5.0L, -1.0L}) {
        const CalculationResult result = CoPressureForPotential(measured, 2, b, 1049, 800);
        EXPECT_EQ(result.failure, CalculationFailure::OutOfReach) << measured;
        EXPECT_EQ(result.reach, ReachableRange::ScaleEverywhere) << measured;
    }
}

TEST_F(Calibration, AnswersAtTheEdgesOfTheExtendedRangeComputeInTheModelOrFail) {
    // At 800 degrees: e^x is a denormal near 1E-4938 at -524200 mV, and
    // near a seventh of the largest value at 525025 mV, beyond a quarter of
    // it (where e^x * 3.792 overflows) at 525084 mV.
    struct Case {
        long double measured, probe;
        CalculationFailure failure;
        CalculationStep input = CalculationStep::None;
    };
    const Case cases[] = {
        // The CO term underflows to 0: the pressure would be beyond the
        // largest value.
        {std::nextafter(3.792L, 0.0L), -524200, CalculationFailure::Overflow, CalculationStep::Measured},
        {std::nextafter(3.792L, 0.0L), 1049, CalculationFailure::None},
        // A denormal target asks for a pressure below the smallest, unless
        // e^x is as small.
        {1E-4940L, 1049, CalculationFailure::Underflow, CalculationStep::Measured},
        {1E-4940L, -524200, CalculationFailure::None},
        // The model overflows at every pressure (the reading's fault), or
        // in e^x + c at the one that would give the target.
        {3, 525084, CalculationFailure::Overflow, CalculationStep::Temperature},
        {0.5L, 525025, CalculationFailure::Overflow, CalculationStep::Measured},
        {3, 525025, CalculationFailure::None},
    };
    for (const Case& c : cases) {
        const CalculationResult result = CoPressureForPotential(c.measured, 0, 0, c.probe, 800);
        EXPECT_EQ(result.failure, c.failure) << c.measured << ", " << c.probe << " mV";
        EXPECT_EQ(result.step, c.input) << c.measured << ", " << c.probe << " mV";
        if (result.failure != CalculationFailure::None) continue;
        const kilnwise::CalculationResult back = kilnwise::CoSettingOffset(c.measured, 0, 0, c.probe, 800, result.value);
        ASSERT_EQ(back.failure, CalculationFailure::None) << c.measured << ", " << c.probe << " mV";
        // Loose: a denormal target near 1E-4940 carries only about 35 bits.
        EXPECT_LT(std::fabs(back.value / c.measured), 1e-9L) << c.measured << ", " << c.probe << " mV";
    }
}

TEST_F(Calibration, CommaLocaleReadsTheSameNumbers) {
    const CalculationResult withPoint = Calibrate({.alloy = 3, .percent = "1.5", .measured = "0.8"});
    const CalculationResult withComma = Calibrate({.alloy = 3, .percent = "1,5", .measured = "0,8"}, Comma);
    const CalculationResult pointText = Calibrate({.measured = "0.8"}, Comma);
    ASSERT_EQ(withPoint.failure, CalculationFailure::None);
    ASSERT_EQ(withComma.failure, CalculationFailure::None);
    EXPECT_EQ(withComma.value, withPoint.value);
    EXPECT_EQ(pointText.failure, CalculationFailure::NotANumber);
    EXPECT_EQ(pointText.step, CalculationStep::AlloyPercent);
}

// ---------------------------------------------------------------------------
// How far the CO pressure in use is off.

TEST_F(Calibration, SettingOffsetIsTheModelsPotentialMinusTheMeasuredOne) {
    struct Case {
        Inputs in;
        std::string_view co;
    };
    const Case cases[] = {
        {{}, ".315"},
        {{}, "0.20"},
        {{.alloy = 3, .percent = "1.5", .temp = "930", .measured = "0.8"}, "0.2"},
        {{.probe = "1", .measured = "1E-10"}, "1"},
    };
    for (const Case& c : cases) {
        const kilnwise::CalculationResult offset =
            kilnwise::CoSettingOffset(TextToNumber(c.in.measured, Point), c.in.alloy, TextToNumber(c.in.percent, Point),
                                      TextToNumber(c.in.probe, Point), TextToNumber(c.in.temp, Point), TextToNumber(c.co, Point));
        const long double model = ComputeCarbonPotential(c.in.alloy, c.in.percent, c.in.probe, c.in.temp, c.co, Point);
        ASSERT_EQ(offset.failure, CalculationFailure::None) << Describe(c.in);
        EXPECT_EQ(offset.value, model - TextToNumber(c.in.measured, Point)) << Describe(c.in) << ", co " << c.co;
    }
}

TEST_F(Calibration, SettingOffsetSignAndFailures) {
    // The start-up potential, read with a lower and a higher CO setting.
    const long double measured = TextToNumber("0.455311757025905", Point);
    struct Case {
        long double co;
        CalculationFailure failure;
        int sign;
    };
    const Case cases[] = {
        {0.20L, CalculationFailure::None, -1},
        {0.40L, CalculationFailure::None, +1},
        {0, CalculationFailure::DivisionByZero, 0},
        {1E-4940L, CalculationFailure::Overflow, 0},
    };
    for (const Case& c : cases) {
        const kilnwise::CalculationResult offset = kilnwise::CoSettingOffset(measured, 0, 0.15L, 1049, 800, c.co);
        EXPECT_EQ(offset.failure, c.failure) << c.co;
        if (c.failure == CalculationFailure::None) {
            EXPECT_EQ(offset.value > 0 ? 1 : -1, c.sign) << c.co;
        }
    }
}

} // namespace
