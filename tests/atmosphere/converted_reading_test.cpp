// A reading in another unit reaches the model as the extended value nearest
// its exact conversion. The reference here is the conversion worked as a
// fraction p / q of plain integers (1833 °F = (1833 - 32) * 5 / 9 °C,
// 20.265 kPa = 20265 / 101325 atm), and the value handed to the model is
// judged against it exactly: read from its encoding as m * 2^e, it must lie
// within half the gap to its neighbour on the side of p / q, and on a tie
// have an even m. No code of the conversion takes part in the judging.

#include "atmosphere/conditions.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/failure_text.h"
#include "atmosphere/workflows/calibration.h"
#include "atmosphere/workflows/cross_check.h"
#include "atmosphere/workflows/oxygen.h"
#include "atmosphere/workflows/setpoint.h"
#include "calc/extended_scope.h"
#include "support/number_formats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/same_bits.h"

namespace kilnwise::atmosphere {
namespace {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 S128;

// The decimal text of n / 10^decimals, written from the integer alone.
std::string DecimalText(std::int64_t n, int decimals) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals)) {
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return negative ? "-" + digits : digits;
}

// The encoding of x as (-1)^sign * m * 2^e with m the 64-bit significand.
struct Encoded {
    bool negative;
    std::uint64_t m;
    int e;
};

Encoded Encode(long double x) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, 10);
    std::uint64_t m = 0;
    std::memcpy(&m, bytes, 8);
    const unsigned field = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    return {(field & 0x8000u) != 0, m, static_cast<int>(field & 0x7FFFu) - 16383 - 63};
}

// Whether x is the extended value nearest p / q (q > 0), ties to even m.
// With x = m * 2^e, e < 0, every term is scaled by 2^(1 - e) * q into
// integers; the ranges below keep them under 2^127.
::testing::AssertionResult IsNearest(long double x, std::int64_t p, std::int64_t q) {
    const Encoded enc = Encode(x);
    if (p == 0) {
        if (enc.m == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not zero";
    }
    if ((p < 0) != enc.negative) return ::testing::AssertionFailure() << "wrong sign";
    if (enc.m >> 63 == 0 || enc.e >= 0 || enc.e < -125) return ::testing::AssertionFailure() << "outside the test's range";
    const int k = -enc.e;                              // x = m / 2^k
    const U128 magnitude = static_cast<U128>(p < 0 ? -p : p);
    if (std::bit_width(static_cast<std::uint64_t>(magnitude)) + k + 1 > 126 ||
        64 + std::bit_width(static_cast<std::uint64_t>(q)) + 1 > 126) {
        return ::testing::AssertionFailure() << "outside the test's range";
    }
    // 2 * q * 2^k * (x - p / q) = 2 * m * q - 2 * p * 2^k
    const S128 twiceDifference = static_cast<S128>(2 * static_cast<U128>(enc.m) * static_cast<U128>(q)) -
                                 static_cast<S128>((magnitude << k) << 1);
    // Half the gap to the neighbour on the side of p / q, scaled alike, is
    // q (half an ulp of 2^-k); at m = 2^63 with p / q below x the neighbour
    // below is half as far, so there the doubled distance is compared.
    const bool atFootAbove = twiceDifference > 0 && enc.m == std::uint64_t{1} << 63;
    const S128 distance = (twiceDifference < 0 ? -twiceDifference : twiceDifference) * (atFootAbove ? 2 : 1);
    if (distance > static_cast<S128>(q)) {
        return ::testing::AssertionFailure() << "off the nearest by about "
                                             << static_cast<double>(distance) / static_cast<double>(2 * q) << " ulp";
    }
    if (distance == static_cast<S128>(q) && (enc.m & 1) != 0) return ::testing::AssertionFailure() << "a tie not to even";
    return ::testing::AssertionSuccess();
}

// The number the engine hands the model for text in unit.
long double HandedToModel(const std::string& text, Unit unit) {
    ExtendedPrecisionScope calculationSettings;
    const std::optional<long double> number = ModelNumberOf("reading", text, unit, Point);
    EXPECT_TRUE(number.has_value()) << text;
    return number.value_or(0);
}

// A range of readings n / 10^decimals, n from first to last by step, and the
// exact model value of each as p(n) / q.
struct UnitRange {
    const char* what;
    Unit unit;
    int decimals;
    std::int64_t first, last, step;
    std::int64_t (*numerator)(std::int64_t);
    std::int64_t denominator;
};

const UnitRange Ranges[] = {
    // °C = (F - 32) * 5 / 9: every integer °F of a furnace, and tenths.
    {"integer °F", Unit::Fahrenheit, 0, 1000, 2400, 1, [](std::int64_t n) { return (n - 32) * 5; }, 9},
    {"tenths of °F", Unit::Fahrenheit, 1, 15000, 17000, 1, [](std::int64_t n) { return (n - 320) * 5; }, 90},
    {"negative °F", Unit::Fahrenheit, 0, -460, 31, 1, [](std::int64_t n) { return (n - 32) * 5; }, 9},
    // °C = K - 273.15, in hundredths of a kelvin.
    {"hundredths of K", Unit::Kelvin, 2, 100000, 160000, 1, [](std::int64_t n) { return n - 27315; }, 100},
    // mV = V * 1000, in tenths of a millivolt.
    {"V", Unit::Volt, 4, 1, 20000, 1, [](std::int64_t n) { return n; }, 10},
    // fraction = % / 100, ppm / 10^6.
    {"%", Unit::Percent, 2, 1, 10000, 1, [](std::int64_t n) { return n; }, 10000},
    {"ppm", Unit::Ppm, 0, 1, 1000000, 7, [](std::int64_t n) { return n; }, 1000000},
    // fraction = kPa / 101.325 = thousandths of a kPa / 101325, and
    // bar / 1.01325 = hundred-thousandths of a bar / 101325.
    {"kPa", Unit::KiloPascal, 3, 1, 200000, 1, [](std::int64_t n) { return n; }, 101325},
    {"bar", Unit::Bar, 5, 1, 200000, 1, [](std::int64_t n) { return n; }, 101325},
};

TEST(ConvertedReading, EveryReadingOfEachUnitIsHandedOverAsTheNearestExtendedValue) {
    for (const UnitRange& range : Ranges) {
        int failures = 0;
        for (std::int64_t n = range.first; n <= range.last && failures < 5; n += range.step) {
            const std::string text = DecimalText(n, range.decimals);
            const auto nearest = IsNearest(HandedToModel(text, range.unit), range.numerator(n), range.denominator);
            if (!nearest) ++failures;
            EXPECT_TRUE(nearest) << range.what << ": " << text;
        }
    }
}

// The same readings written otherwise (an exponent, spaces, a sign, more
// digits than a log's) take the general way to the same nearest value.
TEST(ConvertedReading, AReadingWrittenOtherwiseIsHandedOverAsTheNearestValueToo) {
    struct Written {
        const char* text;
        Unit unit;
        std::int64_t p, q;
    };
    const Written cases[] = {
        {"1.833E3", Unit::Fahrenheit, (1833 - 32) * 5, 9},
        {" +1833 ", Unit::Fahrenheit, (1833 - 32) * 5, 9},
        {"1833.000000000000000", Unit::Fahrenheit, (1833 - 32) * 5, 9},
        {"18330000000000000E-13", Unit::Fahrenheit, (1833 - 32) * 5, 9},
        {"-459.67", Unit::Fahrenheit, (-45967 - 3200) * 5, 900},
        {"1.19815E3", Unit::Kelvin, 92500, 100},
        {"0.0000000000001E13", Unit::Kelvin, 100 - 27315, 100},
        {"108.5E-2", Unit::Volt, 1085, 1},
        {"2.0265000000000E1", Unit::KiloPascal, 20265, 101325},
        {"20000E-5", Unit::Bar, 20000, 101325},
        {"2.13E1", Unit::Percent, 213, 1000},
        {"2E5", Unit::Ppm, 200000, 1000000},
    };
    for (const Written& c : cases) {
        EXPECT_TRUE(IsNearest(HandedToModel(c.text, c.unit), c.p, c.q)) << c.text;
    }
}

// Random readings of every unit in every form a text takes (a decimal
// point, an exponent, spaces and a sign, trailing zeros past a log's 13
// digits), so that both ways to the value, the quick one for a log's
// readings and the general one, meet the same judge.
TEST(ConvertedReading, RandomReadingsInEveryFormAreHandedOverAsTheNearestValue) {
    struct UnitFraction {
        Unit unit;
        // value n / 10^d in unit as the fraction p / q in the model's unit
        std::int64_t (*p)(std::int64_t n, std::int64_t scale);
        std::int64_t (*q)(std::int64_t scale);
    };
    const UnitFraction units[] = {
        {Unit::Fahrenheit, [](std::int64_t n, std::int64_t s) { return (n - 32 * s) * 5; },
         [](std::int64_t s) { return 9 * s; }},
        {Unit::Kelvin, [](std::int64_t n, std::int64_t s) { return n * 100 - 27315 * s; },
         [](std::int64_t s) { return 100 * s; }},
        {Unit::Volt, [](std::int64_t n, std::int64_t) { return n * 1000; }, [](std::int64_t s) { return s; }},
        {Unit::Percent, [](std::int64_t n, std::int64_t) { return n; }, [](std::int64_t s) { return 100 * s; }},
        {Unit::Ppm, [](std::int64_t n, std::int64_t) { return n; }, [](std::int64_t s) { return 1000000 * s; }},
        {Unit::KiloPascal, [](std::int64_t n, std::int64_t) { return n * 1000; },
         [](std::int64_t s) { return 101325 * s; }},
        {Unit::Bar, [](std::int64_t n, std::int64_t) { return n * 100000; },
         [](std::int64_t s) { return 101325 * s; }},
    };
    std::uint64_t state = 20261215;
    auto next = [&state] {  // a fixed sequence, the same on every run
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 17;
    };
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const UnitFraction& u = units[next() % std::size(units)];
        const int decimals = static_cast<int>(next() % 7);
        std::int64_t n = static_cast<std::int64_t>(next() % 1000000000000u);
        if (next() % 4 == 0) n = -n;
        std::int64_t scale = 1;
        for (int d = 0; d < decimals; ++d) scale *= 10;
        std::string text;
        switch (next() % 4) {
        case 0: text = DecimalText(n, decimals); break;
        case 1: text = std::to_string(n) + "E-" + std::to_string(decimals); break;
        case 2: text = " " + std::string(n < 0 ? "" : "+") + DecimalText(n, decimals) + " "; break;
        default: text = DecimalText(n, decimals) + (decimals == 0 ? ".0000000" : "0000000"); break;
        }
        const auto nearest = IsNearest(HandedToModel(text, u.unit), u.p(n, scale), u.q(scale));
        if (!nearest) ++failures;
        EXPECT_TRUE(nearest) << text << " in unit " << static_cast<int>(u.unit);
    }
}

// The judge itself: the neighbours of the nearest value are refused, so a
// value one ulp off cannot pass.
TEST(ConvertedReading, TheReferenceRefusesTheNeighboursOfTheNearest) {
    const long double nearest = HandedToModel("1833", Unit::Fahrenheit);
    ASSERT_TRUE(IsNearest(nearest, (1833 - 32) * 5, 9));
    EXPECT_FALSE(IsNearest(std::nextafterl(nearest, 0.0L), (1833 - 32) * 5, 9));
    EXPECT_FALSE(IsNearest(std::nextafterl(nearest, 2000.0L), (1833 - 32) * 5, 9));
    EXPECT_FALSE(IsNearest(-nearest, (1833 - 32) * 5, 9));
}

// What the commands hand the model for a flag's reading: the same nearest
// value, with the text kept to name the reading.
TEST(ConvertedReading, AFlagsReadingInAnotherUnitIsHandedOverAsTheNearestValue) {
    struct FlagCase {
        Input input;
        const char* text;
        std::int64_t p, q;
    };
    const FlagCase cases[] = {
        {Input::Temp, "1833F", (1833 - 32) * 5, 9},
        {Input::Temp, "1198.15K", 92500, 100},
        {Input::Probe, "1.085V", 1085, 1},
        {Input::Co, "20.265kPa", 20265, 101325},
        {Input::Co, "0.2bar", 20000, 101325},
        {Input::Co, "21.3%", 213, 1000},
        {Input::Co, "200000ppm", 200000, 1000000},
    };
    for (const FlagCase& c : cases) {
        Conditions conditions;
        ASSERT_TRUE(SetConditionText(conditions, c.input, c.text, std::nullopt)) << c.text;
        const ModelNumbers& numbers = conditions.numbers;
        const std::optional<long double>& number = c.input == Input::Temp    ? numbers.temperature
                                                   : c.input == Input::Probe ? numbers.probeVoltage
                                                                             : numbers.coPressure;
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_TRUE(IsNearest(*number, c.p, c.q)) << c.text;
        EXPECT_EQ(conditions.Inputs().numbers, numbers) << c.text;
    }
    // In the model's own unit the text is what the model reads.
    Conditions conditions;
    ASSERT_TRUE(SetConditionText(conditions, Input::Temp, "1000", std::nullopt));
    EXPECT_FALSE(conditions.numbers.temperature.has_value());
    EXPECT_EQ(conditions.temperature, "1000");
}

// Each command computes with the number it is handed, not its text: the
// texts here say other values (as the converted text of a reading may, in
// its last places), and each outcome must be the one of the texts that
// say the numbers exactly.
TEST(ConvertedReading, EachCommandComputesWithTheNumberItIsHanded) {
    Conditions exact;
    exact.probeVoltage = "1085.5";
    exact.temperature = "926.25";
    exact.coPressure = "0.1875";
    Conditions handed = exact;
    handed.probeVoltage = "1080";
    handed.temperature = "900";
    handed.coPressure = "0.2";
    handed.numbers = {.alloyPercent = {}, .probeVoltage = 1085.5L, .temperature = 926.25L, .coPressure = 0.1875L};
    handed.units = {Unit::Volt, Unit::Fahrenheit, Unit::Percent};
    exact.units = handed.units;

    const SetpointOutcome setpoint = SolveSetpoint(handed, "0.8", Unit::Millivolt);
    const SetpointOutcome setpointExact = SolveSetpoint(exact, "0.8", Unit::Millivolt);
    ASSERT_TRUE(setpoint && setpointExact) << (setpoint ? "" : FailureText(setpoint.Fault()));
    EXPECT_SAME_BITS(setpoint->voltage, setpointExact->voltage);

    const CalibrationOutcome calibration = CalibrateCo(handed, "0.3", false, false);
    const CalibrationOutcome calibrationExact = CalibrateCo(exact, "0.3", false, false);
    ASSERT_TRUE(calibration && calibrationExact) << (calibration ? "" : FailureText(calibration.Fault()));
    EXPECT_EQ(*calibration, *calibrationExact);

    CrossCheckRequest check;
    check.conditions = handed;
    check.hydrogen = "0.3";
    check.hydrogenNumber = 0.375L;
    check.dewPoint = "0";
    check.dewPointNumber = 2.5L;
    CrossCheckRequest checkExact;
    checkExact.conditions = exact;
    checkExact.hydrogen = "0.375";
    checkExact.dewPoint = "2.5";
    const CrossCheckOutcome crossCheck = CrossCheck(check);
    const CrossCheckOutcome crossCheckExact = CrossCheck(checkExact);
    ASSERT_TRUE(crossCheck && crossCheckExact) << (crossCheck ? "" : FailureText(crossCheck.Fault()));
    EXPECT_SAME_BITS(crossCheck->atmosphere.carbonDioxide, crossCheckExact->atmosphere.carbonDioxide);
    EXPECT_SAME_BITS(crossCheck->atmosphere.carbonActivity, crossCheckExact->atmosphere.carbonActivity);
    EXPECT_SAME_BITS(crossCheck->atmosphere.dewPoint.value.value,
                     crossCheckExact->atmosphere.dewPoint.value.value);
    ASSERT_TRUE(crossCheck->dewPoint && crossCheckExact->dewPoint);
    EXPECT_SAME_BITS(crossCheck->dewPoint->differenceCarbon, crossCheckExact->dewPoint->differenceCarbon);

    const OxygenOutcome oxygen = OxygenPressureText("1080", "900", Unit::Ppm, Point, handed.numbers);
    const OxygenOutcome oxygenExact = OxygenPressureText("1085.5", "926.25", Unit::Ppm, Point);
    ASSERT_TRUE(oxygen && oxygenExact) << (oxygen ? "" : FailureText(oxygen.Fault()));
    EXPECT_EQ(oxygen->text, oxygenExact->text);

    const CalculationResult potential = TryComputeCarbonPotential(handed.Inputs());
    const CalculationResult potentialExact = TryComputeCarbonPotential(exact.Inputs());
    ASSERT_TRUE(potential.Computed() && potentialExact.Computed());
    EXPECT_SAME_BITS(potential.value, potentialExact.value);
}

} // namespace
} // namespace kilnwise::atmosphere
