#pragma once
// The carbon potential for every pair of a probe voltage (rows) and a
// temperature (columns), each cell one computation of the model on the
// very texts the table prints for its row and column.

#include "atmosphere/conditions.h"
#include "atmosphere/gas/probe_atmosphere.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {


struct PotentialTable {
    std::vector<std::string> probeTexts;        // rows, in probeUnit
    std::vector<std::string> temperatureTexts;  // columns, in temperatureUnit
    // The axes' units as labels show them; the model's unless the user
    // chose others (the texts are then the user's, the cells the model's
    // for the converted values).
    std::string probeUnit = "mV";
    std::string temperatureUnit = "\u00B0C";
    // One millivolt on the probe axis (0.001 in V), where the soot limits,
    // always in mV, are placed.
    long double probeAxisPerMillivolt = 1;
    // Row by row; empty where the model failed (division by zero, overflow,
    // invalid operation).
    std::vector<std::optional<long double>> cells;

    const std::optional<long double>& Cell(std::size_t row, std::size_t column) const {
        return cells[row * temperatureTexts.size() + column];
    }
    bool EveryCellComputed() const { return failedCells == 0; }
    std::size_t failedCells = 0;
    NumberFormat numberFormat;  // of the texts, and for the cells written out
    std::string firstFailure;  // "probe 1049, temp -273.15: temp: -273.15 gives a division by zero"
    // The first failed cell (row * columns + column) and why, for naming
    // it by the axis texts as the user wrote them.
    std::size_t firstFailedCell = 0;
    std::string firstFailureReason;
    // The soot limit at each temperature (none where it does not compute,
    // as for a CO the gas calculations refuse), and row by row whether a
    // computed cell lies at or above it: its probe voltage at or above the
    // limit's, where the carbon activity against graphite reaches 1.
    std::vector<std::optional<gas::SootLimit>> sootLimits;
    std::vector<bool> sooting;

    bool Soots(std::size_t row, std::size_t column) const {
        return !sooting.empty() && sooting[row * temperatureTexts.size() + column];
    }
    bool AnySooting() const { return std::find(sooting.begin(), sooting.end(), true) != sooting.end(); }
};

// The probe voltage and temperature of conditions are not read: each cell
// takes its row's and column's.
PotentialTable ComputePotentialTable(const Conditions& conditions, std::vector<std::string> probeTexts,
                                     std::vector<std::string> temperatureTexts);

// "CO partial pressure .315, alloy Chromium 1.0 %" (the percentage only for
// an alloy that has one), for the table's caption and the chart's subtitle.
std::string ConditionsCaption(const Conditions& conditions);

} // namespace kilnwise::atmosphere
