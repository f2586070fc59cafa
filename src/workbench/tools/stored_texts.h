#pragma once
// The probe tools' texts as the settings keep them: in one fixed form,
// whatever the user's decimal symbol and units preference, so that a text
// comes back meaning what it meant when it was kept. The fixed form writes
// numbers with '.', temperatures in °C, CO as a fraction of 1 atm, voltages
// in mV; a text that carries its own unit ("1200K") keeps it. A text that
// does not convert is kept as typed, and comes back as typed.

#include "calc/number_format.h"
#include "workbench/settings/units_preference.h"

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::workbench {

// The fixed form of a field's text, shown in units and format; nothing
// when the text does not convert as that input is read.
std::optional<std::string> StoredText(std::string_view input, const std::string& shown, const UnitsPreference& units,
                                      NumberFormat format);

// A text kept in the fixed form, shown in units and format; the stored text
// itself when it is not in that form (a settings file edited by hand).
std::string ShownText(std::string_view input, const std::string& stored, const UnitsPreference& units,
                      NumberFormat format);

// A text kept by an earlier version, in the units of its day (saved) and a
// decimal symbol that may have been either: read in format, else with the
// other symbol; then moved to units. Kept as is when it converts neither way.
std::string ShownFromEarlierText(std::string_view input, const std::string& stored, const UnitsPreference& saved,
                                 const UnitsPreference& units, NumberFormat format);

// A field's text moved from one units preference to another, so that it
// means the same: a condition's plain number ("925" °C -> "1697" °F) and
// each temperature of the chart's range ("850:950:50" °C ->
// "1562:1742:90" °F, the step as a difference). A text with its own unit,
// or one that does not convert, is kept.
std::string TextMovedToUnits(std::string_view input, const std::string& text, const UnitsPreference& from,
                             const UnitsPreference& to, NumberFormat format);

} // namespace kilnwise::workbench
