#pragma once
// Whether the probe chart shows what `kilnwise-calc table` prints for the
// chart's ranges at the view's conditions: each curve's points are the
// cells of table --csv, a refusal is the command's words (its first line,
// as table --svg gives it, with the chart's limit on curves), and the
// reading is marked at the single calculation's carbon potential.

#include "calc/number_format.h"
#include "workbench/settings/units_preference.h"
#include "workbench/tools/panel_texts.h"

#include <optional>
#include <string>

namespace kilnwise::workbench {
class ProbeToolsView;
}

namespace kilnwise::workbench::test_support {

// Nothing when the chart agrees; else what differs, with the arguments.
std::optional<std::string> ChartDisagreement(const ProbeToolsView& view, const UnitsPreference& units,
                                             NumberFormat format);

} // namespace kilnwise::workbench::test_support
