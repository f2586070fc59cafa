#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/extended_scope.h"
#include "calc/fp_environment.h"
#include "calc/number_reader.h"
#include "calc/number_text.h"
#include "calc/power_of_ten_tables.h"
#include "calc/short_decimal.h"
#include "calc/short_decimal_bits.h"
#include "calc/extended_bits.h"

namespace kilnwise {
namespace {

// The exponent digits stop being read once their value reaches this: every
// magnitude up to 4999 is then read in full, while 5000 or more leaves a digit
// behind, and the text fails as one with a stray character.
constexpr int ExponentReadLimit = 500;

// The three tables reach 10^5119. A fraction long enough to push the exponent
// to -5120 or below scales any accumulator to zero.
constexpr std::int64_t ZeroingExponent = -5120;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpaces(const char* p, const char* end) {
    while (p != end && *p == ' ') {
        ++p;
    }
    return p;
}

// The largest integer accumulator n for which n * 10 + 9 stays below 2^64.
constexpr std::uint64_t ExactAccumulatorLimit = (UINT64_MAX - 9) / 10;

// The accumulator v of the digit steps v <- v * 10, then v <- v + d, each
// rounded. While v * 10 + d stays below 2^64 both steps are exact in extended
// precision, so an integer holds v until then and enters the floating-point
// accumulator once: the same value, bit for bit, for a fraction of the cost.
// From there on every digit takes its two rounded steps.
class DigitAccumulator {
public:
    // v comes in as +0 and holds the value of all digits after Finish().
    explicit DigitAccumulator(long double& v) : v_(v) {}

    const char* Read(const char* p, const char* end) {
        for (; exact_ && p != end && IsDigit(*p); ++p) {
            if (exactValue_ > ExactAccumulatorLimit) {
                MoveToFloatingPoint();
                break;
            }
            exactValue_ = exactValue_ * 10 + static_cast<unsigned>(*p - '0');
        }
        for (; p != end && IsDigit(*p); ++p) {
            v_ = v_ * 10.0L;
            v_ = v_ + static_cast<long double>(*p - '0');
        }
        return p;
    }

    void Finish() {
        if (exact_) {
            MoveToFloatingPoint();
        }
    }

private:
    // Adding to the incoming +0, rather than assigning, keeps the value
    // dependent on the caller's pinned zero (and so after the switch of
    // settings); the sum is exact.
    void MoveToFloatingPoint() {
        v_ = v_ + static_cast<long double>(exactValue_);
        exact_ = false;
    }

    long double& v_;
    std::uint64_t exactValue_ = 0;
    bool exact_ = true;
};

// Reads an exponent's digits after the marker and its sign. The value stops
// growing at the read limit, which also keeps it far from integer overflow.
const char* ReadExponentDigits(const char* p, const char* end, int& x) {
    x = 0;
    while (p != end && IsDigit(*p)) {
        x = 10 * x + (*p - '0');
        ++p;
        if (x >= ExponentReadLimit) {
            break;
        }
    }
    return p;
}

// v * 10^e with at most three table factors, one rounding each. Dividing by
// the tabled positive power, rather than multiplying by a tabled negative one,
// keeps exact results exact: 1E-3 is one rounding of 1 / 1000.
long double ScaleByPowerOfTen(long double v, std::int64_t e) {
    if (e == 0) {
        return v;
    }
    if (e <= ZeroingExponent) {
        return 0.0L;
    }
    const auto m = static_cast<std::size_t>(e < 0 ? -e : e);
    const std::size_t a = m % 32;
    const std::size_t b = (m / 32) % 16;
    const std::size_t c = m / 512;
    if (e > 0) {
        v = v * detail::PowersOfTenA[a];
        if (b != 0) {
            v = v * detail::PowersOfTenB[b - 1];
        }
        if (c != 0) {
            v = v * detail::PowersOfTenC[c - 1];
        }
    } else {
        v = v / detail::PowersOfTenA[a];
        if (b != 0) {
            v = v / detail::PowersOfTenB[b - 1];
        }
        if (c != 0) {
            v = v / detail::PowersOfTenC[c - 1];
        }
    }
    return v;
}

// Reads the text in [p, end) into v, which comes in as +0. Returns false when
// the text is not in the accepted form; overflow is left to the caller, who
// reads it from the status flags.
bool ReadNumber(const char* p, const char* end, char decimalSymbol, long double& v) {
    p = SkipSpaces(p, end);

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    const char* const mantissaStart = p;
    DigitAccumulator digits(v);
    p = digits.Read(p, end);

    std::int64_t e = 0;
    // The end test comes first: a NUL symbol must not match the end mark.
    if (p != end && *p == decimalSymbol) {
        ++p;
        const char* const fractionStart = p;
        p = digits.Read(p, end);
        e = -(p - fractionStart);
    }
    digits.Finish();

    if (p == mantissaStart) {
        return false;
    }

    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        int x = 0;
        p = ReadExponentDigits(p, end, x);
        e += negativeExponent ? -x : x;
    }

    p = SkipSpaces(p, end);
    if (p != end) {
        return false;
    }

    v = ScaleByPowerOfTen(v, e);
    if (negative) {
        v = -v;
    }
    return true;
}

// Leaves every x87 and SSE status flag clear, as the bracket's end does,
// for a conversion that ran no floating-point instruction.
void ClearCallersFlags() {
    constexpr std::uint32_t MxcsrFlagBits = 0x3F;
    if (detail::RaisedFlags() != 0) detail::ClearFlags();
    const std::uint32_t csr = detail::ReadMxcsr();
    if ((csr & MxcsrFlagBits) != 0) detail::LoadMxcsr(csr & ~MxcsrFlagBits);
}

// Only the characters before the first NUL take part.
const char* EndMark(std::string_view text) {
    if (text.empty()) {
        return text.data();
    }
    const void* nul = std::memchr(text.data(), '\0', text.size());
    return nul != nullptr ? static_cast<const char*>(nul) : text.data() + text.size();
}

} // namespace

namespace detail {


bool ReadNumberText(std::string_view text, char decimalSymbol, long double& value) {
    // A log's fields nearly all have the short form, whose value comes by
    // the same operations without the walk below (spaces, NUL, exponent,
    // the digit accumulator, the three scaling tables).
    ShortDecimal shortDecimal;
    if (ReadShortDecimal(text, decimalSymbol, shortDecimal)) {
        value = ValueOf(shortDecimal);
        Pin(value);
        return true;
    }
    // A starting +0 from an asm volatile keeps all the arithmetic that
    // builds on it after the caller's switch to the calculation settings.
    value = Zero();
    const bool converted = ReadNumber(text.data(), EndMark(text), decimalSymbol, value);
    Pin(value);
    return converted;
}

} // namespace detail

std::string NotAValidNumberText(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message.append("'").append(text).append("' is not a valid floating point value");
    return message;
}

bool TryTextToNumber(std::string_view text, NumberFormat format, long double& value) noexcept {
    // A log's or a field's usual text is a short decimal, whose value comes
    // by integer work alone (the same bits as the division below): no
    // settings to switch, and only the caller's own flags to clear, as
    // every return leaves them. Its one x87 instruction, the load of the
    // result, comes after the flags are clear.
    detail::ShortDecimal shortDecimal;
    ExtendedBits bits;
    if (detail::ReadShortDecimal(text, format.decimalSymbol, shortDecimal) &&
        detail::ShortDecimalBits(shortDecimal, bits)) {
        ClearCallersFlags();
        value = FromBits(bits);
        return true;
    }
    // No x87 work before the bracket: value gets its first load inside it.
    bool converted = false;
    {
        ExtendedPrecisionScope scope;
        converted = detail::ReadNumberText(text, format.decimalSymbol, value);
        // Storing the value before the status word is read and the settings
        // are restored measured about twice as fast for texts that end in a
        // division: the x87 status and control instructions otherwise wait
        // with the result still live on the register stack.
        asm volatile("" : "+m"(value));
        const auto failureFlags = detail::FlagOverflow | detail::FlagInvalid;
        converted = converted && (detail::RaisedFlags() & failureFlags) == 0;
    }
    return converted;
}

long double TextToNumber(std::string_view text, NumberFormat format) {
    long double value;
    // The scope has restored the caller's settings with clear flags, so the
    // exception (which allocates) is raised outside the conversion arithmetic.
    if (!TryTextToNumber(text, format, value)) {
        throw EConvertError(NotAValidNumberText(text));
    }
    return value;
}

} // namespace kilnwise
