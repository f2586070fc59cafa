// Fuzz target for TextToNumber. Besides surviving every input it checks:
//  - the outcome is a finite value or EConvertError with its exact message;
//  - a value comes only from a text of the accepted form, judged here by an
//    independent reading of the form, and every text outside it fails;
//  - texts of at most 19 digits with a decimal exponent from -27 to 27 give
//    glibc strtold's correctly rounded value;
//  - the caller's x87 control word and MXCSR settings survive, all status
//    flags (the caller's own, raised before, among them) are clear after,
//    and the result does not depend on the caller's rounding or precision.
// Each input is tried with '.', ',' and a NUL character as the decimal symbol.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "support/caller_fp_settings.h"

namespace {

using namespace kilnwise;

[[noreturn]] void Violation(const char* what, std::string_view text) {
    std::fprintf(stderr, "invariant broken: %s for a text of %zu bytes: '%.*s'\n", what, text.size(),
                 static_cast<int>(text.size() < 200 ? text.size() : 200), text.data());
    std::abort();
}

void Require(bool condition, const char* what, std::string_view text) {
    if (!condition) {
        Violation(what, text);
    }
}

// What an independent reading of the accepted form finds in a text.
struct Form {
    bool accepted = false;
    std::size_t digits = 0;         // integer and fraction digits, zeros included
    std::size_t fractionDigits = 0;
    long exponent = 0;              // the written exponent, when below 5000
};

Form ReadForm(std::string_view text, char symbol) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        text = text.substr(0, nul);
    }
    Form form;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return form;
    }
    const std::size_t last = text.find_last_not_of(' ');
    std::string_view body = text.substr(i, last - i + 1);

    if (body.front() == '+' || body.front() == '-') {
        body.remove_prefix(1);
    }
    const std::size_t marker = body.find_first_of("Ee");
    std::string_view mantissa = body.substr(0, marker);
    std::string_view exponent = marker == std::string_view::npos ? std::string_view() : body.substr(marker + 1);

    const std::size_t point = symbol == '\0' ? std::string_view::npos : mantissa.find(symbol);
    const std::string_view integerPart = mantissa.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    const auto allDigits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (mantissa.empty() || !allDigits(integerPart) || !allDigits(fractionPart)) {
        return form;
    }
    bool negativeExponent = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negativeExponent = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    if (!allDigits(exponent)) {
        return form;
    }
    const std::size_t significant = exponent.find_first_not_of('0');
    const std::string_view magnitude =
        significant == std::string_view::npos ? std::string_view() : exponent.substr(significant);
    if (magnitude.size() > 4 || (magnitude.size() == 4 && magnitude >= "5000")) {
        return form;
    }
    long value = 0;
    for (const char digit : magnitude) {
        value = 10 * value + (digit - '0');
    }
    form.exponent = negativeExponent ? -value : value;
    form.accepted = true;
    form.digits = integerPart.size() + fractionPart.size();
    form.fractionDigits = fractionPart.size();
    return form;
}

struct Outcome {
    bool converted = false;
    long double value = 0.0L;
};

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// One call under the given caller settings, with its state checks.
Outcome ConvertChecked(std::string_view text, const testing::CallerSettings& caller, NumberFormat format) {
    const auto run = testing::RunUnderCallerSettings(caller, [&] {
        Outcome outcome;
        try {
            outcome.value = TextToNumber(text, format);
            outcome.converted = true;
        } catch (const EConvertError& error) {
            const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
            Require(std::strcmp(error.what(), expected.c_str()) == 0, "wrong message", text);
        }
        // Anything but EConvertError escapes and ends the run as a crash.
        return outcome;
    });
    Require(run.after.controlWord == run.before.controlWord, "control word changed", text);
    Require(run.after.x87Flags == 0, "x87 flags left raised", text);
    Require((run.after.mxcsr & testing::MxcsrFlagBits) == 0, "SSE flags left raised", text);
    Require((run.after.mxcsr & ~testing::MxcsrFlagBits) == (caller.mxcsr & ~testing::MxcsrFlagBits),
            "MXCSR settings changed", text);
    if (run.result.converted) {
        Require(std::isfinite(run.result.value), "non-finite result", text);
    }
    return run.result;
}

// The calculation's own settings, and one under which every rounded step
// would come out differently if the conversion ran under it.
const testing::CallerSettings& CallerNamed(std::string_view name) {
    for (const testing::CallerSettings& settings : testing::CallerSettingsTable()) {
        if (settings.name == name) return settings;
    }
    std::fprintf(stderr, "no caller settings named '%.*s'\n", static_cast<int>(name.size()), name.data());
    std::abort();
}

const testing::CallerSettings& OwnSettings = CallerNamed("calculation settings");
const testing::CallerSettings& OtherSettings = CallerNamed("double precision, rounding upward, flags raised");

constexpr std::size_t ExactDigits = 19;
constexpr long ExactExponentRange = 27;
constexpr long LargestSafeExponent = 4912;

void CheckWithSymbol(std::string_view text, char symbol) {
    const NumberFormat format{symbol};
    const Form form = ReadForm(text, symbol);
    const Outcome outcome = ConvertChecked(text, OwnSettings, format);
    const Outcome other = ConvertChecked(text, OtherSettings, format);
    Require(other.converted == outcome.converted, "outcome depends on the caller's settings", text);
    if (outcome.converted) {
        Require(form.accepted, "a text outside the accepted form converted", text);
        Require(SameBits(other.value, outcome.value), "value depends on the caller's settings", text);
    }
    if (!form.accepted) {
        return;
    }
    const long decimalExponent = form.exponent - static_cast<long>(form.fractionDigits);
    // Fewer than 20 digits stay below 10^19, so only an exponent above 4912
    // can carry them past the largest finite value (about 1.19E4932).
    if (form.digits <= ExactDigits && decimalExponent <= LargestSafeExponent) {
        Require(outcome.converted, "a text of the accepted form in range failed", text);
    }
    if (!outcome.converted || symbol != '.') {
        return;
    }
    // strtold reads no number from a text without digits, such as "-.".
    if (form.digits >= 1 && form.digits <= ExactDigits && std::labs(decimalExponent) <= ExactExponentRange) {
        const std::string terminated(text.substr(0, text.find('\0')));
        const long double reference = std::strtold(terminated.c_str(), nullptr);
        Require(SameBits(outcome.value, reference), "differs from the correctly rounded value", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char symbol : {'.', ',', '\0'}) {
        CheckWithSymbol(text, symbol);
    }
    return 0;
}
