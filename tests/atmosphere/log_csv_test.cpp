// The log pipeline's reading and writing of CSV, checked on the whole
// output text. Every case runs under several ways of cutting the input
// (one byte per read, tiny blocks, worker threads), which must all give
// the same output.

#include "support/number_formats.h"
#include "support/expected_result.h"
#include "support/memory_streams.h"

#include "atmosphere/log/growing_input.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/wording/time_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;

using kilnwise::Comma;
using kilnwise::NumberFormat;
using kilnwise::Point;

// Expands "{probe;temp;co;alloy;percent}" in an expected text into the
// result of that single computation; "{}" and empty parts are start-up
// values.
std::string Expand(std::string_view pattern, NumberFormat format) {
    // Works through the pattern from the front: text before a '{' is copied, the braces are
    // replaced by a computed result, and the view is cut past the '}' for the next round. The
    // pattern is a view passed by value, so cutting it leaves the case's text alone. Every '{'
    // needs its '}', and a literal '{' cannot appear in an expected text.
    std::string text;
    while (true) {
        const std::size_t open = pattern.find('{');
        if (open == std::string_view::npos) return text.append(pattern);
        const std::size_t close = pattern.find('}', open);
        text.append(pattern.substr(0, open));
        std::vector<std::string_view> parts;
        std::string_view inside = pattern.substr(open + 1, close - open - 1);
        while (true) {
            const std::size_t semicolon = inside.find(';');
            parts.push_back(inside.substr(0, semicolon));
            // The part is stored before this check, so the text after the last semicolon counts
            // too: "{;;;3;1}" gives three empty parts, then "3" and "1".
            if (semicolon == std::string_view::npos) break;
            inside.remove_prefix(semicolon + 1);
        }
        // Short forms are filled up with empty parts, so the five indexes below exist:
        // "{1100;900}" becomes "1100", "900" and three empty ones, and "{}" becomes five empty
        // ones.
        parts.resize(5);
        // The alloy is a list index of one digit, since just the first character is read: "3"
        // gives 3. An empty part gives 0, the index that the alloy "(none)" has in the cases
        // below.
        const int alloy = parts[3].empty() ? 0 : parts[3][0] - '0';
        text.append(ExpectedResult(parts[0], parts[1], parts[2], alloy, parts[4], format));
        pattern.remove_prefix(close + 1);
    }
}

// One way of feeding the same input to the pipeline. The read size goes to the source, while the
// block size and worker count go into the batch options. The name ends up in the name of the test.
struct Cutting {
    const char* name;
    std::size_t readSize;
    std::size_t blockBytes;
    unsigned workers;
};

// Each entry runs every LogCsvTest once more. The tiny blocks are smaller than any record in the
// cases, so records have to reach across blocks, and odd read sizes such as 3 and 5 let a read end
// in the middle of a CR LF, a quoted field or a UTF-16 unit. Names must stay distinct once their
// spaces and commas are turned into underscores.
constexpr Cutting Cuttings[] = {
    {"whole", 1 << 20, 512 * 1024, 0},
    {"byte reads", 1, 512 * 1024, 0},
    {"tiny blocks", 3, 1, 0},
    {"tiny blocks, two workers", 5, 2, 2},
    {"small blocks, one worker", 64, 16, 1},
};

// The units of columns without one in the header, stated as --unit states
// them, so that the reading cases stay free of the notice of assumed units.
ColumnChoice StatedUnits() {
    // Only units are set here, no constants or mapped names, so the values still come from the
    // log's columns or from the fallbacks.
    ColumnChoice choice;
    choice.probe.unit = Unit::Millivolt;
    choice.temp.unit = Unit::Celsius;
    choice.co.unit = Unit::Fraction;
    return choice;
}

// Per-run constants for the inputs a case's header leaves out, so that the
// reading cases stay free of fallback notices.
ColumnChoice Constants(bool temp = true, bool co = true, bool alloy = true) {
    // A case passes false for each input its header has a column for, because a constant would
    // hide that column and add a notice. The values must equal the start-up values that
    // ExpectedResult takes for empty parts: a case expecting "{1100}" has its rows computed with
    // these constants.
    ColumnChoice choice = StatedUnits();
    if (temp) choice.temp.constant = "800";
    if (co) choice.co.constant = ".315";
    if (alloy) choice.alloy.constant = "(None)";
    return choice;
}
const ColumnChoice FromHeader = StatedUnits();  // every input from its column or its fallback

// A log without an alloy column is plain steel: nothing to say.
const std::string AlloyFallback = "";
// Ends in a line feed because notices are whole lines. A case with failed rows appends the summary
// line directly to it.
const std::string PercentFallback =
    "assumed: percent 0.15 for every row (no column; map one with --column percent=NAME, or give --percent)\n";

// One input with all that a run must give for it. The defaults describe a quiet, successful run in
// which only the probe is read from the log, so a simple case can stop after its expected text.
struct CsvCase {
    const char* name;
    std::string input;
    std::string expected;  // pattern for Expand
    LogStatus status = LogStatus::Complete;
    std::string notices = "";
    ColumnChoice columns = Constants();
    // Without a value the separator is detected from the header. A given one is taken as it is,
    // even where the header holds other candidates.
    std::optional<char> separator = std::nullopt;
    // Used for reading the log and for writing the expected results, so both sides of the
    // comparison change together.
    char decimalSymbol = '.';
};

// The added column names for a log separated by commas. Cases with semicolons or tabs spell the
// three names out, since the added columns use the log's own separator. The line feed is part of
// it because the header is written with one whatever the input's line ending, or with none at all.
const std::string Tail = ",carbon_potential,warning,error\n";
// Built by count, since a string made from the literal "\0" would stop at the NUL and be empty. It
// is joined into inputs and expected texts for the same reason.
const std::string Nul(1, '\0');

// Latin-1 text as UTF-16 after the given byte order mark.
std::string Utf16(std::string_view mark, std::string_view latin1, bool littleEndian) {
    // The mark is copied as given and does not choose the byte order, so the caller must pass a
    // flag that agrees with it.
    std::string text(mark);
    for (const char c : latin1) {
        // Latin-1 codes equal the first 256 code points, so each character is one unit with its
        // code in the low byte and zero in the high byte. 'p' becomes 'p', NUL in little-endian
        // order and NUL, 'p' in big-endian order.
        const char units[2] = {c, '\0'};
        text.push_back(units[littleEndian ? 0 : 1]);
        text.push_back(units[littleEndian ? 1 : 0]);
    }
    return text;
}
// The line a run says where its time column cannot be read, from the
// row it cannot.
std::string UnreadTime(std::string_view column, std::uint64_t row, std::string_view text) {
    // The wording comes from UnreadTimeText itself, so the cases check that the line is said, and
    // for which column, row and text, rather than its phrasing. Rows count from 1 at the first
    // data row, not at the header.
    return UnreadTimeText(column, row, text) + "\n";
}
// Holds a comma, so the same text is expected in quotes in the error column but without them in
// the notices.
const std::string UnknownAlloy = "unknown alloy 'Tungsten' (expected a list item such as 'Chromium', or an index 0 to 8)";

const std::vector<CsvCase>& Cases() {
    // Built on the first call, which comes from a running test, so the namespace constants used
    // here, such as Tail and FromHeader, are already set. Some literals are split after a hex
    // escape, as in "\xB0" "C", because a following C or E would be read as another hex digit. A
    // run refused at its header expects no output at all, while one that fails at a later record
    // keeps the rows before it.
    static const std::vector<CsvCase> cases = {
        {"every input column", "probe,temp,co,alloy,percent\n1100,900,.2,3,1.5\n",
         "probe,temp,co,alloy,percent" + Tail + "1100,900,.2,3,1.5,{1100;900;.2;3;1.5},,\n", LogStatus::Complete, "",
         FromHeader},
        {"names in any order and letter case", "CO,Temp,time,PROBE\n.2,900,t1,1100\n",
         "CO,Temp,time,PROBE" + Tail + ".2,900,t1,1100,{1100;900;.2},,\n", LogStatus::Complete,
         AlloyFallback + UnreadTime("time", 1, "t1"), FromHeader},
        {"usual spellings with units", "Probe mV,furnace temperature (\xC2\xB0" "C),co_pressure,Alloy %,element\n"
                                       "1100,900,.2,1.5,Chromium\n",
         "Probe mV,furnace temperature (\xC2\xB0" "C),co_pressure,Alloy %,element" + Tail +
             "1100,900,.2,1.5,Chromium,{1100;900;.2;3;1.5},,\n",
         LogStatus::Complete, "", FromHeader},
        {"temperature spelled out", "timestamp,probe,temperature,co\n06:00,1100,930,0.2\n",
         "timestamp,probe,temperature,co" + Tail + "06:00,1100,930,0.2,{1100;930;0.2},,\n", LogStatus::Complete,
         AlloyFallback, FromHeader},
        {"a missing probe column is refused, naming the header", "time,temperature\n07:00,800\n", "", LogStatus::Failed,
         "no probe voltage column in the header (its columns: 'time', 'temperature'): name one with --column "
         "probe=NAME, or give --probe MV for every row\n",
         FromHeader},
        {"a missing temperature column is refused", "probe\n1049\n", "", LogStatus::Failed,
         "no temperature column in the header (its columns: 'probe'): name one with --column temp=NAME, or give "
         "--temp DEGC for every row\n",
         FromHeader},
        {"a mapped column", "Sonde,T\n1100,900\n", "Sonde,T" + Tail + "1100,900,{1100;900},,\n", LogStatus::Complete, "",
         [] {
             // No temperature constant is set, so the mapped column 'T' supplies it. The carbon
             // monoxide constant stays, which is why the expected result names only probe and
             // temperature.
             ColumnChoice choice = Constants(false);
             choice.probe.mapped = "Sonde";
             choice.temp.mapped = "T";
             return choice;
         }()},
        {"a mapping to a column the header lacks", "probe,temp\n1100,900\n", "", LogStatus::Failed,
         "--column co=CO%: the header has no column 'CO%' (its columns: 'probe', 'temp')\n",
         [] {
             // The mapping must match a header name. Falling back to the start-up value instead
             // would hide a mistyped name, so the run is expected to end before it writes
             // anything.
             ColumnChoice choice = StatedUnits();
             choice.co.mapped = "CO%";
             return choice;
         }()},
        {"a flag hides a column, with a notice", "probe,temp\n1100,900\n",
         "probe,temp" + Tail + "1100,900,{1100;930},,\n", LogStatus::Complete,
         "temp: --temp 930 for every row; column 2 'temp' is passed through unread\n", [] {
             // The constant wins over the column of the same name: the row is computed with 930
             // although its field says 900, and the field itself is written out unchanged.
             ColumnChoice choice = Constants(false);
             choice.temp.constant = "930";
             return choice;
         }()},
        {"an alloy column names the percentage fallback", "probe,temp,co,alloy\n1100,900,.2,Chromium\n",
         "probe,temp,co,alloy" + Tail + "1100,900,.2,Chromium,{1100;900;.2;3},,\n", LogStatus::Complete, PercentFallback,
         FromHeader},
        {"alloy by name or index", "probe,alloy,percent\n1049,chromium,1\n1049,3,1\n1049,(none),1\n",
         "probe,alloy,percent" + Tail + "1049,chromium,1,{;;;3;1},,\n1049,3,1,{;;;3;1},,\n1049,(none),1,{;;;0;1},,\n",
         LogStatus::Complete, "", Constants(true, true, false)},
        {"unknown alloy is a row error, its comma quoted", "probe,alloy\n1049,Tungsten\n",
         "probe,alloy" + Tail + "1049,Tungsten,,,\"alloy: " + UnknownAlloy + "\"\n", LogStatus::RowsFailed,
         PercentFallback + "1 of 1 rows failed; first: line 2: alloy: " + UnknownAlloy + "\n", Constants(true, true, false)},
        {"quoted fields keep their quotes", "note,probe\n\"a,b\",\"1100\"\n\"plain\",1049\n",
         "note,probe" + Tail + "\"a,b\",\"1100\",{1100},,\n\"plain\",1049,{1049},,\n"},
        {"doubled quotes", "note,probe\n\"say \"\"hi\"\"\",1049\n\"\"\"\",1049\n",
         "note,probe" + Tail + "\"say \"\"hi\"\"\",1049,{},,\n\"\"\"\",1049,{},,\n"},
        {"line breaks inside quotes", "note,probe\n\"line 1\nline 2\",1100\n\"a\r\nb\",1049\n",
         "note,probe" + Tail + "\"line 1\nline 2\",1100,{1100},,\n\"a\r\nb\",1049,{},,\n"},
        {"CRLF line endings become line feeds", "probe,temp\r\n1100,900\r\n1049,800\r\n",
         "probe,temp" + Tail + "1100,900,{1100;900},,\n1049,800,{},,\n", LogStatus::Complete, "", Constants(false)},
        {"a lone carriage return ends a line", "probe,temp\r1100,900\r1049,800\r\r1,x\r",
         "probe,temp" + Tail + "1100,900,{1100;900},,\n1049,800,{},,\n1,x,,,temp: 'x' is not a valid floating point value\n",
         LogStatus::RowsFailed, "1 of 3 rows failed; first: line 5: temp: 'x' is not a valid floating point value\n",
         Constants(false)},
        {"last line without a line ending", "probe\n1100", "probe" + Tail + "1100,{1100},,\n"},
        {"last line ending in a carriage return", "probe\r\n1100\r", "probe" + Tail + "1100,{1100},,\n"},
        {"a quote inside an unquoted field is data", "note,probe\n5\" bar,1049\n",
         "note,probe" + Tail + "\"5\"\" bar\",1049,{},,\n"},
        {"bytes after a closing quote belong to the field", "note,probe\n\"ab\"c,1049\n\"x\" ,1049\n",
         "note,probe" + Tail + "abc,1049,{},,\nx ,1049,{},,\n"},
        {"a carriage return inside quotes is data, written quoted", "note,probe\n\"a\rb\",1049\n",
         "note,probe" + Tail + "\"a\rb\",1049,{},,\n"},
        {"a bad number in the middle", "probe,temp\n1049,800\n10x9,800\n1100,800\n",
         "probe,temp" + Tail + "1049,800,{},,\n10x9,800,,,probe: '10x9' is not a valid floating point value\n" +
             "1100,800,{1100},,\n",
         LogStatus::RowsFailed, "1 of 3 rows failed; first: line 3: probe: '10x9' is not a valid floating point value\n",
         Constants(false)},
        {"the first failure's line counts line breaks inside quotes and empty lines",
         "note,probe\n\"a\nb\",1100\n\"c\r\nd\",1049\n\n\"e\rf\",10x9\n1,x\n",
         "note,probe" + Tail + "\"a\nb\",1100,{1100},,\n\"c\r\nd\",1049,{},,\n" +
             "\"e\rf\",10x9,,,probe: '10x9' is not a valid floating point value\n" +
             "1,x,,,probe: 'x' is not a valid floating point value\n",
         LogStatus::RowsFailed, "2 of 4 rows failed; first: line 7: probe: '10x9' is not a valid floating point value\n"},
        {"the failing input is named", "probe,Temp,CO\n1049,900,\" 0.2x\"\n",
         "probe,Temp,CO" + Tail + "1049,900,\" 0.2x\",,,co: ' 0.2x' is not a valid floating point value\n",
         LogStatus::RowsFailed, "1 of 1 rows failed; first: line 2: co: ' 0.2x' is not a valid floating point value\n",
         Constants(false, false)},
        {"readings outside physics and arithmetic failures name their input",
         "probe,temp,co\n1049,800,0\n1049,-273.15,.315\n1e4000,800,.315\n",
         "probe,temp,co" + Tail + "1049,800,0,,,co: 0 atm is not above 0; a gas's partial pressure is a share of "
                                  "the 1 atm of the atmosphere\n" +
             "1049,-273.15,.315,,,temp: -273.15 degrees C is at or below absolute zero (-273.15 degrees C): no "
             "temperature (a controller's fault code?)\n" +
             "1e4000,800,.315,,,probe 1e4000 at temp 800 gives an overflow of e^x\n",
         LogStatus::RowsFailed, "3 of 3 rows failed; first: line 2: co: 0 atm is not above 0; a gas's partial "
                                "pressure is a share of the 1 atm of the atmosphere\n",
         Constants(false, false)},
        {"too few fields are padded; extra fields follow the added columns",
         "a,probe,c\n1,1100\n1,1100,3,4,5\n",
         "a,probe,c" + Tail + "1,1100,,,,2 fields where the header has 3\n" +
             "1,1100,3,,,5 fields where the header has 3,4,5\n",
         LogStatus::RowsFailed, "2 of 2 rows failed; first: line 2: 2 fields where the header has 3\n"},
        {"empty lines are no rows", "time,probe\n1,1100\n\n\r\n2,1049\n\n",
         "time,probe" + Tail + "1,1100,{1100},,\n2,1049,{},,\n", LogStatus::Complete, UnreadTime("time", 1, "1")},
        {"empty lines before the header are skipped", "\n\r\nprobe\n1049\n", "probe" + Tail + "1049,{},,\n"},
        {"a NUL byte fails its row", "probe,note\n1049,a" + Nul + "b\n1100,ok\n",
         "probe,note" + Tail + "1049,a" + Nul + "b,,,a NUL byte in the row (is the log a text file?)\n" +
             "1100,ok,{1100},,\n",
         LogStatus::RowsFailed, "1 of 2 rows failed; first: line 2: a NUL byte in the row (is the log a text file?)\n"},
        {"a NUL byte in the header refuses the input", "\x7f" "ELF" + Nul + Nul + Nul + "probe\n1049\n", "",
         LogStatus::Failed, "the input is not text: a NUL byte at byte 5 (is it a spreadsheet or a program? export the "
                      "log as CSV)\n"},
        {"header only", "probe,temp\n", "probe,temp" + Tail, LogStatus::Complete, "", Constants(false)},
        {"header only, no line ending", "probe,temp", "probe,temp" + Tail, LogStatus::Complete, "", Constants(false)},
        {"empty input", "", "", LogStatus::Failed, "no header row: the input is empty\n"},
        {"the same input named twice", "probe,temp,Probe mV\n1,2,3\n", "", LogStatus::Failed,
         "header: column 1 'probe' and column 3 'Probe mV' are both read as probe (choose one with --column "
         "probe=NAME)\n",
         FromHeader},
        {"a name with spaces around it is read", " probe ,temp\n1100,900\n",
         " probe ,temp" + Tail + "1100,900,{1100;900},,\n", LogStatus::Complete, "", Constants(false)},
        {"a quote left open ends the run at its line", "probe,note\n1049,ok\n1049,\"open\n1,2\n3,4\n",
         "probe,note" + Tail + "1049,ok,{},,\n", LogStatus::Failed,
         "line 3: a quote opened here is still open at the end of the input\n"},
        {"a quote left open in the header", "probe,\"note\n1049,x\n", "", LogStatus::Failed,
         "line 1: a quote opened here is still open at the end of the input\n"},
        {"a byte order mark stays in front", "\xEF\xBB\xBFprobe,temp\n1100,900\n",
         "\xEF\xBB\xBFprobe,temp" + Tail + "1100,900,{1100;900},,\n", LogStatus::Complete, "", Constants(false)},
        {"a quote right after the byte order mark opens the first field",
         "\xEF\xBB\xBF\"probe\",\"a\nb\"\n1100,x\n",
         "\xEF\xBB\xBF\"probe\",\"a\nb\"" + Tail + "1100,x,{1100},,\n"},
        {"UTF-16 with a byte order mark is read as UTF-8",
         Utf16("\xFF\xFE", "probe,t\xB0\n1100,900\n", true),
         "\xEF\xBB\xBFprobe,t\xC2\xB0" + Tail + "1100,900,{1100;900},,\n", LogStatus::Complete, "",
         [] {
             // The mapped name is given in UTF-8, because the header is converted before names are
             // compared: the single byte B0 of the Latin-1 text arrives as C2 B0.
             ColumnChoice choice = Constants(false);
             choice.temp.mapped = "t\xC2\xB0";
             return choice;
         }()},
        {"big-endian UTF-16", Utf16("\xFE\xFF", "probe\n1100\n", false),
         "\xEF\xBB\xBFprobe" + Tail + "1100,{1100},,\n"},
        {"semicolons detected, with a decimal comma", "probe;temp;co\n1049;800;0,315\n1100;900,5;\"0,2\"\n",
         "probe;temp;co;carbon_potential;warning;error\n1049;800;0,315;{1049;800;0,315};;\n"
         "1100;900,5;\"0,2\";{1100;900,5;0,2};;\n",
         LogStatus::Complete, "", Constants(false, false), std::nullopt, ','},
        {"semicolons detected under a decimal point", "probe;temp\n1100;900\n",
         "probe;temp;carbon_potential;warning;error\n1100;900;{1100;900};;\n", LogStatus::Complete, "", Constants(false)},
        {"tabs detected", "probe\ttemp\tnote\n1100\t900\ta,b\n",
         "probe\ttemp\tnote\tcarbon_potential\twarning\terror\n1100\t900\ta,b\t{1100;900}\t\t\n", LogStatus::Complete, "",
         Constants(false)},
        {"a separator the header cannot decide is refused", "probe,temp;co;x,y\n1,2\n", "", LogStatus::Failed,
         "cannot tell the separator from the header: it holds 2 of ',' and of ';'; give --separator\n"},
        {"a comma separator with a decimal comma quotes the result", "probe,co\n1049,\"0,315\"\n",
         "probe,co" + Tail + "1049,\"0,315\",\"{1049;;0,315}\",,\n", LogStatus::Complete, "", Constants(true, false),
         ',', ','},
        {"a given separator is not detected", "note;x,probe\n1;2,1100\n", "note;x,probe" + Tail + "1;2,1100,{1100},,\n",
         LogStatus::Complete, "", Constants(), ','},
    };
    // The list is static, so the reference stays valid and the tests can loop over it without
    // copying the inputs.
    return cases;
}

// Holds no state of its own. It only ties the tests below to a Cutting, which each of them fetches
// with GetParam.
class LogCsvTest : public ::testing::TestWithParam<Cutting> {
protected:
};

// Turns a case and a cutting into the options of one run. The whole-input test and the
// growing-input test both use it, so the two are held to the same settings.
BatchOptions OptionsOf(const CsvCase& c, const Cutting& cutting) {
    BatchOptions options;
    options.separator = c.separator;
    options.columns = c.columns;
    // Must follow the copy of the case's columns, which would otherwise overwrite the format.
    options.columns.numberFormat = NumberFormat{c.decimalSymbol};
    // The command line writes the start-up values with the decimal symbol.
    for (const Input input : ModelInputs) {
        // A reference, so that the replacements reach the options. They change the copy made
        // above, never the shared case.
        InputChoice& choice = options.columns.Of(input);
        // With a decimal comma the constant ".315" becomes ",315". Left with its point, it would
        // not be a number in the format these options declare. With a decimal point the
        // replacement changes nothing.
        std::replace(choice.fallback.begin(), choice.fallback.end(), '.', c.decimalSymbol);
        if (choice.constant) std::replace(choice.constant->begin(), choice.constant->end(), '.', c.decimalSymbol);
    }
    options.blockBytes = cutting.blockBytes;
    options.workerThreads = cutting.workers;
    return options;
}

TEST_P(LogCsvTest, WholeOutputOfEachCase) {
    const Cutting cutting = GetParam();
    for (const CsvCase& c : Cases()) {
        // The checks below do not stop at a failure, so the case's name is attached to each
        // message to tell which one it came from.
        SCOPED_TRACE(c.name);
        const std::string expected = Expand(c.expected, NumberFormat{c.decimalSymbol});
        TextSource source(c.input, cutting.readSize);
        TextSink sink;
        const BatchOutcome outcome = RunBatchPipeline(source, sink, OptionsOf(c, cutting));
        EXPECT_EQ(sink.text, expected);
        EXPECT_EQ(outcome.status, c.status);
        // Compared as a whole, so an extra notice fails a case just as a missing one does.
        EXPECT_EQ(outcome.notices, c.notices);
    }
}

// Every failed row kept for the summary's list is the row at its line,
// counted over CR LF, lone CR, line breaks inside quotes and empty lines,
// however the input is cut into blocks; and it is the data row a chart of
// the log numbers so, an empty line and the header being no row.
TEST_P(LogCsvTest, FailedRowsKeptWithTheirLines) {
    const Cutting cutting = GetParam();
    // The two lists run side by side: kept[i] is the message with its line in the file, and
    // rows[i] is the number of the same row among the data rows.
    struct KeptCase {
        const char* name;
        std::string input;
        std::vector<std::string> kept;
        std::vector<std::uint64_t> rows;
    };
    const std::string x = ": probe: 'x' is not a valid floating point value";
    std::string manyFailing = "probe\n";
    std::vector<std::string> firstHundred;
    std::vector<std::uint64_t> firstHundredRows;
    // Even rows fail and odd ones succeed, which gives 20 more failures than are kept. With a
    // limit of 100 that would be 240 rows, 120 of them failing, so the test sees the list stop at
    // its limit while failures go on.
    for (std::size_t row = 0; row < 2 * (BatchOutcome::FailuresKept + 20); ++row) {
        manyFailing += row % 2 == 0 ? "x\r\n" : "1100\r\n";
    }
    for (std::size_t line = 2; firstHundred.size() < BatchOutcome::FailuresKept; line += 2) {
        firstHundred.push_back("line " + std::to_string(line) + x);
        firstHundredRows.push_back(line - 1);
    }
    const std::vector<KeptCase> cases = {
        {"every kind of line end", "note,probe\n\"a\nb\",x\r\n1,1100\r\r\"c\r\nd\",x\n\n2,x\r3,x\n",
         {"line 2" + x, "line 6" + x, "line 9" + x, "line 10" + x},
         {1, 3, 4, 5}},
        {"no failures", "probe\n1100\n", {}, {}},
        {"as many as are kept, in input order", manyFailing, firstHundred, firstHundredRows},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextSource source(c.input, cutting.readSize);
        TextSink sink;
        BatchOptions options;
        options.columns = Constants();
        options.blockBytes = cutting.blockBytes;
        options.workerThreads = cutting.workers;
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        // Checked apart from the contents, so that a wrong count shows as two numbers beside the
        // long lists.
        EXPECT_EQ(outcome.firstFailures.size(), c.kept.size());
        EXPECT_EQ(outcome.firstFailures, c.kept);
        EXPECT_EQ(outcome.firstFailureRows, c.rows);
    }
}

// A window's run words its kept failures, its first warning and the
// summaries in the unit the log gives each reading in, the bounds too, with
// the window's decimal symbol, whatever the log's; the output file is
// batch's byte for byte, its error and warning fields in batch's words.
TEST_P(LogCsvTest, AWindowsRunWordsItsMessagesInTheLogsUnitsAndTheUsersDecimal) {
    const Cutting cutting = GetParam();
    struct WordsCase {
        const char* name;
        std::string input;
        // The decimal symbol of the window's user, which may differ from the one in the log.
        NumberFormat window;
        std::vector<std::string> failures;
        std::string firstWarning;
    };
    // The bounds are the model's own, converted: 700 to 1100 °C is 1292 to 2012 °F, and absolute
    // zero, -273.15 °C, is -459.67 °F. So 1650.5 °F passes without a word, 2100.5 °F brings the
    // warning and -500.5 °F fails its row. In the last case one row breaks two ranges, and both
    // reasons form a single warning joined by a semicolon.
    const std::vector<WordsCase> cases = {
        {"degrees F, a German user", "probe,temp (°F),co\n1100,1650.5,0.2\n1100,2100.5,0.2\n1100,-500.5,0.2\n1100,1650,-0.5\n",
         Comma,
         {"line 4: temp: -500,5 °F is at or below absolute zero (-459,67 °F): no temperature (a controller's fault code?)",
          "line 5: co: -0,5 is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere"},
         "line 3: temp: 2100,5 °F lies outside 1292 to 2012 °F where the probe and the carbon potential model hold"},
        {"volts and percent, a log with decimal commas, a user with points",
         "probe (V);temp;co (%)\n1,5;925;20\n1,1;925;150\n",
         Point,
         {"line 3: co: 150 % is above 100 %, the pressure of the whole furnace atmosphere"},
         "line 2: probe: 1.5 V lies outside 0 to 1.4 V where an oxygen probe in a furnace atmosphere reads"},
        {"the model's units", "probe,temp,co\n1500,1200,0.2\n", Comma, {},
         "line 2: temp: 1200 °C lies outside 700 to 1100 °C where the probe and the carbon potential model hold; "
         "probe: 1500 mV lies outside 0 to 1400 mV where an oxygen probe in a furnace atmosphere reads"},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the same input under the same cutting, so the window's words are the only
        // difference between two calls. Without a number format the run speaks as batch does. The
        // column options are left at their defaults, so the units come from the header.
        auto run = [&](std::optional<NumberFormat> window, std::string& output) {
            TextSource source(c.input, cutting.readSize);
            TextSink sink;
            BatchOptions options;
            options.blockBytes = cutting.blockBytes;
            options.workerThreads = cutting.workers;
            options.windowWords = window;
            const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
            output = sink.text;
            return outcome;
        };
        std::string batchOutput, windowOutput;
        const BatchOutcome batch = run(std::nullopt, batchOutput);
        const BatchOutcome window = run(c.window, windowOutput);
        EXPECT_EQ(windowOutput, batchOutput);
        EXPECT_EQ(window.firstFailures, c.failures);
        // Wording must not change which rows fail, so the row numbers are compared with batch's
        // own and not with a list in the case.
        EXPECT_EQ(window.firstFailureRows, batch.firstFailureRows);
        EXPECT_EQ(window.firstWarning.value_or(""), c.firstWarning);
        EXPECT_NE(window.notices.find(c.firstWarning), std::string::npos) << window.notices;
        // The last case has no failures, and front() on an empty list is undefined.
        if (!c.failures.empty()) EXPECT_NE(window.notices.find(c.failures.front()), std::string::npos) << window.notices;
        // Batch's own words stay.
        EXPECT_NE(batch.firstWarning, window.firstWarning);
    }
}

// The first notice of a temperature outside the range the gas equilibria
// were fitted over, as a window's run says it: in the temperature column's
// unit with the window's decimal symbol; batch keeps degrees C.
TEST_P(LogCsvTest, AWindowsRunSaysTheGasFitsRangeInTheTemperaturesUnit) {
    const Cutting cutting = GetParam();
    struct NoticeCase {
        const char* name;
        std::string input;
        NumberFormat window;
        std::string notice;
    };
    // The common end of the notice. Each case puts the reading and the range in front of it, in
    // its own unit and decimal symbol.
    const std::string extrapolated = ", where the gas equilibria were fitted to the JANAF tables; the atmosphere's "
                                     "figures are extrapolated (the first row that does; others may follow)";
    // The range of 726.85 to 1026.85 °C is 1340.33 to 1880.33 °F. In the first log 1200.5 °F lies
    // below it and 1700 °F inside, so the notice must name the first row's reading. In the second,
    // 1050.5 °C lies above it.
    const std::vector<NoticeCase> cases = {
        {"degrees F, a German user", "probe,temp (°F),co,dew point\n1100,1200.5,0.2,-3.5\n1100,1700,0.2,-3.5\n", Comma,
         "temp: 1200,5 °F lies outside 1340,33 to 1880,33 °F" + extrapolated},
        {"degrees C, decimal commas in the log", "probe;temp;co;dew point\n1100;1050,5;0,2;-3,5\n", Point,
         "temp: 1050.5 °C lies outside 726.85 to 1026.85 °C" + extrapolated},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](std::optional<NumberFormat> window, std::string& output) {
            TextSource source(c.input, cutting.readSize);
            TextSink sink;
            BatchOptions options;
            options.blockBytes = cutting.blockBytes;
            options.workerThreads = cutting.workers;
            // The notice is about the gas equilibria, so the gas cross-check is switched on here
            // and both logs carry a dew point column.
            options.columns.gas.crossCheck = true;
            options.windowWords = window;
            const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
            output = sink.text;
            return outcome;
        };
        std::string batchOutput, windowOutput;
        const BatchOutcome batch = run(std::nullopt, batchOutput);
        const BatchOutcome window = run(c.window, windowOutput);
        EXPECT_EQ(windowOutput, batchOutput);
        // Searched for and not compared whole, because the run may have other notices to give.
        EXPECT_NE(window.notices.find(c.notice), std::string::npos) << window.notices;
        // The window writes the unit as a sign, so batch's spelled-out form must not turn up in
        // any of its notices, not just in this one.
        EXPECT_EQ(window.notices.find("degrees C"), std::string::npos) << window.notices;
        EXPECT_NE(batch.notices.find(" degrees C, where the gas equilibria"), std::string::npos) << batch.notices;
    }
}

// The input ends in a line end outside quotes (after any NUL bytes of
// UTF-16): a log still being written could stop there.
bool EndsWithWholeLine(std::string_view input) {
    // Little-endian UTF-16 ends its line feed with a zero byte, which has to be passed over to see
    // the line end. An empty input gives npos and is left out.
    const std::size_t last = input.find_last_not_of('\0');
    // An even number of quotes means that none is open at the end, as a doubled quote adds two.
    // The count does not tell where a quote stands, so the case with a single one inside an
    // unquoted field (5" bar) is left out as well.
    return last != std::string_view::npos && (input[last] == '\n' || input[last] == '\r') &&
           std::count(input.begin(), input.end(), '"') % 2 == 0;
}

// A log followed while it is written, handed over a few bytes at a time
// with nothing to read between them, gives what the whole file gives: the
// same rows, the same notices (the header's told as the header is
// written), the same end. Cases that end inside a line are left out: a
// followed log waits for the rest of that line.
TEST_P(LogCsvTest, AGrowingInputGivesWhatTheWholeInputGives) {
    const Cutting cutting = GetParam();
    for (const CsvCase& c : Cases()) {
        if (!EndsWithWholeLine(c.input)) continue;
        SCOPED_TRACE(c.name);
        GrowingTextSource source(c.input, cutting.readSize, true);
        TextSink sink;
        // Gets the same source and sink as the run, and collects the notices given with the
        // header, which are then missing from the outcome.
        ScriptedGrowth growth(source, sink);
        const BatchOutcome outcome = RunGrowingPipeline(source, sink, OptionsOf(c, cutting), growth);
        EXPECT_EQ(sink.text, Expand(c.expected, NumberFormat{c.decimalSymbol}));
        EXPECT_EQ(outcome.status, c.status);
        // The header's notices come first, as in a run over a whole file, so joining them in this
        // order must give the case's text exactly.
        EXPECT_EQ(growth.headerNotices + outcome.notices, c.notices);
        EXPECT_FALSE(growth.stuck);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuttings, LogCsvTest, ::testing::ValuesIn(Cuttings),
                         [](const ::testing::TestParamInfo<Cutting>& param) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "tiny blocks, two workers" becomes
                             // "tiny_blocks__two_workers".
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Blocks of 8 bytes and a record limit of 64: a record grows its block.
BatchOutcome RunWithRecordLimit(const std::string& input, std::string& output) {
    // Reads of 7 bytes do not line up with blocks of 8, so the ends of reads and blocks fall at
    // different places in a record.
    TextSource source(input, 7);
    TextSink sink;
    BatchOptions options;
    options.blockBytes = 8;
    options.recordLimit = 64;
    options.columns = Constants();
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    output = sink.text;
    return outcome;
}

TEST(LogCsvLimits, ARecordBeyondTheLimitEndsTheRunAtItsLine) {
    std::string output;
    // The third line is 107 bytes long without its line feed: 5 for "1049,", 100 for the note and
    // 2 for its quotes. That is beyond the limit of 64, although its quote is properly closed.
    const BatchOutcome outcome = RunWithRecordLimit(
        "probe,note\n1049,short\n1049,\"" + std::string(100, 'x') + "\"\n1049,after\n", output);
    EXPECT_EQ(outcome.status, LogStatus::Failed);
    // The row before the long record is written in full. The row after it is not, since the run
    // ends there and does not skip ahead.
    EXPECT_EQ(output, "probe,note" + Tail + "1049,short," + ExpectedResult() + ",,\n");
    // The limit is worded in whole MiB, so 64 bytes show as 0.
    EXPECT_EQ(outcome.notices, "line 3: a record longer than 0 MiB (is a quote left open?)\n");
}

TEST(LogCsvLimits, ARecordUpToTheLimitIsRead) {
    // With its quotes and ",1100" the record comes to 57 bytes: many blocks of 8, yet within the
    // limit of 64. Growing over several blocks must not by itself end the run.
    const std::string note(50, 'x');
    std::string output;
    const BatchOutcome outcome = RunWithRecordLimit("note,probe\n\"" + note + "\",1100\n", output);
    EXPECT_EQ(outcome.status, LogStatus::Complete);
    EXPECT_EQ(output, "note,probe" + Tail + "\"" + note + "\",1100," + ExpectedResult("1100") + ",,\n");
}

} // namespace
} // namespace kilnwise::testing
