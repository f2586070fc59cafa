#include "workbench/tools/probe_chart_run.h"

#include "atmosphere/chart/probe_chart.h"
#include "atmosphere/conditions.h"
#include "atmosphere/readings/named_number.h"
#include "atmosphere/units/condition_text.h"
#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/chart/potential_table.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/carbon_potential.h"
#include "calc/number_text.h"

namespace kilnwise::workbench {

using atmosphere::Input;
using atmosphere::Unit;

namespace {

// The reading of the conditions, where the model computes it: its probe
// voltage and carbon potential, labelled as the legend shows it.
std::optional<atmosphere::ChartMark> CurrentReading(const ConditionFields& fields, const UnitsPreference& units,
                                                    NumberFormat format) {
    atmosphere::Conditions conditions = atmosphere::LocalisedStartup(format);
    conditions.alloyIndex = fields.alloyIndex;
    for (const Input input : {Input::Percent, Input::Probe, Input::Temp, Input::Co}) {
        if (!atmosphere::SetConditionText(conditions, input, fields.Of(input), ChosenUnit(input, units))) {
            return std::nullopt;
        }
    }
    const CalculationResult potential = TryComputeCarbonPotential(conditions.Inputs());
    if (!potential.Computed()) return std::nullopt;
    // The voltage the model computed with: a converted one's number.
    const atmosphere::Outcome<long double> read = conditions.numbers.probeVoltage
                                                      ? atmosphere::Outcome<long double>(*conditions.numbers.probeVoltage)
                                                      : atmosphere::ReadNumberText(conditions.probeVoltage, format);
    if (!read) return std::nullopt;
    const long double probe = *read;
    atmosphere::ChartMark mark;
    mark.label = "reading " + NumberToText(probe, format) + " mV, " + NumberToText(potential.value, format) + " %C";
    mark.at = {probe, potential.value};
    return mark;
}

} // namespace

ProbeChartOutcome RunProbeChart(const ConditionFields& fields, std::string_view probeRange,
                                std::string_view temperatureRange, const UnitsPreference& units, NumberFormat format) {
    ProbeChartOutcome outcome;
    // The conditions as the table command reads them: --alloy --percent --co.
    atmosphere::Conditions conditions = atmosphere::LocalisedStartup(format);
    conditions.alloyIndex = fields.alloyIndex;
    // A range's first value beyond the model's is said in the range's unit.
    conditions.windowWords = true;
    for (const Input input : {Input::Percent, Input::Co}) {
        if (const auto set = atmosphere::SetConditionText(conditions, input, fields.Of(input), ChosenUnit(input, units));
            !set) {
            outcome.messages.push_back(atmosphere::FailureText(set.Fault()));
            outcome.failed = true;
            return outcome;
        }
    }
    const Unit temperatureUnit = units.TemperatureUnit();
    const atmosphere::PotentialTableOutcome built = atmosphere::BuildPotentialTable(
        conditions, probeRange, temperatureRange, Unit::Millivolt, temperatureUnit, /*forChart=*/true);
    if (!built) {
        outcome.messages.push_back(atmosphere::FailureText(built.Fault()));
        outcome.failed = true;
        return outcome;
    }
    const atmosphere::PotentialTable& table = *built;
    // As the table command says them: the ranges beyond the model's, then
    // the cells that failed.
    for (const std::string& warning : built.warnings) outcome.messages.push_back("warning: " + warning);
    if (!table.EveryCellComputed()) {
        outcome.messages.push_back(
            atmosphere::FailureSummary(table.failedCells, table.cells.size(), "cells", table.firstFailure));
    }
    outcome.model = atmosphere::ProbeChart(table, atmosphere::ConditionsCaption(conditions),
                                           CurrentReading(fields, units, format));
    return outcome;
}

} // namespace kilnwise::workbench
