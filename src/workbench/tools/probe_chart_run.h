#pragma once
// The probe chart on the texts of its fields: the table command's table of
// carbon potentials for the voltage and temperature ranges at the shared
// conditions, as the engine's probe chart, with the reading of the
// conditions marked.

#include "atmosphere/chart/chart_model.h"
#include "workbench/tools/probe_tool_runs.h"

#include <optional>

namespace kilnwise::workbench {

struct ProbeChartOutcome {
    std::optional<atmosphere::ChartModel> model;
    std::vector<std::string> messages;  // the failure, or how many cells failed
    bool failed = false;
};

// The ranges are FROM:TO:STEP or one value, as the table command reads
// --probe and --temp: voltages in mV, temperatures in the preference's unit.
ProbeChartOutcome RunProbeChart(const ConditionFields& fields, std::string_view probeRange,
                                std::string_view temperatureRange, const UnitsPreference& units, NumberFormat format);

} // namespace kilnwise::workbench
