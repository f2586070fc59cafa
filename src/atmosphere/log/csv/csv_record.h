#pragma once
// One CSV record split into fields, by the grammar described in
// csv_scanner.h, and fields written back so that they read the same.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

struct CsvField {
    std::string_view raw;    // the field's bytes as they appear in the input
    bool canonical = true;   // raw is valid RFC 4180 that reads back as the field's value
};

// Reads the record at the start of text into fields (at least one: an empty
// line is one empty field), which view text. Returns the record's length
// with its line ending (a line feed, a carriage return, or a carriage
// return and a line feed; none at the end of text) and sets record to its bytes without it. A quote
// left open makes the record run to the end of text. With keepFields, only
// that many of the first fields are kept, for a reader that wants no more:
// a record of millions of fields then costs no vector of millions.
std::size_t ReadRecord(std::string_view text, char separator, std::vector<CsvField>& fields,
                       std::string_view& record, std::size_t keepFields = static_cast<std::size_t>(-1));

// The value of a field: raw itself for an unquoted field, else the bytes
// with the quoting undone, stored in scratch.
std::string_view QuotedFieldValue(const CsvField& field, std::string& scratch);
inline std::string_view FieldValue(const CsvField& field, std::string& scratch) {
    return field.raw.empty() || field.raw.front() != '"' ? field.raw : QuotedFieldValue(field, scratch);
}

// Appends value as one field: as it is when it holds no quote, separator,
// carriage return or line feed, else quoted with its quotes doubled.
void AppendFieldValue(std::string& out, std::string_view value, char separator);

// Appends a field so that it reads back as the same value: its own bytes
// when they are canonical (so quoting that was not needed stays), else its
// value written by AppendFieldValue.
void AppendField(std::string& out, const CsvField& field, char separator, std::string& scratch);

} // namespace kilnwise::atmosphere
