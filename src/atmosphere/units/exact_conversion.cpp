#include "atmosphere/units/exact_conversion.h"

#include <cstdint>

#include "calc/nearest_extended.h"

namespace kilnwise::atmosphere {

namespace {

// Room for 18 digits times 27315 * 10^30: GCC's 128-bit integers, there on
// every target the project builds for (x86-64 Linux and MinGW-w64).
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 WideUnsigned;

constexpr int MaxDigits = 18;
constexpr int OutputDigits = 19;

// text = (negative ? -1 : 1) * digits * 10^exponent
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// TextToNumber's grammar, for texts whose significant digits fit in 18:
// spaces, a sign, digits with the format's decimal symbol, an optional
// exponent, spaces. With zerosBeyond, zeros that follow the last nonzero
// digit do not count towards the 18 ("1833.00000000000000000" is 1833):
// they are held back and only applied when a nonzero digit follows.
bool ReadDecimal(std::string_view text, char decimalSymbol, Decimal& value, bool zerosBeyond = false) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) value.negative = text[i++] == '-';
    int significant = 0;
    int zerosBefore = 0, zerosAfter = 0;  // held back, before and after the decimal symbol
    bool anyDigit = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (value.digits == 0 && c == '0') {
                if (point) --value.exponent;
                continue;
            }
            if (zerosBeyond && c == '0') {
                ++(point ? zerosAfter : zerosBefore);
                if (zerosBefore + zerosAfter > 1000) return false;
                continue;
            }
            // The zeros held back are digits after all.
            while (zerosBefore + zerosAfter > 0) {
                if (++significant > MaxDigits) return false;
                value.digits *= 10;
                if (zerosBefore > 0) {
                    --zerosBefore;
                } else {
                    --zerosAfter;
                    --value.exponent;
                }
            }
            if (++significant > MaxDigits) return false;
            value.digits = value.digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) --value.exponent;
        } else if (c == decimalSymbol && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    // Zeros never followed by a digit: those before the symbol scale the
    // value, those after it change nothing.
    value.exponent += zerosBefore;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        int exponent = 0;
        bool exponentDigit = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            exponentDigit = true;
            if (exponent > 1000) return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
        // "1E" is 1 to TextToNumber; a lone "E" after no digits was refused above.
        (void)exponentDigit;
        value.exponent += negativeExponent ? -exponent : exponent;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    return i == text.size() && value.exponent >= -30 && value.exponent <= 30;
}

Wide PowerOfTen(int n) {
    Wide power = 1;
    for (int i = 0; i < n; ++i) power *= 10;
    return power;
}

// value = numerator / denominator * 10^exponent
struct Fraction {
    Wide numerator;
    Wide denominator;
    int exponent;
};

bool ToModelFraction(const Decimal& decimal, Unit unit, Fraction& out) {
    Wide digits = static_cast<Wide>(decimal.digits);
    if (decimal.negative) digits = -digits;
    int exponent = decimal.exponent;
    // The offsets of °F and K need the value as an integer count of
    // 10^exponent with exponent <= 0.
    if ((unit == Unit::Fahrenheit || unit == Unit::Kelvin) && exponent > 0) {
        if (exponent > 18) return false;
        digits *= PowerOfTen(exponent);
        exponent = 0;
    }
    const Wide scale = PowerOfTen(-exponent);  // 10^-exponent, for exponent <= 0
    switch (unit) {
    case Unit::Fahrenheit: out = {(digits - 32 * scale) * 5, 9, exponent}; return true;
    case Unit::Kelvin: out = {digits * 100 - 27315 * scale, 1, exponent - 2}; return true;
    case Unit::Volt: out = {digits, 1, exponent + 3}; return true;
    case Unit::Percent: out = {digits, 1, exponent - 2}; return true;
    case Unit::Ppm: out = {digits, 1, exponent - 6}; return true;
    case Unit::KiloPascal: out = {digits * 1000, 101325, exponent}; return true;
    case Unit::Bar: out = {digits * 100000, 101325, exponent}; return true;
    default: return false;
    }
}

// The first 19 significant digits of numerator / denominator, rounded to
// nearest (a tie to even), and the power of ten of the last one.
void AppendRounded(WideUnsigned numerator, WideUnsigned denominator, int exponent, std::string& out) {
    WideUnsigned quotient = numerator / denominator;
    WideUnsigned remainder = numerator % denominator;
    char digits[64];
    int count = 0;
    {
        char reversed[64];
        int n = 0;
        for (WideUnsigned q = quotient; q > 0; q /= 10) reversed[n++] = static_cast<char>('0' + static_cast<int>(q % 10));
        while (n > 0) digits[count++] = reversed[--n];
    }
    // Digits after the point, while fewer than 19 (and one more to round by).
    int fraction = 0;
    while (count < OutputDigits + 1 && (remainder != 0 || count == 0)) {
        remainder *= 10;
        const auto digit = static_cast<int>(remainder / denominator);
        remainder %= denominator;
        if (count == 0 && digit == 0) {
            ++fraction;  // a leading zero after the point
            continue;
        }
        digits[count++] = static_cast<char>('0' + digit);
        ++fraction;
    }
    // Round to 19: the digits beyond and the remainder decide.
    int kept = count;
    if (count > OutputDigits) {
        kept = OutputDigits;
        const int first = digits[kept] - '0';
        bool beyond = remainder != 0;
        for (int i = kept + 1; i < count; ++i) beyond |= digits[i] != '0';
        const bool roundUp = first > 5 || (first == 5 && (beyond || (digits[kept - 1] - '0') % 2 == 1));
        const int dropped = count - kept;
        // The dropped integer digits raise the exponent; dropped fraction
        // digits lower the count after the point.
        if (dropped <= fraction) {
            fraction -= dropped;
        } else {
            exponent += dropped - fraction;
            fraction = 0;
        }
        if (roundUp) {
            int i = kept - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // 999... rounded up: one more digit, 1 followed by zeros.
                for (int j = kept; j > 0; --j) digits[j] = digits[j - 1];
                digits[0] = '1';
                if (fraction > 0) {
                    --fraction;
                } else {
                    ++exponent;
                }
            }
        }
    }
    if (kept == 0) {
        out.push_back('0');
        return;
    }
    out.append(digits, static_cast<std::size_t>(kept));
    const int power = exponent - fraction;
    if (power != 0) out.append("E").append(std::to_string(power));
}

} // namespace

bool ExactModelText(std::string_view text, Unit unit, NumberFormat format, std::string& out) {
    Decimal decimal;
    Fraction fraction{};
    if (!ReadDecimal(text, format.decimalSymbol, decimal) || !ToModelFraction(decimal, unit, fraction)) return false;
    out.clear();
    if (fraction.numerator == 0) {
        // A zero keeps its sign, as TextToNumber gives "-0" one.
        out.assign(decimal.negative ? "-0" : "0");
        return true;
    }
    const bool negative = fraction.numerator < 0;
    if (negative) out.push_back('-');
    const auto magnitude = static_cast<WideUnsigned>(negative ? -fraction.numerator : fraction.numerator);
    AppendRounded(magnitude, static_cast<WideUnsigned>(fraction.denominator), fraction.exponent, out);
    return true;
}

namespace {

constexpr std::int64_t PowersOfTen[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000};
constexpr int ShortMaxDigits = 13;

// The readings a log holds ("1641.2", "1.07270", "18.2", "-3"): a sign,
// at most 13 digits with at most one decimal symbol among them, nothing
// else. Their exact converted value as one fraction of 64-bit integers,
// read and scaled without the general way's 128-bit steps, and its nearest
// extended value: what makes a log in °F, V or % cost little more than one
// in the model's units. Every product stays below 2^63: 10^13 * 101325 *
// 10^5 < 2^63 included.
bool ShortModelValue(std::string_view text, Unit unit, char decimalSymbol, long double& out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    std::int64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++count > ShortMaxDigits) return false;
            digits = digits * 10 + (c - '0');
            if (point) ++fraction;
        } else if (c == decimalSymbol && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    if (negative) digits = -digits;
    const std::int64_t scale = PowersOfTen[fraction];  // value = digits / scale
    std::int64_t numerator = 0, denominator = 0;
    switch (unit) {
    case Unit::Fahrenheit: numerator = (digits - 32 * scale) * 5, denominator = 9 * scale; break;
    case Unit::Kelvin: numerator = digits * 100 - 27315 * scale, denominator = 100 * scale; break;
    case Unit::Volt: numerator = digits * 1000, denominator = scale; break;
    case Unit::Percent: numerator = digits, denominator = 100 * scale; break;
    case Unit::Ppm: numerator = digits, denominator = 1000000 * scale; break;
    case Unit::KiloPascal: numerator = digits * 1000, denominator = 101325 * scale; break;
    case Unit::Bar: numerator = digits * 100000, denominator = 101325 * scale; break;
    default: return false;
    }
    // A zero keeps the text's sign, as TextToNumber gives "-0" one.
    out = NearestExtendedQuotient(static_cast<std::uint64_t>(numerator < 0 ? -numerator : numerator),
                                  static_cast<std::uint64_t>(denominator), numerator == 0 ? negative : numerator < 0);
    return true;
}

} // namespace

bool ExactModelValue(std::string_view text, Unit unit, NumberFormat format, long double& out) {
    if (ShortModelValue(text, unit, format.decimalSymbol, out)) return true;
    ExactRational exact;
    Decimal decimal;
    Fraction fraction{};
    if (!ReadDecimal(text, format.decimalSymbol, decimal, true) || !ToModelFraction(decimal, unit, fraction)) {
        return false;
    }
    exact.negative = fraction.numerator == 0 ? decimal.negative : fraction.numerator < 0;
    exact.numerator = static_cast<WideUnsigned>(fraction.numerator < 0 ? -fraction.numerator : fraction.numerator);
    exact.denominator = static_cast<WideUnsigned>(fraction.denominator);
    exact.powerOfTen = fraction.exponent;
    out = NearestExtended(exact);
    return true;
}

} // namespace kilnwise::atmosphere
