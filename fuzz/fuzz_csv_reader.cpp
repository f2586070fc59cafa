// Fuzz target for the batch command's CSV reading and writing. The first
// byte chooses the separator (or its detection from the header) and how the
// input is cut (read sizes, block sizes, worker threads); the rest is the
// log, in UTF-8 or UTF-16 with a byte order mark, with any line ends.
// Every input takes its values from per-run constants, so that any header
// maps. Besides surviving every input it checks:
//  - the output does not depend on how the input is cut;
//  - the output is strict RFC 4180 and reads back, by a reader written
//    here, to the header and one row per non-empty input record, in order,
//    each with the record's own field values (short rows padded with empty
//    fields), then carbon_potential, warning and error, exactly one of the
//    result and the error empty, a warning only beside a result,
//    then the fields beyond the header's;
//  - records are counted by an independent byte-by-byte reading of the
//    grammar, so no record is lost, merged or split;
//  - a run that stops (status 1) says why, and once a header is read, a
//    quote left open is reported exactly when the input ends inside quotes;
//  - a "sep=X" first line is kept in front of the output.
// Headers with units (any spelling, the degree sign in UTF-8 or as the
// Windows-1252 byte) are in the seed corpus.

#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/log_pipeline.h"
#include "support/memory_streams.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {


using namespace kilnwise::atmosphere;
using Record = std::vector<std::string>;

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void Require(bool condition, const char* what) {
    if (!condition) Violation(what);
}

struct Run {
    BatchOutcome outcome;
    std::string output;
};

Run RunPipeline(std::string_view input, std::optional<char> separator, std::size_t readSize, std::size_t blockBytes,
                unsigned workers) {
    kilnwise::testing::TextSource source(input, readSize);
    kilnwise::testing::TextSink sink;
    BatchOptions options;
    options.separator = separator;
    options.columns.probe.constant = "1049";
    options.columns.temp.constant = "800";
    options.columns.co.constant = ".315";
    options.columns.alloy.constant = "(None)";
    options.columns.percent.constant = "0.15";
    options.blockBytes = blockBytes;
    options.workerThreads = workers;
    Run run;
    run.outcome = RunBatchPipeline(source, sink, options);
    run.output = std::move(sink.text);
    return run;
}

// The input's records by the lenient grammar, one byte at a time: a quote
// opens quotes only at the start of a field, a doubled quote inside quotes
// is one quote, a line feed or a carriage return outside quotes ends the
// record (the two together once). Empty records are no records.
struct InputReading {
    std::vector<Record> records;
    bool endsInsideQuotes = false;
};

InputReading ReadInput(std::string_view text, char separator) {
    enum { Start, Unquoted, Quoted, QuotedQuote } state = Start;
    InputReading reading;
    Record record;
    std::string field;
    bool recordStarted = false;
    bool contentInRecord = false;
    auto endField = [&] {
        record.push_back(field);
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        if (contentInRecord) reading.records.push_back(record);
        record.clear();
        recordStarted = false;
        contentInRecord = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        recordStarted = true;
        if (state == Quoted) {
            if (c == '"') {
                state = QuotedQuote;
            } else {
                field.push_back(c);
            }
            continue;
        }
        if (state == QuotedQuote && c == '"') {
            field.push_back('"');
            state = Quoted;
            continue;
        }
        if (c == separator) {
            contentInRecord = true;
            endField();
            state = Start;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
            state = Start;
        } else if (c == '"' && state == Start) {
            contentInRecord = true;
            state = Quoted;
        } else {
            contentInRecord = true;
            field.push_back(c);
            state = Unquoted;
        }
    }
    reading.endsInsideQuotes = state == Quoted;
    if (recordStarted && !reading.endsInsideQuotes) endRecord();
    return reading;
}

// UTF-16 with a byte order mark as UTF-8, written here apart from the
// program's own decoding; anything else as it is.
std::string AsUtf8(std::string_view input) {
    const bool little = input.starts_with("\xFF\xFE");
    if (!little && !input.starts_with("\xFE\xFF")) return std::string(input);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
        const auto a = static_cast<unsigned char>(input[i]), b = static_cast<unsigned char>(input[i + 1]);
        units.push_back(static_cast<char16_t>(little ? a | (b << 8) : (a << 8) | b));
    }
    std::string text;
    auto put = [&text](char32_t c) {
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            text += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            put(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            put(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
        }
    }
    if (input.size() % 2 != 0) put(0xFFFD);
    return text;
}

// Strict RFC 4180 with line-feed record ends: anything else is a fault of
// the writer.
std::vector<Record> ReadOutput(std::string_view text, char separator) {
    std::vector<Record> records;
    Record record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            while (true) {
                Require(i < text.size(), "output ends inside quotes");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(text[i++]);
            }
            Require(i < text.size() && (text[i] == separator || text[i] == '\n'), "bytes after a closing quote");
        } else {
            while (i < text.size() && text[i] != separator && text[i] != '\n') {
                Require(text[i] != '"' && text[i] != '\r', "quote or carriage return in an unquoted output field");
                field.push_back(text[i++]);
            }
            Require(i < text.size(), "output does not end with a line feed");
        }
        record.push_back(field);
        field.clear();
        if (text[i++] == '\n') {
            records.push_back(record);
            record.clear();
        }
    }
    return records;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A notice line that starts with start and holds text. Notices may quote
// a header's names, which can hold any text, so the start must match too.
bool HasNoticeLine(std::string_view notices, std::string_view start, std::string_view text) {
    while (!notices.empty()) {
        const std::size_t end = notices.find('\n');
        const std::string_view line = notices.substr(0, end);
        if (line.starts_with(start) && line.find(text) != std::string_view::npos) return true;
        notices.remove_prefix(end == std::string_view::npos ? notices.size() : end + 1);
    }
    return false;
}

// "N of M rows failed; first: line ..."
bool HasFailureSummary(std::string_view notices) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (HasNoticeLine(notices, std::string_view(&digit, 1), " rows failed; first: line ")) return true;
    }
    return false;
}

void CheckOutput(std::string_view rawInput, const Run& run) {
    const bool stopped = run.outcome.status == LogStatus::Failed;
    Require(run.outcome.status == LogStatus::Complete || run.outcome.status == LogStatus::RowsFailed || stopped,
            "unknown status");
    Require(!stopped || !run.outcome.notices.empty(), "a stopped run does not say why");

    const std::string decoded = AsUtf8(rawInput);
    std::string_view input = decoded;
    const char separator = run.outcome.separator;
    std::string_view output = run.output;
    if (input.starts_with(ByteOrderMark)) {
        input.remove_prefix(ByteOrderMark.size());
        Require(output.empty() || output.starts_with(ByteOrderMark), "byte order mark dropped");
        if (!output.empty()) output.remove_prefix(ByteOrderMark.size());
    }
    // A "sep=X" first line is no record: it is kept, as it is, in front of
    // the output.
    const std::size_t firstEnd = input.find_first_of("\r\n");
    if (firstEnd != std::string_view::npos && SeparatorLine(input.substr(0, firstEnd))) {
        std::size_t length = firstEnd + 1;
        if (input[firstEnd] == '\r' && length < input.size() && input[length] == '\n') ++length;
        if (!output.empty()) {
            Require(output.starts_with(input.substr(0, length)), "separator line not kept");
            output.remove_prefix(length);
        }
        input.remove_prefix(length);
    }
    const InputReading reading = ReadInput(input, separator);
    const bool quoteLeftOpen = HasNoticeLine(run.outcome.notices, "line ", "still open at the end");
    Require(!quoteLeftOpen || reading.endsInsideQuotes, "an open quote reported where there is none");

    // Without a header nothing is written, whatever follows it.
    const std::vector<Record> written = ReadOutput(output, separator);
    if (written.empty()) {
        Require(stopped, "no header written, yet the run did not stop");
        return;
    }
    Require(quoteLeftOpen == reading.endsInsideQuotes, "an open quote not reported");
    const Record& header = reading.records.at(0);
    Record expectedHeader = header;
    expectedHeader.insert(expectedHeader.end(), {"carbon_potential", "warning", "error"});
    Require(written[0] == expectedHeader, "header changed");

    // A run stops early only for an open quote: then every record before
    // the one it opens is written.
    const std::size_t rows = reading.records.size() - 1;
    Require(written.size() - 1 == rows, "a record lost, merged or split");
    Require(run.outcome.rows == rows, "row count");
    std::uint64_t failed = 0, marked = 0;
    for (std::size_t i = 1; i < written.size(); ++i) {
        const Record& own = reading.records[i];
        Record expected = own;
        expected.resize(header.size());
        const Record& row = written[i];
        Require(row.size() == std::max(own.size(), header.size()) + 3, "row width");
        Require(std::equal(expected.begin(), expected.end(), row.begin()), "row fields changed");
        Require(own.size() <= header.size() ||
                    std::equal(own.begin() + static_cast<std::ptrdiff_t>(header.size()), own.end(),
                               row.begin() + static_cast<std::ptrdiff_t>(header.size() + 3)),
                "extra fields changed");
        const std::string& result = row[header.size()];
        const std::string& warning = row[header.size() + 1];
        const std::string& error = row[header.size() + 2];
        Require(result.empty() != error.empty(), "a row has both or neither of a result and an error");
        Require(warning.empty() || !result.empty(), "a warning on a row without a result");
        if (!warning.empty()) ++marked;
        const bool fits = own.size() == header.size() &&
                          std::none_of(own.begin(), own.end(), [](const std::string& f) {
                              return f.find('\0') != std::string::npos;
                          });
        Require(fits == !result.empty(), "a row that fits the header did not compute, or one that does not did");
        if (result.empty()) ++failed;
    }
    Require(run.outcome.failedRows == failed, "failed row count");
    Require(run.outcome.markedRows == marked, "marked row count");
    Require((failed > 0) == HasFailureSummary(run.outcome.notices),
            "failed rows without a summary, or a summary without them");
    Require(stopped || run.outcome.status == (failed > 0 ? LogStatus::RowsFailed : LogStatus::Complete),
            "status does not match the rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    constexpr char Separators[] = {',', ';', '\t', ' '};
    constexpr std::size_t ReadSizes[] = {1, 2, 5, 64};
    constexpr std::size_t BlockSizes[] = {1, 3, 16, 4096};
    // The top bit: the separator detected from the header.
    const std::optional<char> separator =
        (choice & 0x80) != 0 ? std::nullopt : std::optional<char>(Separators[choice & 3]);

    // The whole input in one read and one block: a block sized to the input
    // rather than the program's default, whose allocation would cost more
    // than the run itself.
    const Run whole = RunPipeline(input, separator, input.size() + 1, input.size() + 1, 0);
    CheckOutput(input, whole);
    const Run cut = RunPipeline(input, separator, ReadSizes[(choice >> 2) & 3], BlockSizes[(choice >> 4) & 3],
                                (choice >> 6) & 1);
    Require(cut.output == whole.output, "output depends on how the input is cut");
    Require(cut.outcome.status == whole.outcome.status && cut.outcome.notices == whole.outcome.notices,
            "outcome depends on how the input is cut");
    return 0;
}
