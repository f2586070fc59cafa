// A generated furnace log with a sprinkling of bad rows, through several
// blocks and two workers: every input row comes out, in order, with its
// fields unchanged, and each result is that of a single computation.

#include "support/expected_result.h"
#include "support/memory_streams.h"

#include "atmosphere/log/log_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kilnwise::testing {
namespace {

using namespace kilnwise::atmosphere;

using Record = std::vector<std::string>;

// A strict reader of RFC 4180 text with line-feed record ends, written
// separately from the program's own reader.
std::vector<Record> ParseStrictCsv(const std::string& text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, and the extra step of i
            // skips its twin. This test must come before the one for a closing quote, or "say
            // ""hi""" would end at the first inner quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\n') {
            // The field in progress is pushed even when it is empty, so an empty line reads as a
            // record of one empty field. A stray empty line in the output therefore changes the
            // record count and is noticed.
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
        } else {
            // A carriage return outside quotes lands here and stays in the field, so output that
            // ended its records with CR LF would fail the comparison of the last field.
            field.push_back(c);
        }
    }
    // These are EXPECT checks because the ASSERT forms need a function that returns void. The
    // records read so far still go back to the caller.
    EXPECT_FALSE(quoted) << "output ends inside quotes";
    EXPECT_TRUE(record.empty() && field.empty()) << "output does not end with a line feed";
    return records;
}

std::string Quote(const std::string& value) {
    // Only a comma, a quote, a CR or an LF brings quotes. The note " spaced " is written bare, so
    // its outer spaces must survive the reader by themselves.
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// Each kind but Good is one edit made in GenerateRows and has its case in ExpectedError; a new
// kind needs both.
enum class RowKind { Good, BadProbe, UnknownAlloy, ZeroCo, TooFew, TooMany, EmptyLine };

struct GeneratedRow {
    RowKind kind = RowKind::Good;
    // Held unquoted and after the row's edit, so they compare directly with parsed output. There
    // are 7 fields as a rule, 4 for TooFew, 8 for TooMany and none for EmptyLine.
    Record fields;  // time, probe, note, temp, co, alloy, percent
};

// The literal indexes in GenerateRows and in the first test follow this order, so moving a column
// here means changing them too.
const Record Header = {"time", "probe", "note", "temp", "co", "alloy", "percent"};

std::vector<GeneratedRow> GenerateRows(std::mt19937_64& random, std::size_t count) {
    // Two of the notes hold line ends, so a record can span several lines and a reader that splits
    // at each line feed would break it.
    const std::vector<std::string> notes = {"", "ok", "a,b", "say \"hi\"", "two\nlines", "crlf\r\ninside", " spaced "};
    const std::vector<std::string> alloys = {"0", "Chromium", "nickel", "8", "(None)", "Vanadium"};
    auto pick = [&random](const auto& list) { return list[random() % list.size()]; };
    // The whole part is whole plus a draw below spread, followed by places random digits:
    // decimal(820, 150, 1) gives 820.0 to 969.9. The spread is a divisor and must be above 0.
    auto decimal = [&random](int whole, int spread, int places) {
        std::string text = std::to_string(whole + static_cast<int>(random() % static_cast<unsigned>(spread)));
        text.push_back('.');
        for (int i = 0; i < places; ++i) text.push_back(static_cast<char>('0' + random() % 10));
        return text;
    };
    std::vector<GeneratedRow> rows;
    for (std::size_t i = 0; i < count; ++i) {
        GeneratedRow row;
        // A braced list is evaluated from left to right, so the draws are taken in a fixed order.
        // The CO digits run from 150 to 249, always three of them, which gives 0.150 to 0.249
        // without padding.
        row.fields = {std::to_string(1765800000 + 5 * i), decimal(1000, 200, 1), pick(notes), decimal(820, 150, 1),
                      "0." + std::to_string(150 + random() % 100), pick(alloys), decimal(0, 3, 2)};
        // The limits below are cumulative: of 100 equally likely draws, 3 give BadProbe, 2 each
        // the next four kinds, 1 an EmptyLine, and the remaining 88 leave the row good.
        const unsigned draw = static_cast<unsigned>(random() % 100);
        if (draw < 3) {
            row.kind = RowKind::BadProbe;
            // The second character is the letter O, not a zero, so the text only looks like a
            // number.
            row.fields[1] = "1O49";
        } else if (draw < 5) {
            row.kind = RowKind::UnknownAlloy;
            row.fields[5] = "Tungsten";
        } else if (draw < 7) {
            row.kind = RowKind::ZeroCo;
            row.fields[4] = "0";
        } else if (draw < 9) {
            row.kind = RowKind::TooFew;
            row.fields.resize(4);
        } else if (draw < 11) {
            row.kind = RowKind::TooMany;
            row.fields.push_back("extra");
        } else if (draw < 12) {
            row.kind = RowKind::EmptyLine;
            // Without fields, ToCsv writes nothing but the line end for this row.
            row.fields.clear();
        }
        rows.push_back(row);
    }
    return rows;
}

std::string ToCsv(const std::vector<GeneratedRow>& rows, std::mt19937_64& random) {
    std::string text;
    auto append = [&](const Record& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text.push_back(',');
            text.append(Quote(fields[i]));
        }
        // About one record in four ends in CR LF, so both line ends are mixed in one log. The draw
        // comes from the caller's generator and moves its state on.
        text.append(random() % 4 == 0 ? "\r\n" : "\n");
    };
    append(Header);
    for (const GeneratedRow& row : rows) append(row.fields);
    return text;
}

std::string ExpectedError(const GeneratedRow& row) {
    switch (row.kind) {
    case RowKind::Good: return "";
    case RowKind::BadProbe: return "probe: '1O49' is not a valid floating point value";
    case RowKind::UnknownAlloy:
        return "alloy: unknown alloy 'Tungsten' (expected a list item such as 'Chromium', or an index 0 to 8)";
    case RowKind::ZeroCo: return "co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere";
    // The count matches the resize(4) in GenerateRows; the 8 below is the 7 header columns plus
    // "extra".
    case RowKind::TooFew: return "4 fields where the header has 7";
    case RowKind::TooMany: return "8 fields where the header has 7";
    case RowKind::EmptyLine: return "";
    }
    // Reached only by a value outside the enumerators. It equals none of the texts above, so such
    // a row would fail the comparison.
    return "?";
}

TEST(GeneratedLog, EveryRowInOrderWithItsFieldsAndItsOwnResult) {
    // The fixed seed repeats the same log in each run. The standard fixes this engine's output,
    // and the generator uses remainders instead of the library's distributions, whose results may
    // differ between implementations.
    std::mt19937_64 random(20261215);
    const std::vector<GeneratedRow> rows = GenerateRows(random, 5000);
    const std::string input = ToCsv(rows, random);

    TextSource source(input, 997);
    TextSink sink;
    BatchOptions options;
    // A row takes roughly 45 bytes, so the 5000 rows come to over 200,000 bytes and fill some
    // fifty blocks of this size.
    options.blockBytes = 4096;
    options.workerThreads = 2;
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    EXPECT_EQ(outcome.status, LogStatus::RowsFailed);
    // Empty lines are no rows.
    std::vector<GeneratedRow> written;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(written),
                 [](const GeneratedRow& row) { return row.kind != RowKind::EmptyLine; });
    // Makes sure the seed produced at least one empty line; without one, the skipping of empty
    // lines would go untested.
    ASSERT_LT(written.size(), rows.size());
    EXPECT_EQ(outcome.rows, written.size());

    const std::vector<Record> output = ParseStrictCsv(sink.text);
    // One more record for the header. It has to be an ASSERT, since the code below indexes output
    // up to written.size().
    ASSERT_EQ(output.size(), written.size() + 1);
    Record header = Header;
    header.insert(header.end(), {"carbon_potential", "warning", "error"});
    EXPECT_EQ(output[0], header);

    std::size_t failed = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const GeneratedRow& row = written[i];
        Record expected = row.fields;
        // Pads a short row with empty fields or cuts a long one to the 7 header columns. A TooFew
        // row ends up as 4 + 3 empty + 3 added = 10 fields, a TooMany row as 7 + 3 + "extra" = 11.
        expected.resize(Header.size());
        std::string result;
        if (row.kind == RowKind::Good) {
            const Record& f = row.fields;
            result = ExpectedResult(f[1], f[3], f[4], AlloyIndexFromText(f[5]), f[6]);
        } else {
            ++failed;
        }
        expected.push_back(result);
        expected.push_back("");  // every generated reading lies where the model holds
        expected.push_back(ExpectedError(row));
        // Fields beyond the header's follow the added columns.
        expected.insert(expected.end(), row.fields.begin() + static_cast<std::ptrdiff_t>(std::min(row.fields.size(), Header.size())),
                        row.fields.end());
        // Stops at the first differing row, so one shifted record does not report thousands of
        // failures.
        ASSERT_EQ(output[i + 1], expected);
    }
    EXPECT_EQ(outcome.failedRows, failed);
    EXPECT_GT(failed, 0U);
}

// A log whose model inputs are all read as written (no alloy column, no
// unit to convert), where batch computes a row beside the next one and
// keeps the next one's result: every row still gets its own, whatever the
// row after it holds (a text that is no number, one the row refuses before
// the model reads it, too few fields, an empty line, a quoted reading) and
// wherever a block ends.
TEST(GeneratedLog, RowsComputedBesideTheNextGetEachItsOwnResult) {
    std::mt19937_64 random(20270103);
    const Record header = {"time", "probe", "temp", "co", "percent"};
    // An empty error marks a row that must get a result; the kind of edit is not kept, since the
    // message alone decides what is expected.
    struct Row {
        Record fields;
        std::string error;
        bool quotedProbe = false;
    };
    auto decimal = [&random](int whole, int spread, int places) {
        std::string text = std::to_string(whole + static_cast<int>(random() % static_cast<unsigned>(spread)));
        text.push_back('.');
        for (int i = 0; i < places; ++i) text.push_back(static_cast<char>('0' + random() % 10));
        return text;
    };
    std::vector<Row> rows;
    std::string input = "time,probe,temp,co,percent\n";
    for (std::size_t i = 0; i < 3000; ++i) {
        Row row;
        row.fields = {std::to_string(1765800000 + 5 * i), decimal(1000, 200, 1), decimal(820, 150, 1),
                      "0." + std::to_string(150 + random() % 100), decimal(0, 3, 2)};
        // Cumulative limits again: 6, 6, 4 and 4 draws in 100 spoil the row, 4 quote its probe, 3
        // put an empty line before it, and 73 leave it plain.
        const unsigned draw = static_cast<unsigned>(random() % 100);
        if (draw < 6) {
            row.fields[1] = "1O49";
            row.error = "probe: '1O49' is not a valid floating point value";
        } else if (draw < 12) {
            // Read by the model as 1049, refused by the row before it is.
            row.fields[1] = "1049e+";
            row.error = "probe: '1049e+' is not a valid floating point value";
        } else if (draw < 16) {
            row.fields[3] = "0";
            row.error = "co: 0 atm is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere";
        } else if (draw < 20) {
            row.fields.resize(3);
            row.error = "3 fields where the header has 5";
        } else if (draw < 24) {
            // The value stays the same and only its spelling in the input changes, so the expected
            // fields and result are those of an unquoted row.
            row.quotedProbe = true;
        } else if (draw < 27) {
            // Appended before the row's own text and never added to rows, so it must not show in
            // the output count.
            input += "\n";  // an empty line before the row
        }
        for (std::size_t f = 0; f < row.fields.size(); ++f) {
            if (f > 0) input.push_back(',');
            input += f == 1 && row.quotedProbe ? "\"" + row.fields[f] + "\"" : row.fields[f];
        }
        input.push_back('\n');
        rows.push_back(row);
    }
    struct Run {
        unsigned workers;
        std::size_t blockBytes;
    };
    // The log is about 100 KB, so the first run holds it in one block, while blocks of 64 or 100
    // bytes hold one to three rows and often end between a row and its neighbour.
    for (const Run run : {Run{0, 512 * 1024}, Run{2, 4096}, Run{2, 64}, Run{0, 100}}) {
        SCOPED_TRACE("workers " + std::to_string(run.workers) + ", blocks of " + std::to_string(run.blockBytes));
        TextSource source(input, 997);
        TextSink sink;
        BatchOptions options;
        options.blockBytes = run.blockBytes;
        options.workerThreads = run.workers;
        const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
        EXPECT_EQ(outcome.status, LogStatus::RowsFailed);
        const std::vector<Record> output = ParseStrictCsv(sink.text);
        ASSERT_EQ(output.size(), rows.size() + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            const Row& row = rows[i];
            Record expected = row.fields;
            expected.resize(header.size());
            const Record& f = row.fields;
            // The log has no alloy column, so index 0 is passed in its place. A refused row must
            // leave the result empty rather than carry over a neighbour's.
            expected.push_back(row.error.empty() ? ExpectedResult(f[1], f[2], f[3], 0, f[4]) : "");
            expected.push_back("");
            expected.push_back(row.error);
            ASSERT_EQ(output[i + 1], expected);
        }
    }
}

} // namespace
} // namespace kilnwise::testing
