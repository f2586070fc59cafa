#pragma once
// The words of a run report: why a time figure is refused, how the log's
// columns were read, what a band is, and each figure's name as the
// printed report shows it.

#include "atmosphere/readings/reading_band.h"
#include "atmosphere/units/unit.h"
#include "calc/number_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

enum class TimeProblem { NotATime, WrittenDifferently, Earlier };

// "Time: row 17, '12:61', is not a time the report reads; the time
// figures are left out and the rest counted by rows"
std::string TimeRefusalText(std::string_view title, std::uint64_t row, std::string_view text, TimeProblem problem);
// "the log has no time column; the time figures are left out and the rest counted by rows"
std::string NoTimeColumnText();

// "band 'column:CP SP+-0.05': the log has no column 'CP SP'"
std::string NoSetpointColumnText(const BandChoice& band);

// "Carbon potential band: 0.75 to 0.85 %C (as given)",
// "Temperature band: each row's 'Temp SP' ± 5 °C, the column read in °F
// as the temperature column is"
std::string BandText(const BandChoice& band, Unit setpointUnit, NumberFormat format);

// "Stretch: rows 2 to 300", "Stretch: 1 h to 6.5 h after the first row's
// time" (hours in format).
std::string RowStretchText(std::uint64_t first, std::uint64_t last);
std::string TimeStretchText(double fromSeconds, double toSeconds, NumberFormat format);

// "the log has no rows after its header"
std::string NoRowsText();

// How one input of the model was read, for MappingLine.
struct InputMapping {
    std::string_view described;  // "probe voltage"
    bool fromColumn = false;
    std::string column;          // the column's header name
    bool hasUnit = true;         // the alloy's name has none
    Unit unit = Unit::Millivolt;
    enum class UnitSource { Header, Chosen, Assumed } unitSource = UnitSource::Header;
    std::string constant;        // without a column: the value of every row
    bool given = false;          // the constant was given, not the start-up value
};
// "Probe voltage: column 'probe_mv', in mV (the header's unit)",
// "Temperature: 925 in every row (given)", "CO partial pressure: .315 in
// every row (the start-up value, assumed)".
std::string MappingLine(const InputMapping& mapping);

// The printed name of a figure of the report's CSV ("min_carbon" ->
// "Minimum carbon potential"); the quantity itself for one it lacks.
std::string FigureLabel(std::string_view quantity);

// Why the time in and out of a band is left out: no band of that
// quantity was given. "time_in_band_carbon: no carbon potential band
// was given". No flag is named: the window shows the same words.
std::string NoBandText(BandQuantity quantity);
// "time_above_soot_limit: the soot limit was not computed in this run"
std::string NoSootLimitText();
// Why a marked row with a probe voltage outside the probe's range gives
// no carbon figure: "marked_rows_left_out: a probe voltage below 0 or
// above 1400 mV is a fault code, ..."
std::string ProbeFaultText();
// What start and end are in a log of elapsed time.
std::string ElapsedClockText();
// "mean_carbon: the run holds no time; the mean by rows is
// mean_carbon_by_rows"
std::string MeanByRowsText(std::string_view quantity);

} // namespace kilnwise::atmosphere
