#pragma once
// The start of a furnace log up to its header row, read the one way that
// both a run and an inspection of the log use: the first block with
// content, the byte order mark and "sep=" line kept for the output, the
// header's fields, and the columns they map to.

#include "atmosphere/log/block_reader.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/log_columns.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Reads the first block that holds a record with content into first (empty
// lines before the header come in blocks of their own), joined with what
// follows when it holds only a "sep=" line. next reads the following block
// (BlockReader::Next, or a reader that waits for a growing log); false
// when the input ended without one. Throws what next throws.
bool ReadFirstBlock(const std::function<bool(Block&)>& next, Block& first);

struct LogHeader {
    std::string_view byteOrderMark;  // the UTF-8 one, or empty
    std::string_view separatorLine;  // "sep=;" with its line end, or empty
    std::vector<CsvField> fields;    // the header row's, viewing the block
    std::vector<std::string> names;  // their values, quoting undone
    std::string_view rows;           // the records after the header row
    std::uint64_t rowsFirstLine = 1;
    bool rowsAfterCarriageReturn = false;

    std::vector<std::string_view> NameViews() const { return {names.begin(), names.end()}; }
};

// Splits the header row off the first block. Throws InputFailure when the
// block holds no record with content.
LogHeader ReadLogHeader(const Block& first, char separator);

// The columns as a run reads them: ResolveColumns, then a decimal comma
// when the first row's numbers are written with one and nothing chose the
// mark (said in a notice).
std::optional<BatchColumns> MapLogColumns(const LogHeader& header, char separator, const ColumnChoice& choice,
                                          ColumnFailure& failure);

} // namespace kilnwise::atmosphere
