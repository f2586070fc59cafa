#pragma once
// Finds where the records of a CSV stream end, block by block, without
// splitting the records into fields.
//
// The grammar, shared with ReadRecord (csv_record.h), is RFC 4180 read
// leniently so that no byte sequence is refused:
//  - a record ends at a line feed or a carriage return outside quotes; a
//    carriage return and a line feed together are one line ending;
//  - a quote opens a quoted section only as the first byte of a field; in
//    it, separators and line breaks are data and a doubled quote is one
//    quote; the next single quote closes it;
//  - any other quote (inside an unquoted field, or after a closing quote)
//    is an ordinary byte, and bytes after a closing quote up to the next
//    separator belong to the field.
// Quotes are rare in furnace logs, so the scan jumps from quote to quote
// with memchr and only looks at line ends in between.

#include <cstddef>
#include <cstdint>

namespace kilnwise::atmosphere {

class CsvScanner {
public:
    explicit CsvScanner(char separator) : separator_(separator) {}

    // Scans the bytes that follow those of the previous calls and returns
    // one past the last record-ending line feed or carriage return among
    // them, or nullptr when none ends a record. The first call starts at the start of a record.
    const char* Advance(const char* begin, const char* end);

    // Passes over bytes at the start of the stream that belong to no
    // record, such as a byte order mark.
    void Skip(std::size_t bytes) { offset_ += bytes; }

    // True while the scanned bytes end inside a quoted section; then
    // QuoteOpenedAt() is the stream offset of the quote that opened it.
    bool InsideQuotes() const { return state_ == State::Quoted; }
    std::uint64_t QuoteOpenedAt() const { return quoteOpenedAt_; }

private:
    enum class State : std::uint8_t {
        FieldStart,   // a quote here opens a quoted section
        Unquoted,     // a quote here is data
        Quoted,
        QuotedQuote,  // a quote inside a quoted section: doubled or closing
    };

    char separator_;
    State state_ = State::FieldStart;
    std::uint64_t offset_ = 0;  // stream offset of the next byte to scan
    std::uint64_t quoteOpenedAt_ = 0;
};

} // namespace kilnwise::atmosphere
