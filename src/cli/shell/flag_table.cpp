#include "cli/shell/flag_table.h"

#include "atmosphere/log/added_columns.h"

#include <algorithm>
#include <array>

namespace kilnwise::cli {

namespace {

using enum CommandId;

// In the order of the help: the single calculation's, each command's in
// the command table's order, then the shared rows.
constexpr auto Rows = std::to_array<FlagRow>({
    {"--probe", "TEXT", CommandSet::AllBut({Setpoint}), {Calculation}, {},
     "probe voltage in mV                           [1049]"},
    {"--format", "text|hex", {Calculation}, {Calculation}, {},
     "text: 15 significant digits, as the window shows;\n"
     "hex: the exact extended value, as C's %La    [text]"},

    // The lines of --with come from the added columns (added_columns.h).
    {"--with", "NAME", {Batch, Report}, {Batch}, {}, {}},
    {"--h2", "VALUE", {Batch, Check, Report, Case}, {Batch}, {},
     "H2 partial pressure for every row, in place of an h2\n"
     "column; without either 0.40, named on standard error"},
    {"--column", "INPUT=NAME", {Batch, Report, Case}, {Batch}, {},
     "read INPUT (probe, temp, co, alloy, percent, h2,\n"
     "dew-point, co2) from the column named NAME, in the\n"
     "unit NAME states (co=CO% reads percent)"},
    {"--probe", "VALUE", {}, {Batch}, "--probe, --temp, --co, --alloy, --percent VALUE",
     "the same VALUE for every row, in place of a column"},
    {"--separator", "C", {Batch, Report, Case}, {Batch}, {},
     "field separator ('\\t' for a tab); without it the one a\n"
     "first line 'sep=C' names (kept in the output), else\n"
     "',', ';' or tab, whichever the header line holds most"},
    {"--decimal", ", | .", {Batch, Report, Case}, {Batch}, {},
     "the log's decimal mark; without it a ';' log whose\n"
     "numbers have a decimal comma is read with ',' (and its\n"
     "results written so), else the locale's"},
    {"--unit", "INPUT=UNIT", CommandSet::AllBut({}), {Batch}, {},
     "the unit of INPUT's column when its header states none;\n"
     "temp's for a dew point column too, unless dew-point="},
    {"--follow", {}, {Batch}, {Batch}, {},
     "keep reading FILE as a data logger appends to it, like\n"
     "tail -f: each row is written as soon as the system\n"
     "tells that FILE changed (within a tenth of a second\n"
     "where it cannot: a network drive); a line without its\n"
     "end yet waits for it. A FILE truncated, rewritten in\n"
     "place (a logger that restarts) or replaced (log\n"
     "rotation) is said on standard error and read again\n"
     "from its start, its header written again. Runs until\n"
     "Ctrl+C or SIGTERM, the output then whole up to the\n"
     "last complete row. Needs a FILE: standard input\n"
     "cannot be followed."},
    {"--threads", "N", {Batch, Report}, {Batch}, {},
     "compute on N threads, 1 to 1024, and on no more than\n"
     "the processors it may run on; without it one per such\n"
     "processor, or one for a log under 512 KiB. The output\n"
     "is the same, byte for byte, whatever the count."},

    {"--target", "TEXT", {Setpoint}, {Setpoint}, {}, "carbon potential to reach, in %C (required)"},

    {"--measured", "TEXT", {Calibrate}, {Calibrate}, {}, "measured carbon potential in %C (required)"},
    {"--probe", "TEXT", {}, {Calibrate}, {}, "probe voltage in mV (required)"},
    {"--temp", "TEXT", {}, {Calibrate, Oxygen}, {}, "furnace temperature in degrees Celsius (required)"},
    {"--co", "TEXT", {}, {Calibrate}, {}, "the CO partial pressure in use, to compare"},
    {"--unit", "INPUT=UNIT", {}, {Calibrate}, "--unit co=UNIT", "print the pressure in UNIT (%, ppm, atm, ...)"},

    {"--probe", "TEXT", {}, {Oxygen}, {},
     "probe voltage in mV (required); 0 gives 0.2095 atm,\n"
     "a negative voltage more"},
    {"--unit", "UNIT", {}, {Oxygen}, {},
     "atm, ppm (of 1 atm) or percent (also --unit o2=UNIT);\n"
     "--probe and --temp take units as the other commands\n"
     "(1.102V, 1700F, or --unit temp=F)             [atm]"},

    {"--probe", "RANGE", {}, {Table}, {}, "probe voltages in mV (required)"},
    {"--temp", "RANGE", {}, {Table}, {}, "temperatures in degrees Celsius               [800]"},
    {"--unit", "INPUT=UNIT", {}, {Table}, "--unit probe=V, --unit temp=F|K", "the axes read and labelled in these units"},
    {"--csv", {}, {Table, Check, Report, Case}, {Table}, {},
     "CSV with the header probe_mV,<temperature>...;\n"
     "';' separates where the decimal symbol is ','"},
    {"--soot", {}, {Table}, {Table}, {},
     "with --csv, a last column soot: the temperatures at\n"
     "which the row lies at or above the soot limit"},
    {"--svg", "FILE", {Table, Case}, {Table}, {},
     "a line chart, one curve per temperature (at most 24),\n"
     "written to FILE ('-' for standard output)"},

    {"--h2", "P", {}, {Check}, {}, "H2 partial pressure, fraction of 1 atm   [0.40, said]"},
    {"--co", "P", {}, {Check}, {}, "CO partial pressure            [start-up value, said]"},
    {"--dew-point", "TEMP", {Check}, {Check}, {},
     "a measured dew point (over water), with its unit\n"
     "(-3.48, 25.7F, 269.67K) or in --unit's, else degC"},
    {"--unit", "INPUT=UNIT", {}, {Check}, {},
     "as for every command (probe, temp, co) and dew-point;\n"
     "temp=F reads both temperatures in degF and writes\n"
     "the dew points so; without it they are in degC"},
    {"--co2", "PERCENT", {Check}, {Check}, {}, "a measured CO2 content in percent (0.172 for 0.172 %)"},
    {"--csv", {}, {}, {Check}, {}, "quantity,value,unit: one quantity per line"},

    // report: a run's statistics and its report for the batch record; it
    // reads the log as batch does, with batch's flags.
    {"--output", "FILE", {Report}, {Report}, {},
     "the report as a PDF: the log's name and SHA-256, how its\n"
     "columns were read and every assumption, the bands, the\n"
     "statistics, the chart, the failed rows with their lines"},
    {"--csv", {}, {}, {Report}, {},
     "in place of the PDF, the statistics as quantity,value,unit\n"
     "lines on standard output"},
    {"--band", "QUANTITY=BAND", {Report}, {Report}, {},
     "carbon=LOW:HIGH or temp=LOW:HIGH, or TARGET+-TOLERANCE,\n"
     "or column:NAME+-TOLERANCE for each row's setpoint in the\n"
     "column NAME; temp in degC unless a unit follows (1650F)"},
    {"--stretch", "WHICH=FROM:TO", {Report}, {Report}, {},
     "the figures of a stretch as well, named stretch_...:\n"
     "rows=FIRST:LAST (counted from 1) or hours=FROM:TO (hours\n"
     "after the first row's time)"},
    {"--column", "INPUT=NAME", {}, {Report}, "--column, --separator, --decimal, --unit, --with, --h2, --threads",
     "read the log as batch does (kilnwise-calc batch --help)"},
    // case: the carbon profile in the steel (commands/case.cpp).
    {"--steel", "C", {Case}, {Case}, {}, "the steel's core carbon in %C (required)"},
    {"--elements", "LIST", {Case}, {Case}, {},
     "its alloy content for Lee's fit: Mn=0.8,Cr=1.1,Ni=0.4,\n"
     "Mo=0.2,Si=0.25,Al=0.03 (%)"},
    {"--recipe", "STEPS", {Case}, {Case}, {},
     "steps 'DURATION TEMP CP' between ';': 2h, 90min or\n"
     "5400s; 925, 925C, 1700F or 1198K; 1.10, 1.10%C or\n"
     "closed (no gas exchange)"},
    {"--recipe-file", "FILE", {Case}, {Case}, {},
     "the steps from FILE, one a line or between ';';\n"
     "after '#' a comment"},
    {"--beta", "B", {Case}, {Case}, {},
     "carbon transfer coefficient with its unit (cm/s, m/s)\n"
     "                                [1.5e-5cm/s, said]"},
    {"--saturated", {}, {Case}, {Case}, {}, "the surface at the carbon potential (beta infinite)"},
    {"--limit", "C", {Case}, {Case}, {},
     "the carbon the case depth is read at, in %C, or\n"
     "core+D (core carbon plus D)                 [0.35]"},
    {"--diffusivity", "NAME", {Case}, {Case}, {},
     "tibbetts, agren, slycke-ericsson or lee    [tibbetts]"},
    {"--thickness", "LENGTH", {Case}, {Case}, {},
     "a plate carburized on both sides (12mm, 0.5in)\n"
     "                              [semi-infinite, said]"},
    {"--diameter", "LENGTH", {Case}, {Case}, {}, "a bar carburized all round (30mm)"},
    {"--depth", "LENGTH", {Case}, {Case}, {},
     "plan: the wanted case depth; else: say when the case\n"
     "first reached it"},
    {"--surface", "C", {Case}, {Case}, {}, "plan: the wanted surface carbon in %C"},
    {"--boost", "C", {Case}, {Case}, {}, "plan: the boost carbon potential in %C"},
    {"--temp", "TEXT", {}, {Case}, {}, "plan: the temperature (925, 1700F); a LOG: as batch"},
    {"--co", "TEXT", {}, {Case}, {},
     "a recipe's CO, for its soot limit        [0.20, said]\n"
     "a LOG: as batch"},
    {"--coupon-depth", "LENGTH", {Case}, {Case}, {},
     "a coupon's measured case depth: the beta that gives\n"
     "it is printed, and the case with it"},
    {"--coupon-surface", "C", {Case}, {Case}, {}, "the same from a coupon's measured surface carbon"},
    {"--at", "TIMES", {Case}, {Case}, {},
     "the case at these times from the start as well\n"
     "(2h,3h); --profile then writes time_h,depth_mm,carbon"},
    {"--start", "FILE", {Case}, {Case}, {},
     "start from a profile (depth_mm,carbon rows, as\n"
     "--profile writes), not from the core carbon"},
    {"--column", "INPUT=NAME", {}, {Case}, "--column time=NAME", "a LOG's time column, when its header does not say"},
    {"--csv", {}, {}, {Case}, {}, "quantity,value,unit: one quantity per line"},
    {"--profile", "FILE", {Case}, {Case}, {}, "the profile as depth_mm,carbon rows, written to FILE"},
    {"--svg", "FILE", {}, {Case}, {}, "the profile chart (carbon against depth), to FILE"},

    // The conditions, shared by every command but oxygen.
    {"--alloy", "NAME|INDEX", CommandSet::AllBut({Oxygen}), {}, {},
     "alloying element: (None), Silicon, Manganese, Chromium,\n"
     "Nickel, Molybdenum, Aluminium, Copper or Vanadium\n"
     "(letter case ignored), or its index 0 to 8   [(None)]"},
    {"--percent", "TEXT", CommandSet::AllBut({Oxygen}), {}, {},
     "alloy content in percent                      [0.15]"},
    {"--temp", "TEXT", CommandSet::AllBut({}), {}, {},
     "furnace temperature in degrees Celsius        [800]\n"
     "(for table a RANGE, as above)"},
    {"--co", "TEXT", CommandSet::AllBut({Oxygen}), {}, {},
     "CO partial pressure, a fraction of 1 atm (0.20 for a\n"
     "20 % CO gas); above 1 without a unit is refused\n"
     "(it is almost surely % or ppm)                [.315]"},

    // The parser's own: every command answers them (flag_parser.h).
    {"--help", {}, {}, {}, "-h, -?, --help",
     "show this help (after a command: its own) and exit;\n"
     "on Windows /? as well"},
});

// "--version" is the single calculation's, answered by the parser too.
constexpr FlagRow VersionRow = {"--version", {}, {}, {}, "    --version", "show the version and exit"};

// Every line of the help fits a terminal of 80 columns.
constexpr std::size_t HelpWidth = 80;

// The help's flag lines: the left column, then the help from column 22
// (on the next line when the left column leaves no two spaces), each
// further line indented to it.
std::string LinesOf(std::string_view label, std::string_view help) {
    constexpr std::size_t HelpColumn = 22;
    std::string text = "  " + std::string(label);
    bool first = text.size() + 1 <= HelpColumn;
    if (first) {
        text.append(std::max<std::size_t>(2, HelpColumn - text.size()), ' ');
    } else {
        text.push_back('\n');
    }
    while (true) {
        const std::size_t end = help.find('\n');
        if (!first) text.append(HelpColumn, ' ');
        first = false;
        text.append(help.substr(0, end)).push_back('\n');
        if (end == std::string_view::npos) return text;
        help.remove_prefix(end + 1);
    }
}

std::string LinesOf(const FlagRow& row) {
    if (!row.label.empty()) return LinesOf(row.label, row.help);
    std::string label(row.name);
    if (!row.argument.empty()) label.append(" ").append(row.argument);
    return LinesOf(label, row.help);
}

// One entry per added column, or per group of columns that share a help.
std::string WithLines() {
    std::string text;
    std::vector<std::string_view> names;
    for (const atmosphere::AddedColumn& column : atmosphere::AddedColumns()) {
        names.push_back(column.name);
        if (column.help.empty()) continue;
        text += LinesOf(WithGroupLabel(names, HelpWidth), column.help);
        names.clear();
    }
    return text;
}

} // namespace

std::string WithGroupLabel(std::span<const std::string_view> names, std::size_t width) {
    // The first line follows the help's two spaces; the others are
    // indented under the first name.
    constexpr std::size_t Indent = 9;  // "  --with "
    std::vector<std::string> items;
    for (std::size_t i = 0; i < names.size(); ++i) items.push_back(std::string(names[i]) + (i + 1 < names.size() ? "," : ""));
    if (names.size() > 1) items.emplace_back("(comma-separated or repeated)");
    std::string label = "--with ";
    std::size_t lineWidth = 2 + label.size();  // the columns of the last line so far
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i > 0 && lineWidth + 1 + item.size() > width) {
            label.append("\n").append(Indent, ' ');
            lineWidth = Indent;
        } else if (i > 0) {
            label.push_back(' ');
            ++lineWidth;
        }
        label.append(item);
        lineWidth += item.size();
    }
    return label;
}

std::span<const FlagRow> FlagRows() { return Rows; }

std::vector<FlagSpec> FlagsOf(CommandId command) {
    std::vector<FlagSpec> flags;
    for (const FlagRow& row : Rows) {
        if (!row.takes.Has(command)) continue;
        flags.push_back({row.name, !row.argument.empty()});
    }
    return flags;
}

std::string FlagLines(CommandId command, std::initializer_list<std::string_view> names) {
    std::string text;
    for (std::string_view name : names) {
        if (name == "--with") {
            text += WithLines();
            continue;
        }
        for (const FlagRow& row : Rows) {
            if (row.name == name && row.shownIn.Has(command)) text += LinesOf(row);
        }
    }
    return text;
}

std::string SharedFlagLines(std::initializer_list<std::string_view> names) {
    std::string text;
    for (std::string_view name : names) {
        if (name == VersionRow.name) text += LinesOf(VersionRow);
        for (const FlagRow& row : Rows) {
            if (row.name == name && row.shownIn.Empty()) text += LinesOf(row);
        }
    }
    return text;
}

std::string WithSynopsis(std::size_t indent, std::size_t width) {
    std::string text(indent, ' ');
    text.append("[--with ");
    const auto columns = atmosphere::AddedColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string piece = std::string(columns[i].name) + (i + 1 == columns.size() ? "]" : ",");
        const std::size_t lineStart = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
        if (i > 0 && text.size() - lineStart + piece.size() > width) {
            text.append("\n").append(indent + 8, ' ');
        }
        text.append(piece);
    }
    return text + "\n";
}

} // namespace kilnwise::cli
