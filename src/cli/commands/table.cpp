#include "cli/commands/table.h"

#include "cli/shell/command_runner.h"
#include "cli/shell/flag_table.h"
#include "cli/shell/condition_flags.h"
#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/files/whole_file_write.h"
#include "atmosphere/chart/svg_chart.h"
#include "atmosphere/chart/table_output.h"
#include "atmosphere/chart/potential_table.h"
#include "atmosphere/wording/failure_text.h"
#include "cli/shell/usage_text.h"

#include <array>
#include <optional>
#include <ostream>

namespace kilnwise::cli {

using atmosphere::FailureText;
using atmosphere::FailureSummary;
using atmosphere::LocalisedStartup;
using atmosphere::PotentialTable;
using atmosphere::PotentialTableOutcome;
using atmosphere::SvgChart;
using atmosphere::WriteAlignedTable;
using atmosphere::WriteCsvTable;
using atmosphere::WriteFileWhole;

namespace {

// The chart goes to a file only once it is whole: written to a temporary
// file beside it and renamed, so that a failed write never leaves a
// truncated chart, nor destroys an earlier one.
// A failure to write it, worded.
std::optional<std::string> WriteChart(const std::string& svg, const std::string& path, std::ostream& out) {
    if (path == "-") {
        out << svg;
        return std::nullopt;
    }
    if (const atmosphere::Outcome<atmosphere::Done> written = WriteFileWhole(path, svg); !written) {
        return "cannot write the chart to " + Quoted(path) + ": " + FailureText(written.Fault());
    }
    return std::nullopt;
}

} // namespace

// What "kilnwise-calc table --help" and the full help say about table.
const CommandHelp TableHelp = {
    .synopsis = "table --probe RANGE [--temp RANGE] [OPTION]...\n"
                "                           [--csv [--soot] | --svg FILE]\n",
    .section = std::string(
        "kilnwise-calc table --probe RANGE [--temp RANGE] [--alloy --percent --co]\n"
        "                    [--csv [--soot] | --svg FILE]\n"
        "  The carbon potential for each probe voltage (rows) and temperature\n"
        "  (columns). A RANGE is FROM:TO:STEP or a single value; its values are\n"
        "  FROM + i * STEP, with TO included when it lies on a step (within a\n"
        "  billionth of one); a negative STEP walks down. At most 100000 cells.\n"
    ) + FlagLines(CommandId::Table, {"--probe", "--temp", "--unit", "--csv", "--soot", "--svg"}) + std::string(
        "  Without --csv or --svg the table is aligned text. A cell where the model\n"
        "  fails shows '-' (empty in CSV, a gap in the chart). A cell at or above\n"
        "  the soot limit (carbon activity 1, see check) is marked '*' after its\n"
        "  value in the text; the chart joins the soot limits in a dotted line.\n"
        "  Exit status: 0 table written, 3 table written but some cells failed,\n"
        "  5 table written but a range reaches outside where the probe and the\n"
        "  model hold (700 to 1100 degrees C, 0 to 1400 mV; the first value said),\n"
        "  1 an input did not convert or the chart could not be written, 2 usage\n"
        "  error (a range that is not FROM:TO:STEP, a step of zero or one leading\n"
        "  away from TO, too many cells).\n"
        "  Example: kilnwise-calc table --probe 1000:1200:10 --temp 850:950:25\n"
        "  Example: kilnwise-calc table --probe 1000:1200:5 --temp 850:950:50 --svg c.svg\n"),
    .usageHint =
        "Usage: kilnwise-calc table --probe FROM:TO:STEP [--temp FROM:TO:STEP]\n"
        "                           [--alloy NAME|INDEX] [--percent TEXT] [--co TEXT]\n"
        "                           [--csv [--soot] | --svg FILE]\n"
        "Try 'kilnwise-calc table --help' for more information.\n",
};

ParsedTable ParseTableArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {FlagsOf(CommandId::Table)});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    TableRequest request;
    request.conditions = LocalisedStartup(format);
    bool probeGiven = false, csvGiven = false, svgGiven = false;
    std::optional<UsageError> error;
    const auto& flags = std::get<ParsedFlags>(parse).flags;
    UnitChoice& units = request.units;
    if (auto unitError = ReadUnitFlags(flags, units)) return UsageError{std::move(*unitError)};
    for (const GivenFlag& given : flags) {
        if (given.flag == UnitFlag.name) continue;
        if (given.flag == "--probe") {
            request.probeRange = given.value;
            probeGiven = true;
        } else if (given.flag == "--temp") {
            request.temperatureRange = given.value;
        } else if (given.flag == "--csv") {
            request.format = TableFormat::Csv;
            csvGiven = true;
        } else if (given.flag == "--soot") {
            request.sootColumn = true;
        } else if (given.flag == "--svg") {
            request.format = TableFormat::Svg;
            request.chartPath = given.value;
            svgGiven = true;
        } else {
            ApplyConditionFlag(given, request.conditions, error, units);
        }
    }
    if (error) return *error;
    if (!probeGiven) return UsageError{"option '--probe' is required (FROM:TO:STEP in mV)"};
    if (csvGiven && svgGiven) return UsageError{"options '--csv' and '--svg' exclude each other"};
    if (request.sootColumn && !csvGiven) return UsageError{"option '--soot' adds a column to --csv, and needs it"};
    if (svgGiven && request.chartPath.empty()) return UsageError{"option '--svg' needs a file name, or '-'"};
    return request;
}

int RunTable(const TableRequest& request, std::ostream& out, std::ostream& err) {
    const Unit probeUnit = request.units.OutputOf(Input::Probe);
    const Unit temperatureUnit = request.units.OutputOf(Input::Temp);
    const PotentialTableOutcome built =
        BuildPotentialTable(request.conditions, request.probeRange, request.temperatureRange, probeUnit,
                            temperatureUnit, request.format == TableFormat::Svg);
    if (!built) {
        const atmosphere::Failure& failure = built.Fault();
        if (failure.step == atmosphere::FailureStep::Request) {
            return ReportUsageError(err, FailureText(failure), TableHelp.usageHint);
        }
        return ReportFailure(err, FailureText(failure));
    }
    const PotentialTable& table = *built;
    switch (request.format) {
    case TableFormat::Aligned: WriteAlignedTable(table, ConditionsCaption(request.conditions), out); break;
    case TableFormat::Csv: WriteCsvTable(table, out, request.sootColumn); break;
    case TableFormat::Svg:
        if (auto failure = WriteChart(SvgChart(table, ConditionsCaption(request.conditions)), request.chartPath, out)) {
            return ReportFailure(err, *failure);
        }
        break;
    }
    const int marked = ReportWarnings(err, built.warnings);
    if (table.EveryCellComputed()) return marked;
    ReportNotice(err, FailureSummary(table.failedCells, table.cells.size(), "cells", table.firstFailure));
    return ExitPartial;
}

int RunTableCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                     NumberFormat format) {
    return RunParsedCommand(ParseTableArguments(arguments, format), TableHelp, out, err,
                            [&](const TableRequest& request) { return RunTable(request, out, err); });
}

} // namespace kilnwise::cli
