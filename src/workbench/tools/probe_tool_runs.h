#pragma once
// The probe tools' calculations on the texts of the panels' fields: the
// same engine calls, in the same order, as kilnwise-calc's setpoint,
// calibrate, check and oxygen commands make for those texts given as their
// flags, so that a panel shows exactly what the command prints: its result,
// and the lines it writes on standard error (notices, a warning, the
// failure) without the program's name.

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"
#include "calc/oxygen_pressure.h"
#include "workbench/settings/units_preference.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::workbench {

// The shared conditions as their fields hold them. The temperature and CO
// are read in the units of the preference unless the text carries its own
// ("1200K", "0.2atm"), as a flag's text is read after --unit.
struct ConditionFields {
    int alloyIndex = 0;
    std::string percent, probe, temperature, co, h2;

    // The field of a model input the tools read as a text: the percentage,
    // the probe voltage, the temperature, the CO.
    const std::string& Of(atmosphere::Input input) const {
        return input == atmosphere::Input::Percent ? percent
               : input == atmosphere::Input::Probe ? probe
               : input == atmosphere::Input::Temp  ? temperature
                                                   : co;
    }
};

struct PanelOutcome {
    std::string result;                 // empty when nothing was computed
    std::vector<std::string> messages;  // notices first, then a warning or the failure
    bool failed = false;
};

struct CheckOutcome : PanelOutcome {
    // The probe's carbon activity against graphite, for the soot gauge.
    std::optional<long double> carbonActivity;
};

// The unit a condition input of the preference is read in when its text
// names none; nothing for the model's own.
std::optional<atmosphere::Unit> ChosenUnit(atmosphere::Input input, const UnitsPreference& units);

PanelOutcome RunSetpointPanel(const ConditionFields& fields, std::string_view target, const UnitsPreference& units,
                              NumberFormat format);
PanelOutcome RunCalibratePanel(const ConditionFields& fields, std::string_view measured,
                               const UnitsPreference& units, NumberFormat format);
// An empty dew point or CO2 text is a reading not given.
CheckOutcome RunCheckPanel(const ConditionFields& fields, std::string_view dewPoint, std::string_view carbonDioxide,
                           const UnitsPreference& units, NumberFormat format);
PanelOutcome RunOxygenPanel(const ConditionFields& fields, atmosphere::Unit unit, const UnitsPreference& units,
                            NumberFormat format);

// Why a field's text does not convert as the commands read that input
// ("probe", "temp", "co", "h2", "percent", "target", "measured",
// "dew-point", "co2"), worded as they word it; nothing when it converts.
std::optional<std::string> FieldFailure(std::string_view input, std::string_view text, const UnitsPreference& units,
                                        NumberFormat format);

// A condition's text moved from one unit to another when the preference
// changes ("925" °C -> "1697" °F), so that the field keeps meaning the same
// temperature; a text with its own unit, or that does not convert, is kept.
std::string TextInOtherUnit(std::string_view input, const std::string& text, const UnitsPreference& from,
                            const UnitsPreference& to, NumberFormat format);

} // namespace kilnwise::workbench
