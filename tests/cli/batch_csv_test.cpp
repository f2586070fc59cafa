// The batch command's reading and writing of CSV, checked on the whole
// output text. Every case runs under several ways of cutting the input
// (one byte per read, tiny blocks, worker threads), which must all give
// the same output.

#include "batch_test_support.h"

#include "cli/batch_pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kilnwise::cli::testing {
namespace {

// Expands "{probe;temp;co;alloy;percent}" in an expected text into the
// result of that single computation; "{}" and empty parts are start-up
// values.
std::string Expand(std::string_view pattern) {
    // Text before a brace is copied unchanged, the braces are replaced by a computed result, and
    // the search goes on behind the closing brace. "1100,{1100},\n" becomes "1100,", the result
    // for probe 1100, then ",\n". Every opening brace needs its closing one, and a pattern cannot
    // hold a literal brace.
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
            // For the last part semicolon is npos and substr takes all that is left, so "{}" gives
            // one empty part rather than none.
            parts.push_back(inside.substr(0, semicolon));
            if (semicolon == std::string_view::npos) break;
            inside.remove_prefix(semicolon + 1);
        }
        // Parts left out at the end become empty views, so that parts[3] and parts[4] can be read
        // below: "{1100}" turns into "1100" and four empty parts.
        parts.resize(5);
        // The index is a single digit, enough for the list's 0 to 8. In "{;;;3;1}" the alloy is 3
        // and the percent "1".
        const int alloy = parts[3].empty() ? 0 : parts[3][0] - '0';
        text.append(ExpectedResult(parts[0], parts[1], parts[2], alloy, parts[4]));
        pattern.remove_prefix(close + 1);
    }
}

// One way of feeding the same bytes to the pipeline. Only these numbers differ between the
// parameter runs, so a case that passes under one entry and fails under another points to the
// cutting, not to the CSV rules.
struct Cutting {
    const char* name;
    std::size_t readSize;
    std::size_t blockBytes;
    unsigned workers;
};

// 1 << 20 is longer than every input here, so "whole" arrives in one read. One byte per read
// splits what the reader must join again: CR LF, a doubled quote, the byte order mark. Blocks of
// 1, 2 or 16 bytes are shorter than many of the records.
constexpr Cutting Cuttings[] = {
    {"whole", 1 << 20, 512 * 1024, 0},
    {"byte reads", 1, 512 * 1024, 0},
    {"tiny blocks", 3, 1, 0},
    {"tiny blocks, two workers", 5, 2, 2},
    {"small blocks, one worker", 64, 16, 1},
};

// The members from status on default to a comma-separated run in which nothing fails. Initializers
// are positional, so a case that sets its separator must also write out status and notices.
struct CsvCase {
    const char* name;
    std::string input;
    std::string expected;  // pattern for Expand
    int status = BatchAllRowsComputed;
    // Compared with the whole notice text, so the empty default demands that the run says nothing.
    std::string notices = "";
    char separator = ',';
    char decimalSymbol = '.';
};

// The two columns added to a comma-separated header; the semicolon and tab cases spell them out
// with their own separator. A computed row fills the first and leaves the error empty, a failed
// row does the reverse.
const std::string Tail = ",carbon_potential,error\n";
// The message holds a comma, so the error field that carries it has to be quoted in
// comma-separated output.
const std::string UnknownAlloy = "unknown alloy 'Tungsten' (expected a list item such as 'Chromium', or an index 0 to 8)";

// Rows with probe 1049 and temp 800 expect "{}", which holds only while these are the start-up
// values. A short row is padded to the header's width first: "1,1100" under three columns gives 1,
// 1100, an empty field, an empty result and the message as fifth field. A row of four fields keeps
// its surplus, which moves the message to the sixth.
const std::vector<CsvCase>& Cases() {
    static const std::vector<CsvCase> cases = {
        {"every input column", "probe,temp,co,alloy,percent\n1100,900,.2,3,1.5\n",
         "probe,temp,co,alloy,percent" + Tail + "1100,900,.2,3,1.5,{1100;900;.2;3;1.5},\n"},
        {"names in any order and letter case", "CO,Temp,time,PROBE\n.2,900,t1,1100\n",
         "CO,Temp,time,PROBE" + Tail + ".2,900,t1,1100,{1100;900;.2},\n"},
        {"missing columns take the start-up values", "time\n07:00\n07:01\n",
         "time" + Tail + "07:00,{},\n07:01,{},\n"},
        {"alloy by name or index", "alloy,percent\nchromium,1\n3,1\n(none),1\n",
         "alloy,percent" + Tail + "chromium,1,{;;;3;1},\n3,1,{;;;3;1},\n(none),1,{;;;0;1},\n"},
        {"unknown alloy is a row error, its comma quoted", "alloy\nTungsten\n",
         "alloy" + Tail + "Tungsten,,\"alloy: " + UnknownAlloy + "\"\n", BatchSomeRowsFailed},
        {"quoted fields keep their quotes", "note,probe\n\"a,b\",\"1100\"\n\"plain\",1049\n",
         "note,probe" + Tail + "\"a,b\",\"1100\",{1100},\n\"plain\",1049,{1049},\n"},
        {"doubled quotes", "note,probe\n\"say \"\"hi\"\"\",1049\n\"\"\"\",1049\n",
         "note,probe" + Tail + "\"say \"\"hi\"\"\",1049,{},\n\"\"\"\",1049,{},\n"},
        {"line breaks inside quotes", "note,probe\n\"line 1\nline 2\",1100\n\"a\r\nb\",1049\n",
         "note,probe" + Tail + "\"line 1\nline 2\",1100,{1100},\n\"a\r\nb\",1049,{},\n"},
        {"CRLF line endings become line feeds", "probe,temp\r\n1100,900\r\n1049,800\r\n",
         "probe,temp" + Tail + "1100,900,{1100;900},\n1049,800,{},\n"},
        {"last line without a line ending", "probe\n1100", "probe" + Tail + "1100,{1100},\n"},
        {"last line ending in a carriage return", "probe\r\n1100\r", "probe" + Tail + "1100,{1100},\n"},
        {"a quote inside an unquoted field is data", "note,probe\n5\" bar,1049\n",
         "note,probe" + Tail + "\"5\"\" bar\",1049,{},\n"},
        {"bytes after a closing quote belong to the field", "note,probe\n\"ab\"c,1049\n\"x\" ,1049\n",
         "note,probe" + Tail + "abc,1049,{},\nx ,1049,{},\n"},
        {"a lone carriage return is data, written quoted", "note,probe\na\rb,1049\n",
         "note,probe" + Tail + "\"a\rb\",1049,{},\n"},
        {"a bad number in the middle", "probe,temp\n1049,800\n10x9,800\n1100,800\n",
         "probe,temp" + Tail + "1049,800,{},\n10x9,800,,probe: '10x9' is not a valid floating point value\n" +
             "1100,800,{1100},\n",
         BatchSomeRowsFailed},
        {"the failing column is named as written", "Temp,CO\n900,\" 0.2x\"\n",
         "Temp,CO" + Tail + "900,\" 0.2x\",,CO: ' 0.2x' is not a valid floating point value\n",
         BatchSomeRowsFailed},
        {"arithmetic failures", "probe,temp,co\n1049,800,0\n1049,-273.15,.315\n1e4000,800,.315\n",
         "probe,temp,co" + Tail + "1049,800,0,,floating point division by zero\n" +
             "1049,-273.15,.315,,floating point division by zero\n" +
             "1e4000,800,.315,,floating point overflow (result beyond the extended range)\n",
         BatchSomeRowsFailed},
        {"too few fields are padded, too many kept",
         "a,probe,c\n1,1100\n1,1100,3,4\n",
         "a,probe,c" + Tail + "1,1100,,,2 fields where the header has 3 fields\n" +
             "1,1100,3,4,,4 fields where the header has 3 fields\n",
         BatchSomeRowsFailed},
        {"an empty line keeps its place as a failed row", "time,probe\n1,1100\n\n2,1049\n",
         "time,probe" + Tail + "1,1100,{1100},\n,,,empty line where the header has 2 fields\n2,1049,{},\n",
         BatchSomeRowsFailed},
        {"an empty line of a one-column log is an empty field", "time\n1\n\r\n2\n",
         "time" + Tail + "1,{},\n,{},\n2,{},\n"},
        {"an empty line of a probe-only log fails to convert", "probe\n\n",
         "probe" + Tail + ",,probe: '' is not a valid floating point value\n", BatchSomeRowsFailed},
        {"header only", "probe,temp\n", "probe,temp" + Tail},
        {"header only, no line ending", "probe,temp", "probe,temp" + Tail},
        {"empty input", "", "", BatchInputUnreadable, "no header row: the input is empty\n"},
        {"empty first line", "\nprobe\n1049\n", "", BatchInputUnreadable,
         "no header row: the first line is empty\n"},
        {"the same input named twice", "probe,temp,PROBE\n1,2,3\n", "", BatchInputUnreadable,
         "header: columns 1 and 3 are both 'probe'\n"},
        {"a name with spaces around it is read, with a notice", " probe ,temp\n1100,900\n",
         " probe ,temp" + Tail + "1100,900,{1100;900},\n", BatchAllRowsComputed,
         "column 1 ' probe ' is read as 'probe' (spaces around the name)\n"},
        {"a quote left open ends the run at its line", "probe,note\n1049,ok\n1049,\"open\n1,2\n3,4\n",
         "probe,note" + Tail + "1049,ok,{},\n", BatchInputUnreadable,
         "line 3: a quote opened here is still open at the end of the input\n"},
        {"a quote left open in the header", "probe,\"note\n1049,x\n", "", BatchInputUnreadable,
         "line 1: a quote opened here is still open at the end of the input\n"},
        {"a byte order mark stays in front", "\xEF\xBB\xBFprobe,temp\n1100,900\n",
         "\xEF\xBB\xBFprobe,temp" + Tail + "1100,900,{1100;900},\n"},
        {"a quote right after the byte order mark opens the first field",
         "\xEF\xBB\xBF\"probe\",\"a\nb\"\n1100,x\n",
         "\xEF\xBB\xBF\"probe\",\"a\nb\"" + Tail + "1100,x,{1100},\n"},
        {"semicolons and a decimal comma", "probe;temp;co\n1049;800;0,315\n1100;900,5;\"0,2\"\n",
         "probe;temp;co;carbon_potential;error\n1049;800;0,315;{1049;800;0,315};\n"
         "1100;900,5;\"0,2\";{1100;900,5;0,2};\n",
         BatchAllRowsComputed, "", ';', ','},
        {"a comma separator with a decimal comma quotes the result", "probe,co\n1049,\"0,315\"\n",
         "probe,co" + Tail + "1049,\"0,315\",\"{1049;;0,315}\",\n", BatchAllRowsComputed, "", ',', ','},
        {"a tab separator", "probe\tnote\n1100\ta,b\n",
         "probe\tnote\tcarbon_potential\terror\n1100\ta,b\t{1100}\t\n", BatchAllRowsComputed, "", '\t'},
    };
    return cases;
}

class BatchCsvTest : public ::testing::TestWithParam<Cutting> {
protected:
    // DecimalSymbol outlives the test, so a mark set by a case must not reach the tests that run
    // afterwards.
    void TearDown() override { DecimalSymbol = '.'; }
};

TEST_P(BatchCsvTest, WholeOutputOfEachCase) {
    const Cutting cutting = GetParam();
    for (const CsvCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, before either side is computed: the decimal comma cases leave
        // ',' behind, and the tab case after them needs '.' again.
        DecimalSymbol = c.decimalSymbol;
        const std::string expected = Expand(c.expected);
        // Reading uses the source up and the sink gathers what it is given, so each case needs new
        // ones.
        TextSource source(c.input, cutting.readSize);
        TextSink sink;
        BatchOptions options;
        options.separator = c.separator;
        options.blockBytes = cutting.blockBytes;
        options.workerThreads = cutting.workers;
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        // The full text is compared even when the run ends early: rows finished before an open
        // quote must be there, and worker threads must not change the row order.
        EXPECT_EQ(sink.text, expected);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.notices, c.notices);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuttings, BatchCsvTest, ::testing::ValuesIn(Cuttings),
                         [](const ::testing::TestParamInfo<Cutting>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 // Test names may hold only letters, digits and underscores: "tiny
                                 // blocks, two workers" becomes "tiny_blocks__two_workers". The
                                 // cast matters because isalnum is undefined for a negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Blocks of 8 bytes and a record limit of 64: a record grows its block.
BatchOutcome RunWithRecordLimit(const std::string& input, std::string& output) {
    // Reads of 7 bytes do not line up with blocks of 8, so the block ends fall inside reads.
    TextSource source(input, 7);
    TextSink sink;
    BatchOptions options;
    options.blockBytes = 8;
    options.recordLimit = 64;
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    output = sink.text;
    return outcome;
}

TEST(BatchCsvLimits, ARecordBeyondTheLimitEndsTheRunAtItsLine) {
    std::string output;
    // The third line has 107 bytes before its line feed (6 in front of the x's, 100 of them and
    // the closing quote), above the limit of 64.
    const BatchOutcome outcome = RunWithRecordLimit(
        "probe,note\n1049,short\n1049,\"" + std::string(100, 'x') + "\"\n1049,after\n", output);
    EXPECT_EQ(outcome.status, BatchInputUnreadable);
    // "1049,short" was complete before the long record and is kept, while "1049,after" must not
    // appear.
    EXPECT_EQ(output, "probe,note" + Tail + "1049,short," + ExpectedResult() + ",\n");
    // The limit of 64 bytes is less than one MiB, so the notice states it as 0.
    EXPECT_EQ(outcome.notices, "line 3: a record longer than 0 MiB (is a quote left open?)\n");
}

TEST(BatchCsvLimits, ARecordUpToTheLimitIsRead) {
    // With its two quotes and ",1100" the record has 57 bytes, below 64 even with the line feed
    // but longer than seven blocks.
    const std::string note(50, 'x');
    std::string output;
    const BatchOutcome outcome = RunWithRecordLimit("note,probe\n\"" + note + "\",1100\n", output);
    EXPECT_EQ(outcome.status, BatchAllRowsComputed);
    EXPECT_EQ(output, "note,probe" + Tail + "\"" + note + "\",1100," + ExpectedResult("1100") + ",\n");
}

} // namespace
} // namespace kilnwise::cli::testing
