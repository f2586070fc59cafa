#include "atmosphere/chart/short_decimal.h"

#include <array>
#include <cfloat>
#include <cstdint>

namespace kilnwise::atmosphere {

// Why the one division below gives what TextToNumber's value gives as a
// double. The text's value is d = m / 10^k with m < 10^15 < 2^50 and
// k <= 4, so m and 10^k are exact doubles and their quotient, rounded
// once, is the double nearest to d. TextToNumber gives the extended value
// nearest to d (at most 19 digits, exponent within 27), which as a double
// is the same unless it lands on the midpoint p between two doubles, that
// is unless |d - p| is at most half an extended ulp, 2^(E-64) for d in
// [2^E, 2^(E+1)). With p an odd multiple of 2^(E-53) and f = 53 - E >= 4:
//   |d - p| = N / (10^k 2^f), N = |m 2^f - p 2^f 10^k| a whole number;
//   N is not 0, as d is never a midpoint: it is either no binary fraction
//   at all or (m / 5^k) / 2^k, of fewer than 53 bits;
//   N is a multiple of 2^k (k <= f, and p 2^f is odd);
// so |d - p| >= 2^(E-53) / 5^k, which is above 2^(E-64) while 5^k < 2^11,
// that is for k <= 4.
static_assert(FLT_EVAL_METHOD == 0, "the division must round to double once, not to a wider type first");

std::optional<double> ShortDecimalValue(std::string_view text, char decimalSymbol) {
    if (decimalSymbol != '.' && decimalSymbol != ',') return std::nullopt;
    constexpr int MostDigits = 15;
    constexpr std::array<double, 5> Scale = {1, 10, 100, 1000, 10000};
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && text[i] == ' ') ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++count > MostDigits) return std::nullopt;
            digits = digits * 10 + static_cast<unsigned>(c - '0');
            if (point) ++fraction;
        } else if (c == decimalSymbol && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (count == 0 || fraction >= static_cast<int>(Scale.size())) return std::nullopt;
    while (i < size && text[i] == ' ') ++i;
    if (i != size) return std::nullopt;
    const double value = static_cast<double>(digits) / Scale[static_cast<std::size_t>(fraction)];
    return negative ? -value : value;
}

} // namespace kilnwise::atmosphere
