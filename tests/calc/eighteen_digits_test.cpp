#include "calc/eighteen_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace kilnwise::detail {
namespace {

struct IntermediateCase {
    std::uint64_t significand;
    int binaryExponent;
    std::uint64_t digits;
    int exponent;
    const char* why;
};

// Each exact value written out in the comment; ties are values with exactly
// 19 significant digits ending in 5.
const IntermediateCase IntermediateCases[] = {
    {std::uint64_t{1} << 63, -63, 100'000'000'000'000'000, 1, "1"},
    {3, -2, 750'000'000'000'000'000, 0, "0.75"},
    {1, -27, 745'058'059'692'382'812, -8, "7.450580596923828125E-9: word tie to even, down"},
    {87, -23, 103'712'081'909'179'688, -4, "1.037120819091796875E-5: word tie to even, up"},
    {1'234'567'890'123'454'995, 0, 123'456'789'012'345'500, 19, "big tie to even, up"},
    {1'234'567'890'123'454'985, 0, 123'456'789'012'345'498, 19, "big tie to even, down"},
    {6'172'839'450'617'283'925, 1, 123'456'789'012'345'678, 20, "12345678901234567850: big tie, down"},
    {~std::uint64_t{0}, -64, 100'000'000'000'000'000, 1, "1 - 2^-64 carries into a 19th digit"},
    {~std::uint64_t{0}, 16320, 118'973'149'535'723'177, 4933, "largest finite value"},
    {std::uint64_t{1} << 63, -16445, 336'210'314'311'209'351, -4931, "smallest normal value"},
    {1, -16445, 364'519'953'188'247'460, -4950, "2^-16445, the least magnitude of any encoding"},
};

TEST(EighteenDigits, RoundsTheExactValueToEighteenDigitsTiesToEven) {
    for (const auto& c : IntermediateCases) {
        const EighteenDigits result = RoundToEighteenDigits(c.significand, c.binaryExponent);
        EXPECT_EQ(result.significand, c.digits) << c.why;
        EXPECT_EQ(result.exponent, c.exponent) << c.why;
    }
}

// The integer approximation against the extended-precision logarithm: for
// every e but 0 (exact either way) e * log10(2) stays more than 10^-5 from
// an integer, while the long double product errs by less than 10^-14.
TEST(EighteenDigits, FloorLog10OfPowerOfTwoIsExactOverTheExtendedRange) {
    const long double log10Of2 = 0x9.A209A84FBCFF799p-5L;
    for (int e = -16500; e <= 16500; ++e) {
        const auto expected = static_cast<int>(std::floor(static_cast<long double>(e) * log10Of2));
        ASSERT_EQ(FloorLog10OfPowerOfTwo(e), expected) << "2^" << e;
    }
}

} // namespace
} // namespace kilnwise::detail
