#pragma once
// The five inputs of a carbon potential as texts, with the window's
// start-up values, shared by every command; and the flags that set them.

#include "atmosphere/quantity.h"
#include "calc/carbon_potential.h"
#include "calc/startup_inputs.h"

#include <array>
#include <optional>
#include <string>

namespace kilnwise::atmosphere {

// The inputs as texts, in the format they are written in; every input starts
// as the window's start-up text.
struct Conditions {
    int alloyIndex = StartupAlloyIndex;
    std::string alloyPercent{StartupAlloyPercent};
    std::string probeVoltage{StartupProbeVoltage};
    std::string temperature{StartupTemperature};
    std::string coPressure{StartupCoPressure};
    NumberFormat numberFormat;
    // The CO pressure was given with its unit (atm included), so a value
    // above 1 is taken as given rather than refused as a likely percentage.
    bool coUnitGiven = false;
    // The probe voltage, temperature and CO texts as the user wrote them,
    // where they were converted from another unit; empty where not.
    std::array<std::string, 3> writtenAs;
    // The units the probe voltage, temperature and CO texts were read in,
    // given with the text or chosen for it; unset: the model's own.
    std::array<std::optional<Unit>, 3> units;
    // The probe voltage, temperature and CO as the model is handed them where
    // they were converted from another unit (the value nearest the exact
    // conversion; the text above then names the reading); unset where the
    // model reads the text.
    ModelNumbers numbers;
    // The messages as a window says them: a reading and the bounds it is
    // judged by in the unit it was given in (units above), in numberFormat,
    // without the model's unit beside it; false: the command line's words.
    bool windowWords = false;

    bool operator==(const Conditions&) const = default;
    CalculationInputs Inputs() const {
        return {alloyIndex, alloyPercent, probeVoltage, temperature, coPressure, numberFormat, numbers};
    }
    // The texts as written, for a failure to name what the user typed.
    Conditions AsWritten() const {
        Conditions written = *this;
        std::string* texts[] = {&written.probeVoltage, &written.temperature, &written.coPressure};
        for (std::size_t i = 0; i < writtenAs.size(); ++i) {
            if (!writtenAs[i].empty()) *texts[i] = writtenAs[i];
        }
        return written;
    }
};

// The start-up values written in format: where its decimal symbol is a comma
// the literal "0.15" would not convert, and a default the user never typed
// would fail. The single calculation keeps the literal texts, as the window
// does.
Conditions LocalisedStartup(NumberFormat format);

// The alloy list index for a list item (letter case ignored) or a digit 0
// to 8; -1 when the text is neither.
int AlloyIndexFromText(std::string_view text);

} // namespace kilnwise::atmosphere
