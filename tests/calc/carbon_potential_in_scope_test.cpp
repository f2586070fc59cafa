// The carbon potential of a block of rows under one scope against the same
// rows computed one call at a time: the same value and CO pressure bit for
// bit, the same failure and step. The rows are generated as furnace logs
// hold them (short decimals), mixed with exponents, long digit strings,
// texts that do not convert and inputs on which a step fails, and computed
// one after the other, so that whatever one row leaves raised meets the next.

#include "calc/carbon_potential.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "same_bits.h"

namespace kilnwise {
namespace {

constexpr int RowCount = 200000;

struct Row {
    int alloy = 0;
    std::string percent, probe, temp, co;

    CalculationInputs Inputs() const { return {alloy, percent, probe, temp, co, {}}; }
};

class RowGenerator {
public:
    explicit RowGenerator(std::mt19937_64::result_type seed) : random_(seed) {}

    Row Next() {
        Row row;
        row.alloy = Uniform(-1, 9);  // -1 and 9 lie outside the list
        row.percent = Chance(2) ? "0" : Field(0, 5, 2);
        row.probe = Field(900, 1250, 1);
        row.temp = Field(780, 1000, 1);
        row.co = Field(0, 1, 3);
        // A step that fails on values a log can hold.
        switch (Uniform(0, 40)) {
        case 0: row.co = Chance(2) ? "0" : "-0.000"; break;                      // division by zero
        case 1: row.temp = "-273.15"; break;                                     // division by zero
        case 2: row.probe = "820.7"; row.temp = "-273.15"; break;                // 0 / 0
        case 3: row.probe = Chance(2) ? "1000000" : "1E6"; break;                // e^x overflows
        case 4: row.probe = "-1000000"; break;                                   // e^x underflows: no failure
        case 5: row.probe = "820.7"; row.co = "-324.3"; row.alloy = 0; break;    // the sum is zero
        case 6: row.percent = "1E2470"; row.alloy = 1; break;                    // q overflows
        default: break;
        }
        return row;
    }

private:
    // A reading between low and high as a log writes it, or now and then
    // another form of number or a text that does not convert.
    std::string Field(int low, int high, int decimals) {
        switch (Uniform(0, 30)) {
        case 0: return NotANumber();
        case 1: return Exponential();
        case 2: return LongDigits();
        case 3: return " " + Decimal(low, high, decimals) + (Chance(2) ? " " : "");
        case 4: return "-" + Decimal(0, 9, Uniform(0, 3));
        case 5: return "+" + Decimal(low, high, decimals);
        default: return Decimal(low, high, decimals);
        }
    }

    // "1102.5", "927", "0.2", ".315", "5.", "0.180": the decimals printf
    // writes, sometimes without the integer zero or with a bare point.
    std::string Decimal(int low, int high, int decimals) {
        std::string text = std::to_string(Uniform(low, high));
        if (decimals > 0) {
            text += '.';
            for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + Uniform(0, 9));
        }
        if (text.starts_with("0.") && Chance(4)) text.erase(0, 1);
        if (Chance(30)) text += '.';
        return text;
    }

    std::string Exponential() {
        const std::array<const char*, 4> markers = {"E", "e", "E+", "e-"};
        return Decimal(1, 9, Uniform(0, 4)) + markers[static_cast<std::size_t>(Uniform(0, 3))] +
               std::to_string(Uniform(0, 30));
    }

    // From 15 to 25 digits, so that some pass the 18 and 19 digits up to
    // which the accumulation is exact.
    std::string LongDigits() {
        const int count = Uniform(15, 25);
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + Uniform(0, 9));
        text.insert(static_cast<std::size_t>(Uniform(0, 4)), ".");
        return text;
    }

    std::string NotANumber() {
        const std::array<const char*, 9> texts = {"n/a", "", "1,5", "1E5000", "2E4932", "-", ".", "1.2.3", "12x"};
        return texts[static_cast<std::size_t>(Uniform(0, static_cast<int>(texts.size()) - 1))];
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }

    std::mt19937_64 random_;
};

std::string Describe(const Row& row) {
    return "alloy " + std::to_string(row.alloy) + ", '" + row.percent + "', '" + row.probe + "', '" + row.temp +
           "', '" + row.co + "'";
}

TEST(CarbonPotentialInScope, GeneratedRowsGiveWhatOneCallPerRowGives) {
    RowGenerator generator(20261215);
    std::vector<Row> rows;
    rows.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) rows.push_back(generator.Next());

    std::vector<CalculationResult> perRow;
    perRow.reserve(rows.size());
    for (const Row& row : rows) perRow.push_back(TryComputeCarbonPotential(row.Inputs()));

    std::vector<CalculationResult> inScope(rows.size());
    {
        ExtendedPrecisionScope scope;
        for (std::size_t i = 0; i < rows.size(); ++i) inScope[i] = TryComputeCarbonPotentialInScope(rows[i].Inputs());
    }

    std::set<CalculationFailure> failures;
    int differing = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CalculationResult& expected = perRow[i];
        const CalculationResult& actual = inScope[i];
        failures.insert(expected.failure);
        const bool same = actual.failure == expected.failure && actual.step == expected.step &&
                          testing::HaveSameBits(actual.value, expected.value) &&
                          testing::HaveSameBits(actual.coPressure, expected.coPressure);
        if (!same && differing++ < 10) {
            ADD_FAILURE() << "row " << i << ": " << Describe(rows[i]);
            EXPECT_EQ(actual.failure, expected.failure);
            EXPECT_EQ(actual.step, expected.step);
            EXPECT_SAME_BITS(actual.value, expected.value);
            EXPECT_SAME_BITS(actual.coPressure, expected.coPressure);
        }
    }
    EXPECT_EQ(differing, 0);
    // The comparison covers every outcome the model has.
    EXPECT_EQ(failures, (std::set<CalculationFailure>{CalculationFailure::None, CalculationFailure::NotANumber,
                                                      CalculationFailure::InvalidOperation,
                                                      CalculationFailure::DivisionByZero, CalculationFailure::Overflow}));
}

// Two rows at once, as batch computes a row with the next one: the first
// row's result is the one-row call's whatever the second holds, the second's
// too whenever both computed, bit for bit, in every field a caller reads;
// and so is a row computed alone into a result kept from the row before.
// Some rows hand the model numbers in place of texts, as a converted reading
// or a constant does.
TEST(CarbonPotentialInScope, TwoRowsAtOnceGiveWhatOneCallPerRowGives) {
    RowGenerator generator(20270103);
    std::vector<CalculationInputs> inputs;
    std::vector<Row> rows;
    for (int i = 0; i < RowCount / 2; ++i) rows.push_back(generator.Next());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CalculationInputs in = rows[i].Inputs();
        switch (i % 7) {
        case 1: in.numbers.alloyPercent = 0.0L; break;
        case 2: in.numbers.probeVoltage = 1000.0L + static_cast<long double>(i) / 7919.0L; break;
        case 3: in.numbers.temperature = 850.0L + static_cast<long double>(i % 1000) / 3.0L; break;
        case 4: in.numbers.coPressure = 0.2L / 3.0L; break;
        default: break;
        }
        inputs.push_back(in);
    }
    std::vector<CalculationResult> perRow(rows.size());
    {
        ExtendedPrecisionScope scope;
        for (std::size_t i = 0; i < rows.size(); ++i) perRow[i] = TryComputeCarbonPotentialInScope(inputs[i]);
    }
    auto same = [](const CalculationResult& actual, const CalculationResult& expected) {
        return actual.failure == expected.failure && actual.step == expected.step &&
               testing::HaveSameBits(actual.value, expected.value) &&
               testing::HaveSameBits(actual.coPressure, expected.coPressure) &&
               testing::HaveSameBits(actual.probeVoltage, expected.probeVoltage) &&
               testing::HaveSameBits(actual.temperature, expected.temperature);
    };
    int differing = 0;
    std::size_t bothComputed = 0;
    {
        ExtendedPrecisionScope scope;
        // Each row with the next, so that every row is a first and a second.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            CalculationResult first, second;
            const bool both = TryComputeTwoCarbonPotentialsInScope(inputs[i], inputs[i + 1], first, second);
            if (both) {
                ++bothComputed;
                EXPECT_TRUE(perRow[i].Computed() && perRow[i + 1].Computed()) << Describe(rows[i]);
            }
            const bool sameFirst = same(first, perRow[i]);
            const bool sameSecond = !both || same(second, perRow[i + 1]);
            if ((!sameFirst || !sameSecond) && differing++ < 10) {
                ADD_FAILURE() << "rows " << i << " and " << i + 1 << ": " << Describe(rows[i]) << " / "
                              << Describe(rows[i + 1]);
                EXPECT_EQ(first.failure, perRow[i].failure);
                EXPECT_SAME_BITS(first.value, perRow[i].value);
                if (both) {
                    EXPECT_SAME_BITS(second.value, perRow[i + 1].value);
                }
            }
            // A pair that could compute both did.
            if (perRow[i].Computed() && perRow[i + 1].Computed()) {
                EXPECT_TRUE(both) << Describe(rows[i]);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // Most pairs compute both: the comparison is of the two at once, not only
    // of the one-row fallback.
    EXPECT_GT(bothComputed, rows.size() / 2);

    // One row at a time into a result kept from row to row, as batch keeps
    // one: nothing of the row before stays in it.
    differing = 0;
    ExtendedPrecisionScope scope;
    CalculationResult kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TryComputeCarbonPotentialInScope(inputs[i], kept);
        if (!same(kept, perRow[i]) && differing++ < 10) {
            ADD_FAILURE() << "row " << i << ": " << Describe(rows[i]);
            EXPECT_EQ(kept.failure, perRow[i].failure);
            EXPECT_EQ(kept.step, perRow[i].step);
            EXPECT_SAME_BITS(kept.value, perRow[i].value);
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace kilnwise
