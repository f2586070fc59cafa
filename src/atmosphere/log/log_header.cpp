#include "atmosphere/log/log_header.h"

#include "atmosphere/log/decimal_mark.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/csv/find_line_end.h"
#include "atmosphere/log/log_rows.h"
#include "atmosphere/wording/decimal_mark_text.h"
#include "atmosphere/wording/log_read_text.h"

namespace kilnwise::atmosphere {

namespace {

// The block starts the input with a "sep=" line and holds nothing else but
// line ends.
bool OnlySeparatorLine(const Block& block) {
    std::string_view text = block.bytes;
    if (block.firstLine != 1) return false;
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    const std::size_t end = FindLineEnd(text);
    if (end == std::string_view::npos || !SeparatorLine(text.substr(0, end))) return false;
    return text.find_first_not_of("\r\n", end) == std::string_view::npos;
}

} // namespace

bool ReadFirstBlock(const std::function<bool(Block&)>& next, Block& first) {
    bool more = next(first);
    while (true) {
        std::string_view text = first.bytes;
        const bool content = text.find_first_not_of("\r\n") != std::string_view::npos &&
                             text != ByteOrderMark.substr(0, text.size());
        if (content || !more) break;
        more = next(first);
    }
    // A "sep=" line with nothing after it in its block: the header is
    // in the blocks that follow, read on behind it.
    while (more && OnlySeparatorLine(first)) {
        Block following;
        more = next(following);
        if (more) first.bytes.append(following.bytes);
    }
    return more;
}

LogHeader ReadLogHeader(const Block& first, char separator) {
    LogHeader header;
    std::string_view text = first.bytes;
    // A spreadsheet's byte order mark stays in front of the output too, but
    // is not part of the first column's name.
    if (text.starts_with(ByteOrderMark)) {
        header.byteOrderMark = text.substr(0, ByteOrderMark.size());
        text.remove_prefix(ByteOrderMark.size());
    }
    std::string_view record;
    std::uint64_t line = first.firstLine;
    bool afterReturn = first.afterCarriageReturn;
    const std::size_t firstEnd = FindLineEnd(text);
    if (first.firstLine == 1 && firstEnd != std::string_view::npos && SeparatorLine(text.substr(0, firstEnd))) {
        std::size_t length = firstEnd + 1;
        if (text[firstEnd] == '\r' && length < text.size() && text[length] == '\n') ++length;
        header.separatorLine = text.substr(0, length);
        afterReturn = text[length - 1] == '\r';
        text.remove_prefix(length);
        ++line;
    }
    while (true) {
        if (text.empty()) throw InputFailure(NoHeaderFailure());
        const std::size_t length = ReadRecord(text, separator, header.fields, record);
        line += CountLineEnds(text.substr(0, length), afterReturn);
        afterReturn = text[length - 1] == '\r';
        text.remove_prefix(length);
        if (!record.empty()) break;
    }
    header.names.resize(header.fields.size());
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        std::string scratch;
        header.names[i] = FieldValue(header.fields[i], scratch);
    }
    header.rows = text;
    header.rowsFirstLine = line;
    header.rowsAfterCarriageReturn = afterReturn;
    return header;
}

std::optional<BatchColumns> MapLogColumns(const LogHeader& header, char separator, const ColumnChoice& choice,
                                          ColumnFailure& failure) {
    std::optional<BatchColumns> columns = ResolveColumns(header.NameViews(), choice, failure);
    if (!columns) return std::nullopt;
    const char locale = choice.numberFormat.decimalSymbol;
    const char mark = choice.decimalChosen ? locale : LogDecimalMark(header.rows, separator, *columns, locale);
    if (mark != locale) {
        UseDecimalMark(*columns, mark);
        columns->notices.push_back(DecimalMarkNotice(mark, locale, separator));
    }
    return columns;
}

} // namespace kilnwise::atmosphere
