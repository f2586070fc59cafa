/*
 * Supplies the start-up conditions in the user's decimal symbol and lays condition flags over them
 * one at a time. Values stay text here, except the alloy, which becomes an index at once.
 */
#include "cli/conditions.h"

#include "calc/number_text.h"

#include <algorithm>

namespace kilnwise::cli {

namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly. The size test comes
// first because std::equal would otherwise read past a shorter b.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

Conditions LocalisedStartup() {
    Conditions conditions;
    // Edits the texts in place: with ',' as the symbol, "0.2" becomes "0,2".
    for (std::string* text : {&conditions.alloyPercent, &conditions.probeVoltage, &conditions.temperature,
                              &conditions.coPressure}) {
        std::replace(text->begin(), text->end(), '.', DecimalSymbol);
    }
    return conditions;
}

int AlloyIndexFromText(std::string_view text) {
    // A lone digit is an index, so "8" gives 8, while "9" and "10" are tried as names.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '8') return text[0] - '0';
    for (std::size_t i = 0; i < AlloyNames.size(); ++i) {
        if (EqualIgnoringCase(text, AlloyNames[i])) return static_cast<int>(i);
    }
    return -1;
}

std::string UnknownAlloyText(std::string_view text) {
    return "unknown alloy " + Quoted(text) + " (expected a list item such as 'Chromium', or an index 0 to 8)";
}

bool ApplyConditionFlag(const GivenFlag& given, Conditions& conditions, std::optional<UsageError>& error) {
    if (given.flag == "--percent") {
        conditions.alloyPercent = given.value;
    } else if (given.flag == "--probe") {
        conditions.probeVoltage = given.value;
    } else if (given.flag == "--temp") {
        conditions.temperature = given.value;
    } else if (given.flag == "--co") {
        conditions.coPressure = given.value;
    } else if (given.flag == "--alloy") {
        conditions.alloyIndex = AlloyIndexFromText(given.value);
        // The index is already -1 here, so callers must check error before using conditions. The
        // first error is kept.
        if (conditions.alloyIndex < 0 && !error) error = UsageError{UnknownAlloyText(given.value)};
    } else {
        return false;
    }
    return true;
}

std::optional<std::string> CoUnitsWarning(long double coPressure) {
    // Exactly 1 passes, and so does NaN; 20 is questioned with 0.2 suggested.
    if (!(coPressure > 1)) return std::nullopt;
    return "co: " + NumberToText(coPressure) +
           " is above 1, but CO partial pressure is a fraction in atm (0.20 for a 20 % CO gas): did you mean " +
           NumberToText(coPressure / 100) + "?";
}

} // namespace kilnwise::cli
