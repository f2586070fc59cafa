#include "atmosphere/units/unit_conversion.h"

#include "atmosphere/wording/failure_text.h"

#include "atmosphere/units/exact_conversion.h"
#include "calc/errors.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <algorithm>
#include <cstdio>

namespace kilnwise::atmosphere {

namespace {

// The standard atmosphere, by definition.
constexpr long double KiloPascalPerAtm = 101.325L;
constexpr long double BarPerAtm = 1.01325L;

} // namespace

long double ToModelUnit(long double value, Unit unit) {
    switch (unit) {
    case Unit::Fahrenheit: return (value - 32) * 5 / 9;
    case Unit::Kelvin: return value - 273.15L;
    case Unit::Volt: return value * 1000;
    case Unit::Percent: return value / 100;
    case Unit::Ppm: return value / 1000000;
    case Unit::KiloPascal: return value / KiloPascalPerAtm;
    case Unit::Bar: return value / BarPerAtm;
    default: return value;
    }
}

long double FromModelUnit(long double value, Unit unit) {
    switch (unit) {
    case Unit::Fahrenheit: return value * 9 / 5 + 32;
    case Unit::Kelvin: return value + 273.15L;
    case Unit::Volt: return value / 1000;
    case Unit::Percent: return value * 100;
    case Unit::Ppm: return value * 1000000;
    case Unit::KiloPascal: return value * KiloPascalPerAtm;
    case Unit::Bar: return value * BarPerAtm;
    default: return value;
    }
}

void ModelTextOf(std::string_view name, std::string_view text, Unit unit, NumberFormat format, std::string& out) {
    if (unit == ModelUnit(QuantityOf(unit)) || unit == Unit::Atm) {
        out.assign(text);
        return;
    }
    // The exact conversion reads "1e" as the core does; the engine does not.
    if (HasExponentWithoutDigits(text)) throw EConvertError(FailureText(NotANumberFailure(name, text)));
    if (ExactModelText(text, unit, format, out)) return;
    long double value = 0;
    try {
        value = TextToNumber(text, format);
    } catch (const EConvertError&) {
        throw EConvertError(FailureText(NotANumberFailure(name, text)));
    }
    char buffer[48];
    const int length = std::snprintf(buffer, sizeof buffer, "%.19Lg", ToModelUnit(value, unit));
    out.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
    // printf writes '.', the model reads the format's symbol.
    std::replace(out.begin(), out.end(), '.', format.decimalSymbol);
}

std::optional<long double> ModelNumberOf(std::string_view name, std::string_view text, Unit unit,
                                         NumberFormat format) {
    if (unit == ModelUnit(QuantityOf(unit)) || unit == Unit::Atm) return std::nullopt;
    // The exact conversion reads "1e" as the core does; the engine does not.
    if (HasExponentWithoutDigits(text)) throw EConvertError(FailureText(NotANumberFailure(name, text)));
    long double value = 0;
    if (ExactModelValue(text, unit, format, value)) return value;
    try {
        value = TextToNumber(text, format);
    } catch (const EConvertError&) {
        throw EConvertError(FailureText(NotANumberFailure(name, text)));
    }
    return ToModelUnit(value, unit);
}

std::string TextInUnit(long double modelValue, Unit unit, NumberFormat format) {
    long double value = 0;
    {
        ExtendedPrecisionScope calculationSettings;
        value = FromModelUnit(modelValue, unit);
    }
    std::string text = NumberToText(value, format);
    if (unit == ModelUnit(QuantityOf(unit))) return text;
    const std::string_view symbol = UnitSymbol(unit);
    return text.append(symbol == "%" ? "" : " ").append(symbol);
}

std::string FigureInUnit(long double modelValue, Unit unit, NumberFormat format) {
    long double value = 0;
    {
        ExtendedPrecisionScope calculationSettings;
        value = FromModelUnit(modelValue, unit);
    }
    std::string text = NumberToText(value, format);
    if (unit != Unit::Fraction) text.append(" ").append(UnitSymbol(unit));
    return text;
}

Outcome<std::string> NumberTextInOtherUnit(std::string_view text, std::optional<Unit> from, std::optional<Unit> to,
                                           NumberFormat format, bool difference) {
    try {
        ExtendedPrecisionScope calculationSettings;
        const long double value = TextToNumber(text, format);
        const auto model = [from](long double v) { return from ? ToModelUnit(v, *from) : v; };
        const auto shown = [to](long double v) { return to ? FromModelUnit(v, *to) : v; };
        return NumberToText(difference ? shown(model(value)) - shown(model(0)) : shown(model(value)), format);
    } catch (const EConvertError&) {
        return NotANumberFailure({}, text);
    }
}

ValueWithUnit SplitValueUnit(std::string_view text, Quantity quantity, NumberFormat format) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    std::size_t split = end;
    auto numeric = [&](char c) { return (c >= '0' && c <= '9') || c == format.decimalSymbol; };
    while (split > 0 && !numeric(text[split - 1])) --split;
    if (split == end || split == 0) return {std::string(text), std::nullopt, {}};
    // An exponent's 'E' and sign belong to the number ("2E", "1049e+"),
    // never a unit; the number's reading then refuses a marker without
    // digits, as a log's does (readings/reading_range.h).
    const std::string_view unitText = text.substr(split, end - split);
    for (std::string_view marker : {"E", "e", "E+", "e+", "E-", "e-"}) {
        if (unitText == marker) return {std::string(text), std::nullopt, {}};
    }
    std::size_t numberEnd = split;
    ValueWithUnit value{std::string(text.substr(0, numberEnd)), UnitFromText(quantity, unitText),
                        std::string(unitText)};
    while (!value.unitText.empty() && value.unitText.front() == ' ') value.unitText.erase(value.unitText.begin());
    return value;
}

bool HasExponentWithoutDigits(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && (text.back() == '+' || text.back() == '-')) text.remove_suffix(1);
    // A marker needs a digit or a decimal symbol before it to be one: "E"
    // alone or "-E" is no number in any reader.
    return text.size() >= 2 && (text.back() == 'e' || text.back() == 'E') &&
           text[text.size() - 2] != ' ' && text[text.size() - 2] != '+' && text[text.size() - 2] != '-';
}

} // namespace kilnwise::atmosphere
