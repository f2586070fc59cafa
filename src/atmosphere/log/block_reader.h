#pragma once
// Cuts a furnace log into blocks of whole records for the workers.

#include "atmosphere/failure_thrown.h"
#include "atmosphere/files/byte_stream.h"
#include "atmosphere/log/batch_options.h"
#include "atmosphere/log/csv/csv_scanner.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kilnwise::atmosphere {

// A failure that makes the input unreadable (its words from
// wording/log_read_text.h): the run stops there.
class InputFailure : public FailureThrown {
public:
    using FailureThrown::FailureThrown;
};

// The header line does not tell the separator: a separator given would
// read it.
class SeparatorFailure : public InputFailure {
public:
    using InputFailure::InputFailure;
};

// The bytes at the start of the input that must be text: a NUL byte in the
// header line, or more than MaxNulsInText among them, refuses the input as
// a whole (a spreadsheet, a program).
inline constexpr std::size_t TextCheckBytes = 64 * 1024;
inline constexpr std::size_t MaxNulsInText = 16;

// A "sep=X" line: the separator X said outright by a spreadsheet program;
// it comes before the header and is copied to the output as it is.
inline bool SeparatorLine(std::string_view line) {
    return line.size() == 5 && line.starts_with("sep=") && line[4] != '"';
}

// What a growing input gave: records, nothing whole for now, or its end.
enum class BlockRead { Records, NothingYet, End };

struct Block {
    std::string bytes;
    std::uint64_t firstLine = 1;       // line number of the block's first byte
    bool afterCarriageReturn = false;  // the byte before the block was '\r'
};

// The bytes after the last whole record of a block start the next one; the
// scanner has already seen them, so nothing is scanned twice. Before the
// first block it reads at least TextCheckBytes (or the whole input) and the
// whole first line, checks that the input is text, and detects the
// separator when none is given.
//
// A growing input (a log a data logger appends to) may read 0 bytes for now
// and more later: its records are handed out as soon as the source has no
// more, rather than once a block is full, and a record without its line end
// yet (the logger is in the middle of writing it) waits for the rest.
class BlockReader {
public:
    BlockReader(ByteSource& source, const BatchOptions& options, bool growing = false);

    // Fills block with the next records; false once the input is used up.
    // Throws InputFailure.
    bool Next(Block& block) { return Read(block) == BlockRead::Records; }

    // Next for a growing input: NothingYet when the source has nothing more
    // for now and no whole record is waiting; block is then left empty. A
    // growing input reaches its End only by a failure.
    BlockRead Read(Block& block);

    // Valid once Next has returned true.
    char Separator() const { return separator_; }
    // The separator is the one a "sep=" line says (none was given).
    bool SeparatorFromLine() const { return separatorFromLine_; }

private:
    bool ReadyToScan(const std::string& bytes);
    std::size_t FirstLineEnd(std::string_view text, std::size_t origin);
    Failure QuoteLeftOpen(std::string_view block) const;

    ByteSource& source_;
    const BatchOptions& options_;
    char separator_ = ',';
    bool separatorFromLine_ = false;
    std::optional<CsvScanner> scanner_;
    std::string carry_;
    std::size_t carriedScanned_ = 0;
    std::optional<Failure> failure_;
    bool atEnd_ = false;
    const bool growing_;
    bool dry_ = false;  // a growing source gave 0 bytes: nothing more for now
    bool lastByteWasReturn_ = false;
    std::uint64_t linesBefore_ = 0;  // line ends before the next block
    std::uint64_t offset_ = 0;       // stream offset of the next block
    std::size_t startSkip_ = 0;      // a byte order mark, scanned over
    // How far the header line has been looked for, in the text after the
    // byte order mark skipped at origin.
    struct FirstLineScan {
        std::size_t origin = 0;
        std::size_t scanned = 0;
        std::size_t start = 0;  // after the empty lines before the header
        bool quoted = false;
    };
    FirstLineScan firstLineScan_;
};

} // namespace kilnwise::atmosphere
