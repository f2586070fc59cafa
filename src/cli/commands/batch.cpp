/*
 * Turns the arguments after "batch" into a request, runs it over a furnace log and maps the
 * outcome to an exit status. Parsing only fills in the request or returns an error; RunBatch then
 * opens the log, refuses an output that is the input file, and hands source, sink and options to
 * the pipeline. A request to follow branches off to RunFollowedBatch, which keeps its failed and
 * marked tallies across restarts of the file. Rows go straight to a file descriptor, while
 * progress and notices go to the err stream, so the two are kept in order by hand.
 */
#include "cli/commands/batch.h"

#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/files/file_identity.h"
#include "atmosphere/files/log_file.h"
#include "atmosphere/log/added_columns.h"
#include "atmosphere/log/batch_arguments.h"
#include "atmosphere/log/log_follow.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/worker_count.h"
#include "atmosphere/wording/failure_text.h"
#include "calc/number_text.h"
#include "cli/platform/interrupt.h"
#include "cli/platform/platform_files.h"
#include "cli/platform/terminal.h"
#include "cli/shell/command_runner.h"
#include "cli/shell/condition_flags.h"
#include "cli/shell/flag_table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace kilnwise::cli {

using atmosphere::AlloyIndexFromText;
using atmosphere::Input;
using atmosphere::BatchOptions;
using atmosphere::BatchOutcome;
using atmosphere::FailureText;
using atmosphere::ColumnChoice;
using atmosphere::DescriptorSink;
using atmosphere::FollowEvents;
using atmosphere::LogProgress;
using atmosphere::LogRestart;
using atmosphere::LogStatus;
using atmosphere::UnknownAlloyText;

namespace {

// The rows done so far on one line of a terminal, rewritten at most twice
// a second and erased at the end.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err) {}
    // Erases by overwriting: back to the line's start, as many spaces as the last line was wide,
    // and back again, so that the next message starts in column one. A run that showed nothing
    // writes nothing.
    ~ProgressLine() {
        if (shownWidth_ > 0) err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Meant to be called on each progress report, however frequent: a call before next_ returns
    // before a string is built or the terminal touched.
    void Show(std::uint64_t rows) {
        const auto now = std::chrono::steady_clock::now();
        if (now < next_) return;
        next_ = now + std::chrono::milliseconds(500);
        const std::string line = "kilnwise-calc batch: " + std::to_string(rows) + " rows";
        // No padding follows the text, as a growing row count makes each line at least as wide as
        // the one it covers.
        err_ << '\r' << line << std::flush;
        // The destructor needs this width to blank the whole line; at 1200 rows it is 30
        // characters.
        shownWidth_ = line.size();
    }

private:
    std::ostream& err_;
    // The first line is due half a second after construction, so a short run finishes without any
    // flicker.
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    std::size_t shownWidth_ = 0;
};

// The length is counted in bytes, so a character that UTF-8 writes in two or more bytes is
// refused. A quote, carriage return or line feed is refused because CSV uses them to delimit
// fields and records.
std::optional<char> SeparatorFromText(std::string_view text) {
    // Tested before the length, as a backslash and a t are two characters.
    if (text == "\\t") return '\t';
    if (text.size() != 1 || text[0] == '"' || text[0] == '\r' || text[0] == '\n') return std::nullopt;
    return text[0];
}

// Splits the text at its line feeds and reports each line as a notice of its own; empty text
// prints nothing. "a\nb\n" gives the two notices "a" and "b".
void PrintNotices(std::ostream& err, const std::string& notices) {
    std::string_view rest = notices;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        ReportNotice(err, rest.substr(0, end));
        // A last line without a line feed has end at npos, where end + 1 would wrap to 0, remove
        // nothing and loop forever; the whole rest is removed instead.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

// --with's names, comma-separated or the flag repeated; false with the
// first name it does not know.
bool ApplyWith(std::string_view names, ColumnChoice& choice, std::string_view& unknown) {
    // Names are applied from left to right, so those before an unknown one are already set in
    // choice when this returns false; the caller then drops the whole request. A trailing comma
    // leads to one more lookup, with an empty name. unknown points into the caller's text and
    // lasts no longer than it.
    while (true) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        if (!atmosphere::AskForAddedColumn(name, choice)) {
            unknown = name;
            return false;
        }
        if (comma == std::string_view::npos) return true;
        names.remove_prefix(comma + 1);
    }
}

// "probe, temp, co, alloy, percent, h2, dew-point, co2": every input
// --column maps, in the input table's order.
std::string ColumnInputList() {
    std::string list;
    // Generic so that both tables can pass through it, whatever their row types; it needs only a
    // name in each row. The error text for --column is built from the same tables, so a new input
    // appears there without an edit here.
    auto add = [&list](const auto& table) {
        for (const auto& definition : table) {
            if (!list.empty()) list.append(", ");
            list.append(definition.name);
        }
    };
    add(atmosphere::ModelInputTable);
    add(atmosphere::GasReadingTable);
    return list;
}

// logBytes: the log's size where it is a file (nullopt: a pipe).
BatchOptions OptionsOf(const BatchRequest& request, std::optional<std::uint64_t> logBytes) {
    // Shared by both ways of running. The progress callback and the cancel flag are left to the
    // callers, since each of them sets only one of the two.
    BatchOptions options;
    options.separator = request.separator;
    options.columns = request.columns;
    options.workerThreads = atmosphere::WorkerCount(request.threads, logBytes);
    return options;
}

// The size of a file to follow as it starts; nullopt when it cannot be
// opened (FollowLog says why) or is not a file on a disk.
std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    const int fd = atmosphere::OpenSharedForReading(path);
    if (fd < 0) return std::nullopt;
    const std::optional<atmosphere::OpenFileStatus> status = atmosphere::StatusOfOpenFile(fd);
    // Closed before the status is examined, so that neither return below leaves the descriptor
    // open. It was opened only to learn the size; FollowLog is given the path.
    atmosphere::CloseSharedFile(fd);
    if (!status || !status->regular) return std::nullopt;
    return status->size;
}

// Digits only, from 1 to MostChosenWorkers: "+4", " 4", "4.0" and "0x4"
// are refused rather than read some way the user may not mean.
std::optional<unsigned> ThreadCountFromText(std::string_view text) {
    unsigned count = 0;
    // Five digits bound the count at 99999, so the sum below cannot overflow before the range
    // check. Leading zeros count towards the length: "00004" is 4, while "000004" is refused.
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "12" the count goes 0, 1, then 1 * 10 + 2 = 12.
        count = count * 10 + static_cast<unsigned>(c - '0');
    }
    if (count < 1 || count > atmosphere::MostChosenWorkers) return std::nullopt;
    return count;
}

// As cat refuses it: rows written onto the very file they are read from
// would be read back in as input, growing it until the disk is full (an
// append, ">>"), or read from a file the shell has already emptied (">").
// The output is looked at before the input is opened: with standard output
// closed, the input would take its descriptor and look like it.
std::optional<atmosphere::FileIdentity> OutputFile(int outputFd) {
    const std::optional<atmosphere::OpenFileStatus> output = atmosphere::StatusOfOpenFile(outputFd);
    // A pipe or a terminal has no file that rows could be read back from; without an identity
    // OutputIsInput answers false and the run goes on.
    if (!output || !output->regular) return std::nullopt;
    return output->identity;
}

// An identity missing on either side counts as different files, so a run is refused only when both
// are known and equal.
bool OutputIsInput(const std::optional<atmosphere::FileIdentity>& output,
                   const std::optional<atmosphere::FileIdentity>& input) {
    return output && input && *output == *input;
}

int RefuseOutputOntoInput(std::ostream& err, const BatchRequest& request) {
    const std::string which = request.file == "-" ? "standard output and standard input are the same file"
                                                  : "standard output is the input file " + Quoted(request.file);
    // One line, as the shell's redirection is no misuse of the options.
    ReportNotice(err, which + ": the rows written would be read back in; write them to another file");
    return ExitUsageError;
}

// Rows as a data logger appends them, until a stop. Each notice comes as
// it happens: the header's when it is read, a truncated, rewritten or
// replaced file's (after the summary of the reading it ends) before the
// output starts over.
int RunFollowedBatch(const BatchRequest& request, int outputFd, std::ostream& err) {
    // Compared through the path, as this function opens no log itself. It comes before the sink
    // and the follower exist, so a refused run has written no rows.
    if (OutputIsInput(OutputFile(outputFd), atmosphere::IdentityOfPath(request.file))) {
        return RefuseOutputOntoInput(err, request);
    }
    DescriptorSink sink(outputFd);
    InterruptFlag interrupt;
    // The size at the start only helps to choose the number of workers; what the file grows by
    // later does not change it.
    BatchOptions options = OptionsOf(request, SizeOfFile(request.file));
    // options keeps a pointer into interrupt, which therefore has to outlive the FollowLog call.
    options.cancel = &interrupt.Raised();
    // What earlier readings left behind, gathered at each restart and combined with the final
    // outcome below. If the first reading had 2 failed rows and the file is then replaced by one
    // that computes throughout, the run still returns ExitPartial.
    bool rowsFailed = false, rowsMarked = false;
    FollowEvents events;
    events.headerWritten = [&err](std::string_view notices) { PrintNotices(err, std::string(notices)); };
    events.restarted = [&](const LogRestart& restart) {
        rowsFailed = rowsFailed || restart.ended.failedRows > 0;
        rowsMarked = rowsMarked || restart.ended.markedRows > 0;
        PrintNotices(err, restart.ended.notices);
        ReportNotice(err, restart.notice);
    };
    // A stop wakes the follower at once; it runs no code while it waits.
    const atmosphere::WatchWake wake;
    // Set before FollowLog starts waiting, so that a stop can end its first wait too.
    interrupt.WakeOnRaise(&wake);
    atmosphere::FollowPace pace;
    pace.wake = &wake;
    const BatchOutcome outcome = FollowLog(request.file, sink, options, events, pace);
    // wake is declared after interrupt and so destroyed before it; without this, interrupt would
    // hold the address of a destroyed object.
    interrupt.WakeOnRaise(nullptr);
    PrintNotices(err, outcome.notices);
    // Only Failed gives ExitFailure. Cancelled falls through to the row results, because a stop is
    // the ordinary end of following; ExitStatusOf, used for a single pass, maps it to ExitFailure
    // instead.
    if (outcome.status == LogStatus::Failed) return ExitFailure;
    if (rowsFailed || outcome.status == LogStatus::RowsFailed) return ExitPartial;
    // Reached only when no failed rows were found above, so failed rows outrank marked ones.
    return rowsMarked || outcome.markedRows > 0 ? ExitOutsideModel : ExitSuccess;
}

} // namespace

// What "kilnwise-calc batch --help" and the full help say about batch.
const CommandHelp BatchHelp = {
    .synopsis = "batch [FILE|-] [--column INPUT=NAME]... [OPTION]...\n",
    .section = std::string(
        "kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [--separator C]\n"
        "                    [--follow] [--threads N]\n"
    ) + WithSynopsis(20, 80) + std::string(
        "                    [--unit INPUT=UNIT]... [--decimal , | .]\n"
        "                    [--probe --temp --co --alloy --percent --h2 VALUE]\n"
        "  The carbon potential of every row of a CSV furnace log read from FILE, or\n"
        "  from standard input for '-' or no FILE. Columns are found by their header\n"
        "  name: its words, letter case, accents, brackets and '_', '-', '.', '/'\n"
        "  not counting, a unit glued to a word cut off (CO%, %CO, TempF), each\n"
        "  word read in English, German, French, Spanish or Italian: probe\n"
        "  (probe_mv, probe voltage (mV), mv, Sonde, tension sonde), temp\n"
        "  (temperature, temp_c, Ofentemperatur, temperatura), co (co_pressure,\n"
        "  pco, carbon monoxide %, CO-Gehalt), alloy (element), percent\n"
        "  (alloy_percent, alloy %). A column that names two inputs ('Probe Temp',\n"
        "  'CO/CO2') is not read, and the input it names then takes no default:\n"
        "  the run is refused. Every other column passes through untouched. Each\n"
        "  row comes out in input order with two columns added: carbon_potential,\n"
        "  and error (why a row failed); a row's fields beyond the header's follow\n"
        "  them. Empty lines are skipped.\n"
    ) + FlagLines(CommandId::Batch, {"--with"}) + std::string(
    ) + FlagLines(CommandId::Batch, {"--h2", "--column", "--probe"}) + std::string(
        "  Probe voltage and temperature need a column or a flag. Without either, CO\n"
        "  and percent take the start-up values, named on standard error; a log\n"
        "  without an alloy column is plain steel.\n"
    ) + FlagLines(CommandId::Batch, {"--separator", "--decimal", "--unit"}) + std::string(
        "  Units in the header are read: 'Temp (°F)', 'Temp [F]', 'Temp degF',\n"
        "  'temp_F', 'Temperature Fahrenheit', 'Temp K', 'Probe (V)', 'CO (%)',\n"
        "  'CO vol%', 'CO (ppm)', 'CO (kPa)' (the degree sign in UTF-8 or Windows-1252);\n"
        "  an unknown unit is refused. A column without one is read in °C, mV or a\n"
        "  fraction of 1 atm, said on standard error with every other assumption.\n"
        "  A setpoint column ('Temp SP', 'Setpoint') is never read; a process value\n"
        "  ('Temp PV', 'Actual') beside an unmarked column needs --column.\n"
        "  Lines may end in LF, CRLF or CR. UTF-16 with a byte order mark is read;\n"
        "  the output is UTF-8. A file that is not text is refused.\n"
    ) + FlagLines(CommandId::Batch, {"--follow", "--threads"}) + std::string(
        "  A reading outside physics fails its row: a temperature at or below absolute\n"
        "  zero (a controller's fault code such as -999), a CO at or below 0 or above\n"
        "  1 atm. A row with a temperature outside 700 to 1100 degrees C or a probe\n"
        "  voltage outside 0 to 1400 mV, where the probe and the model hold, is\n"
        "  computed and marked: its 'warning' column, just before 'error', says why.\n"
        "  Exit status: 0 every row computed, 3 some rows failed (counted on standard\n"
        "  error with the first), 5 every row computed but some marked (counted the\n"
        "  same way; 3 when rows also failed), 1 the input could not be read or\n"
        "  mapped (missing file, no header row, a required column missing, a quote\n"
        "  left open, FILE truncated or rewritten while it was read), 2 standard\n"
        "  output is FILE itself (refused before a row is written). With --follow\n"
        "  the same when it is stopped, over every reading of FILE.\n"
        "  Example: kilnwise-calc batch furnace-log.csv > furnace-log-cp.csv\n"),
    .usageHint = std::string(
        "Usage: kilnwise-calc batch [FILE|-] [--column INPUT=NAME]... [--separator C]\n"
        "                           [--follow] [--threads N]\n"
    ) + WithSynopsis(27, 80) + std::string(
        "                           [--probe --temp --co --alloy --percent --h2 VALUE]\n"
        "Try 'kilnwise-calc batch --help' for more information.\n"),
};

// Defaults go in first, then the unit flags, then the others in the order given, so that a later
// flag overwrites an earlier one of the same kind. The first fault found ends the parse with a
// UsageError, and the half-filled request is discarded.
BatchCommand ParseBatchArguments(std::span<const std::string_view> arguments, NumberFormat format) {
    FlagParse parse = ParseFlags(arguments, {FlagsOf(CommandId::Batch), 1});
    if (auto* help = std::get_if<HelpRequest>(&parse)) return *help;
    if (auto* error = std::get_if<UsageError>(&parse)) return *error;

    BatchRequest request;
    request.columns = atmosphere::BatchDefaultChoice(format);
    const ParsedFlags& parsed = std::get<ParsedFlags>(parse);
    if (!parsed.operands.empty()) request.file = parsed.operands.front();
    UnitChoice units;
    // All unit flags are read before the loop because the constants converted there depend on
    // them: --unit may then stand before or after the flag whose value it applies to.
    if (auto unitError = ReadUnitFlags(parsed.flags, units, true)) return UsageError{std::move(*unitError)};
    for (const Input input : {Input::Probe, Input::Temp, Input::Co}) {
        request.columns.Of(input).unit = units.Of(input);
    }
    // A measured dew point column without a unit: --unit dew-point, else
    // temp's (log_columns), as every temperature of the log.
    request.columns.gas.dewPointUnit = units.dewPoint;
    for (const GivenFlag& given : parsed.flags) {
        // Already taken in by ReadUnitFlags; without this skip it would reach the last branch,
        // which expects the name of a model input.
        if (given.flag == UnitFlag.name) continue;
        if (given.flag == "--follow") {
            request.follow = true;
        } else if (given.flag == "--threads") {
            request.threads = ThreadCountFromText(given.value);
            if (!request.threads) {
                return UsageError{"option '--threads' takes a whole number of threads from 1 to " +
                                  std::to_string(atmosphere::MostChosenWorkers) + "; not " + Quoted(given.value)};
            }
        } else if (given.flag == "--decimal") {
            if (given.value != "," && given.value != ".") {
                return UsageError{"option '--decimal' takes , or .; not " + Quoted(given.value)};
            }
            // Changes the number format for the log's columns only. The constants given as flags
            // are still read with the format passed in, whichever order the flags come in.
            request.columns.numberFormat.decimalSymbol = given.value[0];
            request.columns.decimalChosen = true;
        } else if (given.flag == "--separator") {
            request.separator = SeparatorFromText(given.value);
            if (!request.separator) {
                return UsageError{"separator " + Quoted(given.value) +
                                  " is not one character other than a quote or a line break (\\t for a tab)"};
            }
        } else if (given.flag == "--with") {
            std::string_view unknown;
            if (!ApplyWith(given.value, request.columns, unknown)) {
                return UsageError{"option '--with' takes " + atmosphere::AddedColumnNames(", ", " or ") + "; not " +
                                  Quoted(unknown)};
            }
        } else if (given.flag == "--h2") {
            request.columns.gas.h2 = std::string(given.value);
        } else if (given.flag == "--column") {
            // Split at the first '=', so the header name may contain more of them: "temp=T=1" maps
            // temp to the column "T=1".
            const std::size_t equals = given.value.find('=');
            const std::string_view name = given.value.substr(0, equals);
            const auto input = atmosphere::FindModelInput(name);
            const auto gas = atmosphere::FindGasReading(name);
            // Refuses a missing '=', an unknown input and an empty column name such as "temp=".
            // The test for npos has to come first, since equals + 1 would wrap to 0 there.
            if (equals == std::string_view::npos || (!input && !gas) || equals + 1 == given.value.size()) {
                return UsageError{"option '--column' takes INPUT=NAME, INPUT one of " + ColumnInputList() + "; not " +
                                  Quoted(given.value)};
            }
            const std::string column(given.value.substr(equals + 1));
            if (input) {
                request.columns.Of(*input).mapped = column;
            } else {
                request.columns.gas.MappedOf(*gas) = column;
            }
        } else {
            // What is left is named after a model input, and cutting the two dashes gives that
            // name. input is dereferenced below without a test, so a flag added to batch's table
            // needs its own branch above unless it names such an input.
            const auto input = atmosphere::FindModelInput(given.flag.substr(2));
            if (given.flag == "--alloy") {
                // Read only to reject an unknown alloy now rather than on every row; the constant
                // keeps the text as given.
                if (const atmosphere::Outcome<int> alloy = atmosphere::ReadAlloy(given.value); !alloy) {
                    return UsageError{FailureText(alloy.Fault())};
                }
            }
            std::string text(given.value);
            if (given.flag != "--alloy") {
                // The other constants are converted here, with the units chosen, into the text the
                // model reads, so that a bad value is a usage error before the log is opened.
                atmosphere::Outcome<atmosphere::ModelReading> reading =
                    ConditionModelText(*input, given.value, units, format);
                if (!reading) return UsageError{FailureText(reading.Fault())};
                text = std::move(reading->text);
                // Remembers whether the value carried its own unit. Only reading's text was moved
                // from above, so unitGiven can still be read.
                if (given.flag == "--co") request.columns.coConstantUnitGiven = reading->unitGiven;
            }
            request.columns.Of(*input).constant = std::move(text);
        }
    }
    // Checked after the loop, once --follow has been seen wherever it stood among the flags.
    if (request.follow && request.file == "-") {
        return UsageError{"option '--follow' needs a FILE: standard input cannot be followed"};
    }
    return request;
}

int RunBatch(const BatchRequest& request, int outputFd, std::ostream& err, bool showProgress) {
    if (request.follow) return RunFollowedBatch(request, outputFd, err);
    const bool fromStdin = request.file == "-";
    const std::optional<atmosphere::FileIdentity> outputFile = OutputFile(outputFd);
    // A file cut short or rewritten before its end fails the run.
    atmosphere::Outcome<atmosphere::OpenedLog> log =
        fromStdin ? atmosphere::Outcome<atmosphere::OpenedLog>(
                        atmosphere::LogOnDescriptor(StandardInputDescriptor(), "standard input"))
                  : atmosphere::OpenLog(request.file, Quoted(request.file));
    if (!log) return ReportFailure(err, FailureText(log.Fault()));
    // Asked of the open descriptor and not of the path, so that the identity and size belong to
    // the very file that will be read, even if the path is given to another one meanwhile.
    const std::optional<atmosphere::OpenFileStatus> input = atmosphere::StatusOfOpenFile(log->Descriptor());
    if (OutputIsInput(outputFile, input ? std::optional(input->identity) : std::nullopt)) {
        return RefuseOutputOntoInput(err, request);
    }
    DescriptorSink sink(outputFd);

    // Only a regular file has a size to choose the workers by; for a pipe OptionsOf gets nullopt.
    const bool fromFile = input && input->regular;
    BatchOptions options = OptionsOf(request, fromFile ? std::optional(input->size) : std::nullopt);
    // Optional so that it can be ended by hand before the notices. The callback holds a reference
    // to it, so it is declared outside the if and lives through the pipeline run.
    std::optional<ProgressLine> progress;
    if (showProgress) {
        progress.emplace(err);
        options.progress = [&progress](const LogProgress& done) { progress->Show(done.rows); };
    }
    const BatchOutcome outcome = RunBatchPipeline(log->Source(), sink, options);
    // Erases the progress line first; otherwise the first notice would be written onto the end of
    // it.
    progress.reset();
    PrintNotices(err, outcome.notices);
    return ExitStatusOf(outcome);
}

int ExitStatusOf(LogStatus status) {
    // Without a default, so that compilers which warn about unhandled enumerators point here when
    // LogStatus gains one. Such a value would give ExitFailure.
    switch (status) {
    case LogStatus::Complete: return ExitSuccess;
    case LogStatus::RowsFailed: return ExitPartial;
    case LogStatus::Failed:
    case LogStatus::Cancelled: break;
    }
    return ExitFailure;
}

// Marked rows change the result only when everything computed: with 2 failed and 5 marked rows the
// status stays ExitPartial.
int ExitStatusOf(const BatchOutcome& outcome) {
    const int status = ExitStatusOf(outcome.status);
    return status == ExitSuccess && outcome.markedRows > 0 ? ExitOutsideModel : status;
}

int RunBatchCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                    NumberFormat format, int outputFd) {
    return RunParsedCommand(ParseBatchArguments(arguments, format), BatchHelp, out, err, [&](const BatchRequest& request) {
        // RunBatch writes to the descriptor directly, past the stream's buffer. Text still waiting
        // in out would otherwise appear after the rows, or in the middle of them, where both lead
        // to the same place.
        out.flush();
        // Progress is shown only on a terminal, as its carriage returns would clutter a standard
        // error redirected to a file.
        return RunBatch(request, outputFd, err, StandardErrorIsTerminal());
    });
}

} // namespace kilnwise::cli
