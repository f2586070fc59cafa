#include "atmosphere/log/csv/csv_scanner.h"
#include "atmosphere/log/csv/find_last_byte.h"

#include <algorithm>
#include <cstring>

namespace kilnwise::atmosphere {

namespace {

const char* FindByte(const char* begin, const char* end, char byte) {
    return static_cast<const char*>(std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

} // namespace

const char* CsvScanner::Advance(const char* begin, const char* end) {
    const char* lastRecordEnd = nullptr;
    const char* p = begin;
    while (p < end) {
        if (state_ == State::Quoted) {
            const char* quote = FindByte(p, end, '"');
            if (quote == nullptr) break;
            p = quote + 1;
            state_ = State::QuotedQuote;
            continue;
        }
        if (state_ == State::QuotedQuote) {
            if (*p == '"') {
                state_ = State::Quoted;
                ++p;
                continue;
            }
            // The quote closed the section; what follows is read like the
            // rest of an unquoted field.
            state_ = State::Unquoted;
        }
        // Outside quotes every line feed ends a record, and a quote matters
        // only where it opens a field.
        const char* quote = FindByte(p, end, '"');
        const char* stretchEnd = quote != nullptr ? quote : end;
        const char* feed = FindLastByte(p, stretchEnd, '\n');
        const char* ret = FindLastByte(p, stretchEnd, '\r');
        const char* lineEnd = feed == nullptr ? ret : (ret == nullptr ? feed : std::max(feed, ret));
        if (lineEnd != nullptr) lastRecordEnd = lineEnd + 1;
        if (stretchEnd > p) {
            const char before = stretchEnd[-1];
            state_ = before == '\n' || before == '\r' || before == separator_ ? State::FieldStart : State::Unquoted;
        }
        if (quote == nullptr) break;
        if (state_ == State::FieldStart) {
            state_ = State::Quoted;
            quoteOpenedAt_ = offset_ + static_cast<std::uint64_t>(quote - begin);
        } else {
            state_ = State::Unquoted;
        }
        p = quote + 1;
    }
    offset_ += static_cast<std::uint64_t>(end - begin);
    return lastRecordEnd;
}

} // namespace kilnwise::atmosphere
