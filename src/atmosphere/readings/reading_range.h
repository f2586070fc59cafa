#pragma once
// Where a reading can be at all, and where the probe and the model are
// meant to be read, for every command and the workbench alike.
//
// Outside physics (fails: nothing is computed from it):
//   a temperature at or below absolute zero (-273.15 degrees C, 0 K);
//   a CO partial pressure at or below 0 (the model divides by it; a share
//   of a gas is never negative), and a share above the whole: CO written
//   as a share (%, ppm) above 100 %.
// Outside where the probe and the model hold (computed, but marked):
//   a temperature below 700 or above 1100 degrees C. A zirconia probe's
//   electrolyte conducts oxygen ions only from about 600 degrees C, and its
//   makers give a carburizing probe's working range as 760 to 1100 degrees C
//   (the Corning probe, Platinum Metals Rev. 29 (1985) 179) with 1100 as the
//   limit of its metal electrode. The carbon potential is defined as the
//   carbon content of austenite in equilibrium with the gas, and austenite
//   forms in carbon steels above the eutectoid at 727 degrees C (lower with
//   manganese or nickel), so below 700 no steel being carburized holds it.
//   A controller's fault code such as -999 is below absolute zero and
//   fails; 0 degrees C is possible, but no furnace is read there: marked.
//   A probe voltage below 0 or above 1400 mV. Below 0 the furnace would
//   hold more oxygen than the reference air (a probe in air reads 0; a
//   negative reading is reversed wiring or a broken cell); carburizing
//   atmospheres read about 1000 to 1250 mV, and 1400 mV at 925 degrees C
//   is an oxygen pressure far below the soot limit of any CO content.
//   A CO partial pressure above 1 atm written as a pressure (atm, kPa, bar:
//   "2.37atm", a column 'CO (atm)'): taken as meant, but no furnace at
//   atmospheric pressure holds it. (Written without a unit, above 1 is
//   refused as a likely percentage: units/bare_co_check.h.)

#include "atmosphere/conditions.h"
#include "atmosphere/reading_bounds.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// One reading in the model's unit (degrees C, mV, a fraction of 1 atm), and
// how a message names it: as the user or the log wrote it, in its unit
// ("-500F", "-500 °F"), or empty for a value given in the model's unit.
struct JudgedReading {
    long double value = 0;
    std::string writtenAs;
    // The unit it was given in, for ReadingsToJudge::inGivenUnits; unset:
    // the model's.
    std::optional<Unit> unit;
};

struct ReadingsToJudge {
    std::optional<JudgedReading> probe, temperature, co;
    // A CO above 1 atm fails (written as a share: %, ppm), rather than
    // being marked (written as a pressure).
    bool coAboveOneFails = true;
    NumberFormat format;
    // As a window says them: each reading and its bounds in the unit it was
    // given in (JudgedReading::unit), in format, without the model's unit
    // beside it (reading_range_text.h's window words).
    bool inGivenUnits = false;
};

struct ReadingJudgement {
    std::string failure;                // the first reading outside physics, named
    std::string failedInput;            // its input's short name: "temp", "co"
    std::vector<std::string> warnings;  // each reading outside where the probe and the model hold
    bool Failed() const { return !failure.empty(); }
};

ReadingJudgement JudgeReadings(const ReadingsToJudge& readings);

// True for the units that write a gas as a share of the whole (%, ppm),
// which cannot exceed it; false for those of a pressure (atm, kPa, bar) and
// the bare fraction.
bool IsShareUnit(Unit unit);

// The same, for a command's conditions: the probe, temperature and CO
// texts asked for, read as numbers; a text that is no number is left for
// the calculation to name. A CO above 1 given without its unit is left to
// the bare CO check (units/bare_co_check.h), one given with it is marked.
struct ConditionsToJudge {
    bool probe = true, temperature = true, co = true;
};
ReadingJudgement JudgeConditions(const Conditions& conditions, ConditionsToJudge which = {});

} // namespace kilnwise::atmosphere
