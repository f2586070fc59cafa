/*
 * Turns each long double into its decimal text by exact integer arithmetic. A value is split into
 * sign, exponent and significand; zeros, denormals, infinities and NaNs get fixed texts at once.
 * The others are sorted by binary exponent, so that one running power of 2 or 5 can serve them
 * all, growing from one value to the next. That power times the significand is a decimal integer,
 * whose leading digits are rounded twice and laid out as plain or E notation. Results go back to
 * the position of their input.
 */
#include "reference_number_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

// A non-negative integer as base-10^9 limbs, least significant first.
using Decimal = std::vector<std::uint32_t>;
constexpr std::uint64_t Base = 1'000'000'000;

// factor below 2^32, so that a limb times it plus a carry fits in 64 bits.
void MultiplyBySmall(Decimal& x, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : x) {
        const std::uint64_t t = limb * factor + carry;
        limb = static_cast<std::uint32_t>(t % Base);
        carry = t / Base;
    }
    // The last carry can exceed one limb: 5^13 = 1220703125 is itself above Base, so a large top
    // limb may leave two more to append.
    while (carry != 0) {
        x.push_back(static_cast<std::uint32_t>(carry % Base));
        carry /= Base;
    }
}

// Callers ask for at most 5^13, which keeps the result within the factor limit of MultiplyBySmall;
// 5^14 is already above 2^32.
std::uint64_t FivePower(int exponent) {
    std::uint64_t power = 1;
    while (exponent-- > 0) {
        power *= 5;
    }
    return power;
}

// x * m for a 64-bit m, split into its base-10^9 digits.
Decimal MultiplyBySignificand(const Decimal& x, std::uint64_t m) {
    // A 64-bit m has at most 20 decimal digits, hence three base-10^9 digits, so the product needs
    // at most three limbs more than x and the carry loop stays inside the vector.
    Decimal product(x.size() + 4, 0);
    for (std::size_t shift = 0; m != 0; ++shift, m /= Base) {
        const std::uint64_t digit = m % Base;
        std::uint64_t carry = 0;
        std::size_t i = 0;
        for (; i < x.size(); ++i) {
            const std::uint64_t t = product[i + shift] + x[i] * digit + carry;
            product[i + shift] = static_cast<std::uint32_t>(t % Base);
            carry = t / Base;
        }
        for (; carry != 0; ++i) {
            const std::uint64_t t = product[i + shift] + carry;
            product[i + shift] = static_cast<std::uint32_t>(t % Base);
            carry = t / Base;
        }
    }
    // Leading counts digits from the top limb, so zero limbs there would give a wrong exponent.
    while (product.size() > 1 && product.back() == 0) {
        product.pop_back();
    }
    return product;
}

struct Encoding {
    bool negative;
    int exponentField;
    std::uint64_t significand;
};

// Reads the little-endian 80-bit layout: eight bytes of significand with an explicit integer bit,
// then 15 exponent bits and the sign. 1.0 gives exponent field 16383 and significand 2^63.
Encoding Decode(long double value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    Encoding e{};
    std::memcpy(&e.significand, bytes, 8);
    e.exponentField = (bytes[9] & 0x7F) << 8 | bytes[8];
    e.negative = (bytes[9] & 0x80) != 0;
    return e;
}

// The first digits of a decimal integer, with what follows them.
struct LeadingDigits {
    std::string digits;      // at least 19, padded with zeros
    bool nonZeroBeyond;      // a non-zero digit after those
    int count;               // number of digits of the integer
};

LeadingDigits Leading(const Decimal& x) {
    LeadingDigits lead{std::to_string(x.back()), false, 0};
    lead.count = static_cast<int>(lead.digits.size() + 9 * (x.size() - 1));
    std::size_t unread = x.size() - 1;  // limbs below those read so far
    while (lead.digits.size() < 19 && unread > 0) {
        --unread;
        const std::string limb = std::to_string(x[unread]);
        // Lower limbs need their leading zeros back: 12000000005 is stored as 5 and 12, and must
        // read "12" then "000000005".
        lead.digits += std::string(9 - limb.size(), '0') + limb;
    }
    // Must run before the cut to 19 digits, which discards the extra ones read with the last limb.
    // Limbs not read at all are checked next.
    lead.nonZeroBeyond = lead.digits.find_first_not_of('0', 19) != std::string::npos;
    for (std::size_t i = 0; i < unread && !lead.nonZeroBeyond; ++i) {
        lead.nonZeroBeyond = x[i] != 0;
    }
    lead.digits.resize(std::max<std::size_t>(lead.digits.size(), 19), '0');
    lead.digits.resize(19);
    return lead;
}

// Adds one to a string of decimal digits; false when it overflows (all nines).
bool Increment(std::string& digits) {
    // Carries from the right: "199" becomes "200". All nines become all zeros, and the caller then
    // puts a leading 1 and raises the exponent.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

// value = 0.<digits of magnitude> x 10^exponent, magnitude = x * 10^-fractionDigits.
std::string Text(bool negative, const Decimal& x, int fractionDigits, char symbol) {
    const LeadingDigits lead = Leading(x);
    // 0.5 is 2^63 * 2^-64, so x is 2^63 * 5^64 = 5 * 10^63 with 64 digits and 64 fraction digits:
    // exponent 0, digits "5", text "0.5".
    int exponent = lead.count - fractionDigits;

    // Exactly to 18 digits, ties to even.
    std::string s = lead.digits.substr(0, 18);
    const char nineteenth = lead.digits[18];
    const bool odd = (s[17] - '0') % 2 == 1;
    if (nineteenth > '5' || (nineteenth == '5' && (lead.nonZeroBeyond || odd))) {
        if (!Increment(s)) {
            s = "1" + std::string(17, '0');
            ++exponent;
        }
    }

    // Then to 15 by the 16th digit alone.
    std::string digits = s.substr(0, 15);
    // This looks at the already rounded 18 digits, so two roundings can differ from one: a tail of
    // 4995 after the 15th digit first becomes 500 and then rounds up.
    if (s[15] >= '5' && !Increment(digits)) {
        digits = "1";
        ++exponent;
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    // 1E14 has exponent 15 and is written out, 1E15 has 16 and becomes "1E15". At the small end
    // 0.0001 has exponent -3 and stays plain, while 0.00001 becomes "1E-5".
    if (exponent > 15 || exponent < -3) {
        text += digits.substr(0, 1);
        if (n > 1) {
            text += symbol + digits.substr(1);
        }
        text += "E" + std::to_string(exponent - 1);
    } else if (exponent >= 1) {
        if (n <= exponent) {
            text += digits + std::string(static_cast<std::size_t>(exponent - n), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent)) + symbol +
                    digits.substr(static_cast<std::size_t>(exponent));
        }
    } else {
        text += "0";
        text += symbol + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    }
    return text;
}

bool IsSpecial(const Encoding& e) {
    // Exponent field 0 takes in the denormals as well as zero, so they all come out as "0",
    // without a sign.
    return e.exponentField == 0x7FFF || e.exponentField == 0 || e.significand == 0;
}

std::string SpecialText(const Encoding& e) {
    if (e.exponentField != 0x7FFF) {
        return "0";
    }
    const bool integerBit = (e.significand >> 63) != 0;
    const bool otherBits = (e.significand << 1) != 0;
    if (integerBit && otherBits) {
        return "NAN";
    }
    return e.negative ? "-INF" : "INF";
}

} // namespace

std::vector<std::string> ReferenceNumberTexts(const std::vector<long double>& values,
                                              char decimalSymbol) {
    std::vector<std::string> texts(values.size());
    std::vector<Encoding> encodings(values.size());
    std::vector<std::size_t> finite;  // non-zero values with a finite encoding
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Encoding e = Decode(values[i]);
        encodings[i] = e;
        if (IsSpecial(e)) {
            texts[i] = SpecialText(e);
        } else {
            finite.push_back(i);
        }
    }
    // value = significand * 2^q with q = exponentField - 16383 - 63.
    auto binaryExponent = [&](std::size_t i) { return encodings[i].exponentField - 16446; };

    // 2^q for q >= 0, walking upwards.
    std::sort(finite.begin(), finite.end(),
              [&](std::size_t a, std::size_t b) { return binaryExponent(a) < binaryExponent(b); });
    const auto firstNonNegative = std::partition_point(
        finite.begin(), finite.end(), [&](std::size_t i) { return binaryExponent(i) < 0; });
    Decimal power{1};
    int powerExponent = 0;
    for (auto it = firstNonNegative; it != finite.end(); ++it) {
        // Exponents only rise along the sorted range, so the power never has to be divided, and
        // values with equal exponents reuse it as it is.
        while (powerExponent < binaryExponent(*it)) {
            const int step = std::min(binaryExponent(*it) - powerExponent, 29);
            MultiplyBySmall(power, std::uint64_t{1} << step);
            powerExponent += step;
        }
        const Encoding& e = encodings[*it];
        texts[*it] = Text(e.negative, MultiplyBySignificand(power, e.significand), 0, decimalSymbol);
    }
    // 2^q = 5^-q / 10^-q for q < 0, walking downwards.
    power = Decimal{1};
    powerExponent = 0;
    // The reverse walk starts at the negative exponent nearest 0, so the power of 5 only has to
    // grow.
    for (auto it = std::make_reverse_iterator(firstNonNegative); it != finite.rend(); ++it) {
        while (powerExponent > binaryExponent(*it)) {
            const int step = std::min(powerExponent - binaryExponent(*it), 13);
            MultiplyBySmall(power, FivePower(step));
            powerExponent -= step;
        }
        const Encoding& e = encodings[*it];
        // The steps stop exactly at q, so the product is the value times 10^-q and has -q digits
        // after the decimal point.
        texts[*it] = Text(e.negative, MultiplyBySignificand(power, e.significand), -powerExponent,
                          decimalSymbol);
    }
    return texts;
}

} // namespace kilnwise::testing
