// What an inspection of a log's start says, against what a run of the whole
// log does with the same choices: the same refusal word for word, the same
// notices, and the columns it shows are the ones the run reads (a run that
// names them with --column gives the same output byte for byte).

#include "support/memory_streams.h"
#include "support/number_formats.h"

#include "atmosphere/log/batch_arguments.h"
#include "atmosphere/log/log_inspection.h"
#include "atmosphere/log/log_pipeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;

// text (ASCII) as UTF-16 with its byte order mark.
std::string Utf16(std::string_view text, bool littleEndian) {
    // The mark is U+FEFF in the chosen byte order: FF FE with the low byte first, FE FF with the
    // high byte first.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : text) {
        // Each character becomes two bytes, with zero as the high one: 'p' is 70 00 in
        // little-endian order and 00 70 in big-endian. A character beyond ASCII would need a real
        // high byte, so text must not hold one.
        bytes.push_back(littleEndian ? c : '\0');
        bytes.push_back(littleEndian ? '\0' : c);
    }
    return bytes;
}

// The column, unit and origin are compared only when source is Column, so entries for other
// sources can leave them at their defaults.
struct InputExpected {
    Input input;
    InputSource source;
    std::size_t column = NoColumn;
    Unit unit = Unit::Millivolt;
    UnitOrigin origin = UnitOrigin::Model;
};

// Each part is compared as an optional, so an empty input or problem says that the inspection must
// leave it empty too, not that it goes unchecked.
struct RefusalExpected {
    RefusalConcern concern;
    std::optional<Input> input;
    std::optional<ColumnProblem> problem;
};

// The cases fill this by position, so adding or moving a member means changing each entry. The
// first four members describe the log and the choices; the rest say what the inspection must
// report.
struct InspectionCase {
    const char* name;
    // A std::string rather than a C string, because one log contains a zero byte.
    std::string log;
    std::optional<char> separator;
    // Edits a fresh default choice, which then serves both the inspection and the run.
    std::function<void(ColumnChoice&)> choose;
    char separatorRead;
    SeparatorOrigin separatorOrigin;
    char decimal;
    DecimalOrigin decimalOrigin;
    LogEncoding encoding;
    // May be partial: an input that is not listed is not checked for that case.
    std::vector<InputExpected> inputs;
    // Empty means that the inspection must accept the log and the run must complete.
    std::optional<RefusalExpected> refusal;
};

constexpr auto Detected = SeparatorOrigin::Detected;
// Expected where the decimal mark of the choice is kept as it was, be it the default '.' or a ','
// that a case sets without marking it as chosen.
constexpr auto Locale = DecimalOrigin::Locale;
// Shared by the cases whose log has neither a byte order mark nor a byte that breaks UTF-8.
const LogEncoding Utf8;

void NoChoice(ColumnChoice&) {}

std::vector<InspectionCase> Cases() {
    using enum Input;
    // The most common layout in the table: probe in column 0 and temp in column 1. Their headers
    // state no unit, so the unit comes from the model.
    const InputExpected probeFirst{Probe, InputSource::Column, 0, Unit::Millivolt, UnitOrigin::Model};
    const InputExpected tempSecond{Temp, InputSource::Column, 1, Unit::Celsius, UnitOrigin::Model};
    // Literals such as "\xB0" "F" are split because a hex escape takes in each hex digit that
    // follows, and F is one. In an encoding, the last two values are the line and the value of the
    // first byte that is not UTF-8: 3 and 0xE9 for the "caf\xE9" row. The zero-byte log gives its
    // length, 12, since a plain literal would end at the zero.
    return {
        {"commas", "probe,temp,co\n1100,900,0.2\n", {}, NoChoice, ',', Detected, '.', Locale, Utf8,
         {probeFirst, tempSecond, {Co, InputSource::Column, 2, Unit::Fraction}, {Alloy, InputSource::StartUpValue},
          {Percent, InputSource::StartUpValue}},
         {}},
        {"semicolons and a decimal comma", "probe;temp;co\n1100,5;900;0,2\n", {}, NoChoice, ';', Detected, ',',
         DecimalOrigin::Detected, Utf8, {probeFirst, tempSecond, {Co, InputSource::Column, 2, Unit::Fraction}}, {}},
        {"tabs and units in brackets", "time\tProbe (mV)\tTemp (\xC2\xB0" "F)\n0\t1100\t1650\n", {}, NoChoice, '\t',
         Detected, '.', Locale, Utf8,
         {{Probe, InputSource::Column, 1, Unit::Millivolt, UnitOrigin::Header},
          {Temp, InputSource::Column, 2, Unit::Fahrenheit, UnitOrigin::Header},
          {Co, InputSource::StartUpValue}},
         {}},
        {"a sep= line", "sep=;\r\nprobe;temp\r\n1100;900\r\n", {}, NoChoice, ';', SeparatorOrigin::SeparatorLine, '.',
         Locale, Utf8, {probeFirst, tempSecond}, {}},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBFprobe,temp\n1100,900\n", {}, NoChoice, ',', Detected, '.', Locale,
         {TextEncoding::Utf8, true, {}, 0}, {probeFirst, tempSecond}, {}},
        {"UTF-16 LE", Utf16("probe\ttemp\r\n1100\t900\r\n", true), {}, NoChoice, '\t', Detected, '.', Locale,
         {TextEncoding::Utf16LittleEndian, true, {}, 0}, {probeFirst, tempSecond}, {}},
        {"UTF-16 BE", Utf16("probe;temp\n1100;900\n", false), {}, NoChoice, ';', Detected, '.', Locale,
         {TextEncoding::Utf16BigEndian, true, {}, 0}, {probeFirst, tempSecond}, {}},
        {"degF in the header", "probe,temp degF\n1100,1650\n", {}, NoChoice, ',', Detected, '.', Locale, Utf8,
         {probeFirst, {Temp, InputSource::Column, 1, Unit::Fahrenheit, UnitOrigin::Header}}, {}},
        {"a byte that is not UTF-8 in a row", "probe,temp,note\n1100,900,ok\n1101,900,caf\xE9\n", {}, NoChoice, ',',
         Detected, '.', Locale, {TextEncoding::Utf8, false, 3, 0xE9}, {probeFirst, tempSecond}, {}},
        {"a Windows-1252 degree sign in a unit", "probe,Temp (\xB0" "F)\n1100,1650\n", {}, NoChoice, ',', Detected,
         '.', Locale, {TextEncoding::Utf8, false, 1, 0xB0},
         {probeFirst, {Temp, InputSource::Column, 1, Unit::Fahrenheit, UnitOrigin::Header}}, {}},
        {"a unit chosen for a column without one", "probe,temp\n1100,1650\n", {},
         [](ColumnChoice& c) { c.temp.unit = Unit::Fahrenheit; }, ',', Detected, '.', Locale, Utf8,
         {probeFirst, {Temp, InputSource::Column, 1, Unit::Fahrenheit, UnitOrigin::Chosen}}, {}},
        {"a setpoint beside a process value", "probe,Temp SP,Temp PV\n1100,900,905\n", {}, NoChoice, ',', Detected,
         '.', Locale, Utf8, {probeFirst, {Temp, InputSource::Column, 2, Unit::Celsius}}, {}},
        {"a process value beside an unmarked column", "probe,Temp,Temp PV\n1100,900,905\n", {}, NoChoice, ',',
         Detected, '.', Locale, Utf8, {probeFirst, {Temp, InputSource::Unresolved}},
         RefusalExpected{RefusalConcern::Input, Temp, ColumnProblem::ProcessValueCompeting}},
        {"the process value chosen", "probe,Temp,Temp PV\n1100,900,905\n", {},
         [](ColumnChoice& c) { c.temp.mapped = "Temp PV"; }, ',', Detected, '.', Locale, Utf8,
         {probeFirst, {Temp, InputSource::Column, 2, Unit::Celsius}}, {}},
        {"no probe column", "temp,co\n900,0.2\n", {}, NoChoice, ',', Detected, '.', Locale, Utf8,
         {{Probe, InputSource::Unresolved}, {Temp, InputSource::Column, 0, Unit::Celsius}},
         RefusalExpected{RefusalConcern::Input, Probe, ColumnProblem::NoInputColumn}},
        {"a probe value for every row", "temp,co\n900,0.2\n", {}, [](ColumnChoice& c) { c.probe.constant = "1100"; },
         ',', Detected, '.', Locale, Utf8,
         {{Probe, InputSource::Value}, {Temp, InputSource::Column, 0, Unit::Celsius}}, {}},
        {"a value in place of a column", "probe,temp\n1100,900\n", {}, [](ColumnChoice& c) { c.temp.constant = "850"; },
         ',', Detected, '.', Locale, Utf8, {probeFirst, {Temp, InputSource::Value}}, {}},
        {"an unknown unit", "probe,Temp (furlongs)\n1100,900\n", {}, NoChoice, ',', Detected, '.', Locale, Utf8,
         {probeFirst, {Temp, InputSource::Unresolved}},
         RefusalExpected{RefusalConcern::Input, Temp, ColumnProblem::UnknownUnit}},
        {"a name recognised twice", "Probe 1 (mV),Probe 2 (mV),temp\n1100,1101,900\n", {}, NoChoice, ',', Detected,
         '.', Locale, Utf8, {{Probe, InputSource::Unresolved}, {Temp, InputSource::Column, 2, Unit::Celsius}},
         RefusalExpected{RefusalConcern::Input, Probe, ColumnProblem::RecognisedTwice}},
        {"one of two chosen", "Probe 1 (mV),Probe 2 (mV),temp\n1100,1101,900\n", {},
         [](ColumnChoice& c) { c.probe.mapped = "Probe 2 (mV)"; }, ',', Detected, '.', Locale, Utf8,
         {{Probe, InputSource::Column, 1, Unit::Millivolt, UnitOrigin::Header},
          {Temp, InputSource::Column, 2, Unit::Celsius}},
         {}},
        {"a chosen column the header lacks", "probe,temp\n1100,900\n", {},
         [](ColumnChoice& c) { c.temp.mapped = "Temp (F)"; }, ',', Detected, '.', Locale, Utf8,
         {probeFirst, {Temp, InputSource::Unresolved}},
         RefusalExpected{RefusalConcern::Input, Temp, ColumnProblem::MappedColumnMissing}},
        {"the separator given", "probe,temp\n1100,900\n", ';', NoChoice, ';', SeparatorOrigin::Given, '.', Locale,
         Utf8, {}, RefusalExpected{RefusalConcern::Input, Probe, ColumnProblem::NoInputColumn}},
        {"a separator the header does not tell", "probe,temp;co;x,y\n", {}, NoChoice, ',', Detected, '.', Locale,
         Utf8, {}, RefusalExpected{RefusalConcern::Separator, {}, {}}},
        {"the decimal mark given", "probe;temp\n1100.5;900\n", {}, [](ColumnChoice& c) { c.decimalChosen = true; },
         ';', Detected, '.', DecimalOrigin::Given, Utf8, {probeFirst, tempSecond}, {}},
        {"a decimal comma given under a decimal point", "probe;temp;alloy\n1100,5;900;Chromium\n", {},
         [](ColumnChoice& c) {
             // Setting the symbol alone leaves it open to being overruled: in the next case, a ','
             // separator turns the same decimal comma back into '.'. With decimalChosen set as
             // well, the mark is reported as Given.
             c.numberFormat.decimalSymbol = ',';
             c.decimalChosen = true;
         },
         ';', Detected, ',', DecimalOrigin::Given, Utf8,
         {probeFirst, tempSecond, {Co, InputSource::StartUpValue}, {Percent, InputSource::StartUpValue}}, {}},
        {"a US export under a decimal comma", "probe,temp,co\n1100.5,900,0.2\n", {},
         [](ColumnChoice& c) { c.numberFormat.decimalSymbol = ','; }, ',', Detected, '.', DecimalOrigin::Separator,
         Utf8, {probeFirst, tempSecond, {Co, InputSource::Column, 2, Unit::Fraction}}, {}},
        {"a decimal comma quoted in a ',' log", "probe,temp\n\"1100,5\",900\n", {},
         [](ColumnChoice& c) { c.numberFormat.decimalSymbol = ','; }, ',', Detected, ',', Locale, Utf8,
         {probeFirst, tempSecond}, {}},
        {"a cross-check without readings", "probe,temp\n1100,900\n", {},
         [](ColumnChoice& c) { c.gas.crossCheck = true; }, ',', Detected, '.', Locale, Utf8,
         {probeFirst, tempSecond}, RefusalExpected{RefusalConcern::GasColumns, {}, ColumnProblem::GasColumns}},
        // The columns a log names, in the units they state.
        {"a CO% column", "Probe (mV),Temp (\xC2\xB0" "C),CO%\n1102,927,20.5\n", {}, NoChoice, ',', Detected, '.',
         Locale, Utf8,
         {{Probe, InputSource::Column, 0, Unit::Millivolt, UnitOrigin::Header},
          {Temp, InputSource::Column, 1, Unit::Celsius, UnitOrigin::Header},
          {Co, InputSource::Column, 2, Unit::Percent, UnitOrigin::Header}},
         {}},
        {"a German log", "Zeit;Sondenspannung mV;Ofentemperatur Grad C;CO-Gehalt Vol.-%\n08:00;1102;927;20,5\n", {},
         NoChoice, ';', Detected, ',', DecimalOrigin::Detected, Utf8,
         {{Probe, InputSource::Column, 1, Unit::Millivolt, UnitOrigin::Header},
          {Temp, InputSource::Column, 2, Unit::Celsius, UnitOrigin::Header},
          {Co, InputSource::Column, 3, Unit::Percent, UnitOrigin::Header}},
         {}},
        {"--column co=CO% B", "probe,temp,CO% A,CO% B\n1102,927,30,20.5\n", {},
         [](ColumnChoice& c) { c.co.mapped = "CO% B"; }, ',', Detected, '.', Locale, Utf8,
         {probeFirst, tempSecond, {Co, InputSource::Column, 3, Unit::Percent, UnitOrigin::Header}}, {}},
        {"a column that names CO among others", "probe,temp,CO/CO2 %\n1102,927,20.5\n", {}, NoChoice, ',', Detected,
         '.', Locale, Utf8, {probeFirst, tempSecond, {Co, InputSource::Unresolved}},
         RefusalExpected{RefusalConcern::Input, Co, ColumnProblem::UnclearColumn}},
        {"not text", std::string("probe\0,temp\n", 12), {}, NoChoice, ',', Detected, '.', Locale, Utf8, {},
         RefusalExpected{RefusalConcern::Log, {}, {}}},
        {"empty", "", {}, NoChoice, ',', Detected, '.', Locale, Utf8, {}, RefusalExpected{RefusalConcern::Log, {}, {}}},
    };
}

struct WholeRun {
    BatchOutcome outcome;
    std::string output;
};

// Builds its own source over the log, since the one handed to InspectLog has already been read
// from. The choice is passed through unchanged, so both sides start from the same settings.
WholeRun RunWhole(const std::string& log, std::optional<char> separator, const ColumnChoice& choice) {
    TextSource source(log, 4096);
    TextSink sink;
    BatchOptions options;
    options.separator = separator;
    options.columns = choice;
    options.workerThreads = 0;
    WholeRun run;
    run.outcome = RunBatchPipeline(source, sink, options);
    // The sink is local and the pipeline has returned, so its text can be moved out instead of
    // copied.
    run.output = std::move(sink.text);
    return run;
}

// Puts the inspection's list of notices into the form of a run's notices, one line feed after
// each. An empty list gives an empty string, so a log without notices requires a run without them.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).push_back('\n');
    return text;
}

TEST(LogInspection, SaysWhatARunOfTheWholeLogDoes) {
    for (const InspectionCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that one case's edits cannot reach the next.
        ColumnChoice choice = BatchDefaultChoice(Point);
        c.choose(choice);
        TextSource source(c.log, 4096);
        const LogInspection inspection = InspectLog(source, c.separator, choice);
        const WholeRun run = RunWhole(c.log, c.separator, choice);

        EXPECT_EQ(inspection.separator, c.separatorRead);
        EXPECT_EQ(inspection.separatorOrigin, c.separatorOrigin);
        EXPECT_EQ(inspection.decimalSymbol, c.decimal);
        EXPECT_EQ(inspection.decimalOrigin, c.decimalOrigin);
        EXPECT_EQ(inspection.encoding, c.encoding);
        // Checked before the refusal, so a refused log must still show the right mapping for the
        // inputs it lists: without a probe column, temp is still found in column 0.
        for (const InputExpected& expected : c.inputs) {
            SCOPED_TRACE(std::string(InputName(expected.input)));
            const InputMapping& mapping = inspection.Of(expected.input);
            EXPECT_EQ(mapping.source, expected.source);
            // A value or an unresolved input has no column to compare, and the expected entry then
            // holds only defaults.
            if (expected.source != InputSource::Column) continue;
            EXPECT_EQ(mapping.column, expected.column);
            EXPECT_EQ(mapping.unit, expected.unit);
            EXPECT_EQ(mapping.unitOrigin, expected.origin);
        }

        // An ASSERT, because the branch below dereferences the inspection's refusal whenever the
        // case expects one.
        ASSERT_EQ(inspection.refusal.has_value(), c.refusal.has_value());
        if (c.refusal) {
            EXPECT_EQ(inspection.refusal->concern, c.refusal->concern);
            EXPECT_EQ(inspection.refusal->input, c.refusal->input);
            EXPECT_EQ(inspection.refusal->problem, c.refusal->problem);
            EXPECT_EQ(run.outcome.status, LogStatus::Failed);
            // The run must give the same message and nothing else: the single line feed allows no
            // further notice before or after it.
            EXPECT_EQ(run.outcome.notices, inspection.refusal->message + "\n");
            EXPECT_TRUE(inspection.notices.empty());
            // A refused log has no completed output, so the comparisons below apply only to
            // accepted ones.
            continue;
        }
        EXPECT_EQ(run.outcome.status, LogStatus::Complete) << run.outcome.notices;
        EXPECT_EQ(run.outcome.separator, inspection.separator);
        EXPECT_EQ(run.outcome.notices, Lines(inspection.notices));
        // The columns shown, named outright, are read as they were found.
        ColumnChoice named = choice;
        // Inputs found as columns get that column's header text as their mapping; the others keep
        // what the case chose. For "a setpoint beside a process value", temp becomes "Temp PV".
        for (const Input input : ModelInputs) {
            if (inspection.Of(input).source == InputSource::Column) {
                named.Of(input).mapped = inspection.Of(input).header;
            }
        }
        const WholeRun namedRun = RunWhole(c.log, c.separator, named);
        // Equal bytes show that the inspection named the columns the run found by itself; a wrong
        // header would read other data or be refused.
        EXPECT_EQ(namedRun.output, run.output);
        EXPECT_EQ(namedRun.outcome.notices, run.outcome.notices);
    }
}

TEST(LogInspection, PreviewsTheFirstRowsAsText) {
    std::string log = "sep=;\n\"Probe (mV)\";Temp (\xB0" "F);note\n\n1100;1650;\"a;b\"\r\n";
    // Together with the row above this makes 41 rows, of which the preview is to show the first
    // PreviewRowCount.
    for (int i = 0; i < 40; ++i) log += std::to_string(1000 + i) + ";1650;x\n";
    TextSource source(log, 7);
    const LogInspection inspection = InspectLog(source, {}, BatchDefaultChoice(Point));
    // The message is streamed only when the check fails, which is when a refusal exists, so the
    // dereference is valid.
    ASSERT_FALSE(inspection.refusal) << inspection.refusal->message;
    // The sep= line is not taken for the header, the quotes are gone, and the odd byte is kept as
    // it stands in the log.
    EXPECT_EQ(inspection.header, (std::vector<std::string>{"Probe (mV)", "Temp (\xB0" "F)", "note"}));
    // Must hold before the elements below are indexed.
    ASSERT_EQ(inspection.preview.size(), PreviewRowCount);
    // Lines count from 1 and include the sep= line, the header and the empty line, although the
    // empty line yields no preview row.
    EXPECT_EQ(inspection.preview[0].line, 4U);
    EXPECT_EQ(inspection.preview[0].fields, (std::vector<std::string>{"1100", "1650", "a;b"}));
    EXPECT_EQ(inspection.preview[1].line, 5U);
    // Entry 0 is the 1100 row, so entry k holds 1000 + k - 1. The last entry, k = PreviewRowCount
    // - 1, therefore holds 1000 + PreviewRowCount - 2.
    EXPECT_EQ(inspection.preview.back().fields.front(), std::to_string(1000 + PreviewRowCount - 2));
}

// A record of megabytes in the first rows shows as its start: at most
// PreviewFieldCount fields, each at most PreviewFieldBytes, the rest
// counted; the header and the run are not cut.
TEST(LogInspection, PreviewCutsLongFieldsAndRowsOfManyFields) {
    const std::string longField(300 * 1024, 'x');
    std::string manyFields = "1";
    // Gives 1000 fields: a leading "1", then 1 to 999. From index 1 on, each field's text is its
    // own index, which lets the check below tell where the cut fell.
    for (int i = 1; i < 1000; ++i) manyFields += ',' + std::to_string(i);
    const std::string log = "probe,temp,note\n1100,900," + longField + "\n" + manyFields + "\n1100,900,\"a\n\"\n";
    TextSource source(log, 4096);
    const LogInspection inspection = InspectLog(source, {}, BatchDefaultChoice(Point));
    ASSERT_FALSE(inspection.refusal) << inspection.refusal->message;
    ASSERT_EQ(inspection.preview.size(), 3U);
    const PreviewRow& first = inspection.preview[0];
    EXPECT_EQ(first.fields.size(), 3U);
    // The cut field keeps exactly PreviewFieldBytes of its bytes, and the UTF-8 ellipsis that
    // marks the cut comes on top of that limit.
    EXPECT_EQ(first.fields[2], std::string(PreviewFieldBytes, 'x') + "\xE2\x80\xA6");
    // Counts whole fields left out; a field that is merely shortened does not add to it.
    EXPECT_EQ(first.omittedFields, 0U);
    const PreviewRow& many = inspection.preview[1];
    EXPECT_EQ(many.line, 3U);
    ASSERT_EQ(many.fields.size(), PreviewFieldCount);
    EXPECT_EQ(many.fields.back(), std::to_string(PreviewFieldCount - 1));
    EXPECT_EQ(many.omittedFields, 1000U - PreviewFieldCount);
    // Lines are still counted through the rows shown cut.
    EXPECT_EQ(inspection.preview[2].line, 4U);
    EXPECT_EQ(inspection.preview[2].fields.back(), "a\n");
}

TEST(LogInspection, ShowsTheValueEachInputFallsBackTo) {
    // The semicolons and the "1100,5" point to a decimal comma, while the choice below starts from
    // a decimal point; the fallbacks must follow the log.
    TextSource source("probe;temp\n1100,5;900\n", 4096);
    ColumnChoice choice = BatchDefaultChoice(Point);
    choice.alloy.constant = "Chromium";
    const LogInspection inspection = InspectLog(source, {}, choice);
    ASSERT_FALSE(inspection.refusal) << inspection.refusal->message;
    // The start-up values are written with the log's decimal comma, as the
    // run reads them.
    EXPECT_EQ(inspection.Of(Input::Co).source, InputSource::StartUpValue);
    // Compared with the defaults made for a decimal comma rather than with fixed text, so a
    // changed start-up value needs no edit here.
    EXPECT_EQ(inspection.Of(Input::Co).value, BatchDefaultChoice(Comma).co.fallback);
    EXPECT_EQ(inspection.Of(Input::Percent).value, BatchDefaultChoice(Comma).percent.fallback);
    // A constant given for an input is reported as Value, which sets it apart from a start-up
    // value that nobody chose.
    EXPECT_EQ(inspection.Of(Input::Alloy).source, InputSource::Value);
    EXPECT_EQ(inspection.Of(Input::Alloy).value, "Chromium");
}

} // namespace
} // namespace kilnwise::testing
