#include "atmosphere/wording/results/run_report_text.h"

#include "atmosphere/reading_bounds.h"
#include "atmosphere/units/unit_conversion.h"
#include "atmosphere/wording/quoted.h"
#include "calc/extended_scope.h"
#include "calc/number_text.h"

#include <array>
#include <cctype>
#include <utility>

namespace kilnwise::atmosphere {

std::string TimeRefusalText(std::string_view title, std::uint64_t row, std::string_view text, TimeProblem problem) {
    std::string why;
    switch (problem) {
    case TimeProblem::NotATime: why = "is not a time the report reads"; break;
    case TimeProblem::WrittenDifferently: why = "is written with a date where the rows before had none, or none where they had one"; break;
    case TimeProblem::Earlier: why = "lies before the row above it"; break;
    }
    return EscapedControls(title) + ": row " + std::to_string(row) + ", " + Quoted(text) + ", " + why +
           "; the time figures are left out and the rest counted by rows";
}

std::string NoTimeColumnText() {
    return "the log has no time column; the time figures are left out and the rest counted by rows";
}

std::string NoSetpointColumnText(const BandChoice& band) {
    return "band " + Quoted(band.given) + ": the log has no column " + Quoted(band.setpointColumn);
}

std::string BandText(const BandChoice& band, Unit setpointUnit, NumberFormat format) {
    const bool carbon = band.quantity == BandQuantity::Carbon;
    const std::string name = carbon ? "Carbon potential band" : "Temperature band";
    const Unit shown = carbon ? Unit::MassPercent : band.unit;
    const std::string symbol = carbon ? "%C" : std::string(UnitSymbol(shown));
    const ExtendedPrecisionScope scope;
    auto figure = [&](long double model) {
        return NumberToText(carbon ? model : FromModelUnit(model, shown), format);
    };
    const std::string tolerance =
        NumberToText(carbon ? band.tolerance : FromModelUnit(band.tolerance, shown) - FromModelUnit(0, shown), format);
    std::string text;
    if (band.fixed) {
        text = name + ": " + figure(band.fixed->low) + " to " + figure(band.fixed->high) + " " + symbol;
    } else {
        text = name + ": each row's " + Quoted(band.setpointColumn) + " \xC2\xB1 " + tolerance + " " + symbol;
        if (!carbon) text += ", the column read in " + std::string(UnitSymbol(setpointUnit)) + " as the temperature column is";
        else text += ", the column read in %C";
    }
    text += " (given as " + Quoted(band.given);
    if (!carbon && !band.unitGiven) text += ", in \xC2\xB0" "C for want of a unit";
    text += ")";
    return text;
}

std::string RowStretchText(std::uint64_t first, std::uint64_t last) {
    return "Stretch: rows " + std::to_string(first) + " to " + std::to_string(last) +
           " (the last holding until the row after it)";
}

std::string TimeStretchText(double fromSeconds, double toSeconds, NumberFormat format) {
    auto hours = [&](double seconds) { return NumberToText(static_cast<long double>(seconds) / 3600.0L, format); };
    return "Stretch: " + hours(fromSeconds) + " h to " + hours(toSeconds) + " h after the first row's time";
}

std::string NoRowsText() { return "the log has no rows after its header: there is nothing to count"; }

std::string MappingLine(const InputMapping& mapping) {
    std::string line(mapping.described);
    if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    line += ": ";
    if (mapping.fromColumn) {
        line += "column " + Quoted(mapping.column);
        if (mapping.hasUnit) {
            line += ", in " + std::string(UnitSymbol(mapping.unit));
            switch (mapping.unitSource) {
            case InputMapping::UnitSource::Header: line += " (the header's unit)"; break;
            case InputMapping::UnitSource::Chosen: line += " (as chosen)"; break;
            case InputMapping::UnitSource::Assumed: line += " (assumed: the header states no unit)"; break;
            }
        }
    } else {
        line += EscapedControls(mapping.constant) + " in every row";
        line += mapping.given ? " (given)" : " (the start-up value, assumed)";
    }
    return line;
}

std::string FigureLabel(std::string_view quantity) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 28> Labels = {{
        {"start", "Start"},
        {"end", "End"},
        {"end_day", "End, day of the run"},
        {"duration", "Duration"},
        {"rows", "Rows"},
        {"failed_rows", "Failed rows"},
        {"marked_rows_taken", "Marked rows taken as figures"},
        {"marked_rows_left_out", "Marked rows left out (probe fault)"},
        {"min_carbon", "Minimum carbon potential"},
        {"mean_carbon", "Mean carbon potential (time-weighted)"},
        {"mean_carbon_by_rows", "Mean carbon potential (by rows)"},
        {"max_carbon", "Maximum carbon potential"},
        {"time_in_band_carbon", "Time in the carbon potential band"},
        {"time_out_of_band_carbon", "Time out of the carbon potential band"},
        {"time_without_band_carbon", "Time without a carbon potential or its band"},
        {"rows_in_band_carbon", "Rows in the carbon potential band"},
        {"rows_out_of_band_carbon", "Rows out of the carbon potential band"},
        {"min_temp", "Minimum temperature"},
        {"mean_temp", "Mean temperature (time-weighted)"},
        {"mean_temp_by_rows", "Mean temperature (by rows)"},
        {"max_temp", "Maximum temperature"},
        {"time_in_band_temp", "Time in the temperature band"},
        {"time_out_of_band_temp", "Time out of the temperature band"},
        {"time_without_band_temp", "Time without a temperature or its band"},
        {"rows_in_band_temp", "Rows in the temperature band"},
        {"rows_out_of_band_temp", "Rows out of the temperature band"},
        {"time_above_soot_limit", "Time above the soot limit"},
        {"rows_above_soot_limit", "Rows above the soot limit"},
    }};
    std::string_view prefix;
    if (quantity.starts_with("stretch_")) {
        prefix = "Stretch: ";
        quantity.remove_prefix(8);
    }
    for (const auto& [name, label] : Labels) {
        if (name == quantity) return std::string(prefix) + std::string(label);
    }
    return std::string(prefix) + std::string(quantity);
}

std::string NoBandText(BandQuantity quantity) {
    const std::string name(BandName(quantity));
    return "time_in_band_" + name + ": no " + (quantity == BandQuantity::Carbon ? "carbon potential" : "temperature") +
           " band was given";
}

std::string NoSootLimitText() {
    return "time_above_soot_limit: the soot limit was not computed in this run";
}

std::string ProbeFaultText() {
    return "marked_rows_left_out: a probe voltage below " + NumberToText(ProbeLowestMillivolts, NumberFormat{}) +
           " or above " + NumberToText(ProbeHighestMillivolts, NumberFormat{}) +
           " mV is a fault code, reversed wiring or a broken cell: its row is no carbon potential figure";
}

std::string ElapsedClockText() {
    return "start, end: the log's times are elapsed time, in hours from its zero; it holds no date or time of day";
}

std::string MeanByRowsText(std::string_view quantity) {
    return std::string(quantity) + ": the run holds no time to weigh by; its mean by rows is " + std::string(quantity) +
           "_by_rows";
}

} // namespace kilnwise::atmosphere
