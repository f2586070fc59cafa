#pragma once
// The five inputs of a carbon potential as texts, with the window's
// start-up values, shared by every command; and the flags that set them.

#include "calc/carbon_potential.h"

#include <array>
#include <optional>
#include <string>

namespace kilnwise::atmosphere {

struct Conditions {
    int alloyIndex = 0;  // "(None)"
    std::string alloyPercent = "0.15";
    std::string probeVoltage = "1049";
    std::string temperature = "800";
    std::string coPressure = ".315";

    bool operator==(const Conditions&) const = default;
    CalculationInputs Inputs() const {
        return {alloyIndex, alloyPercent, probeVoltage, temperature, coPressure};
    }
};

// The start-up values written with the current DecimalSymbol: where that is
// a comma the literal "0.15" would not convert, and a default the user never
// typed would fail. The single calculation keeps the literal texts, as the
// window does.
Conditions LocalisedStartup();

// The alloy list index for a list item (letter case ignored) or a digit 0
// to 8; -1 when the text is neither.
int AlloyIndexFromText(std::string_view text);

// "unknown alloy 'X' (expected a list item such as 'Chromium', or an index 0 to 8)"
std::string UnknownAlloyText(std::string_view text);

// CO partial pressure is a fraction in atm (0.20 for a 20 % CO gas). For a
// value above 1 the warning line for stderr, else nothing.
std::optional<std::string> CoUnitsWarning(long double coPressure);

} // namespace kilnwise::atmosphere
