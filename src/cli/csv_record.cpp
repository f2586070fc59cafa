#include "cli/csv_record.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kilnwise::cli {

namespace {

// Finds the next separator, quote, carriage return or line feed eight
// bytes at a time: an unquoted field is all the scanning most rows need.
constexpr std::uint64_t Broadcast(unsigned char byte) { return 0x0101010101010101ULL * byte; }

class SpecialBytes {
public:
    explicit SpecialBytes(char separator)
        : separator_(separator), separatorWord_(Broadcast(static_cast<unsigned char>(separator))) {}

    const char* Find(const char* p, const char* end) const {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t found = ZeroBytes(word ^ separatorWord_) | ZeroBytes(word ^ QuoteWord) |
                                        ZeroBytes(word ^ ReturnWord) | ZeroBytes(word ^ FeedWord);
            if (found != 0) return p + std::countr_zero(found) / 8;  // little-endian: first byte lowest
            p += 8;
        }
        while (p < end && *p != separator_ && *p != '"' && *p != '\r' && *p != '\n') ++p;
        return p;
    }

private:
    static constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    // 0x80 in exactly the bytes of word that are zero.
    static std::uint64_t ZeroBytes(std::uint64_t word) { return ~(((word & Low7) + Low7) | word | Low7); }

    static constexpr std::uint64_t QuoteWord = Broadcast('"');
    static constexpr std::uint64_t ReturnWord = Broadcast('\r');
    static constexpr std::uint64_t FeedWord = Broadcast('\n');
    char separator_;
    std::uint64_t separatorWord_;
};

bool IsLineEnd(const char* p, const char* end) {
    return *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] == '\n'));
}

// The end of the field that starts at p: a separator, a line ending, or
// the end of text. A quoted field is canonical when its closing quote is
// its last byte; an unquoted one when it holds no quote and no carriage
// return.
const char* FieldEnd(const char* p, const char* end, char separator, bool& canonical) {
    canonical = true;
    if (p < end && *p == '"') {
        ++p;
        while (true) {
            const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
            if (quote == nullptr) {
                canonical = false;
                return end;
            }
            p = quote + 1;
            if (p < end && *p == '"') {
                ++p;
                continue;
            }
            break;
        }
        if (p == end || *p == separator || IsLineEnd(p, end)) return p;
        canonical = false;
    }
    const SpecialBytes specials(separator);
    while (p < end) {
        p = specials.Find(p, end);
        if (p == end || *p == separator) break;
        if (*p != '"' && IsLineEnd(p, end)) break;
        canonical = false;  // a quote or a lone carriage return
        ++p;
    }
    return p;
}

} // namespace

std::size_t ReadRecord(std::string_view text, char separator, std::vector<CsvField>& fields,
                       std::string_view& record) {
    fields.clear();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (true) {
        CsvField field;
        const char* fieldEnd = FieldEnd(p, end, separator, field.canonical);
        field.raw = std::string_view(p, static_cast<std::size_t>(fieldEnd - p));
        fields.push_back(field);
        if (fieldEnd < end && *fieldEnd == separator) {
            p = fieldEnd + 1;
            continue;
        }
        record = std::string_view(begin, static_cast<std::size_t>(fieldEnd - begin));
        std::size_t length = record.size();
        if (fieldEnd < end) length += *fieldEnd == '\r' && fieldEnd + 1 < end ? 2 : 1;
        return length;
    }
}

std::string_view QuotedFieldValue(const CsvField& field, std::string& scratch) {
    const std::string_view raw = field.raw;
    if (field.canonical && raw.find("\"\"", 1) == std::string_view::npos) return raw.substr(1, raw.size() - 2);
    scratch.clear();
    std::size_t i = 1;
    while (i < raw.size()) {
        const char c = raw[i++];
        if (c != '"') {
            scratch.push_back(c);
        } else if (i < raw.size() && raw[i] == '"') {
            scratch.push_back('"');
            ++i;
        } else {
            scratch.append(raw.substr(i));  // after the closing quote, every byte is data
            break;
        }
    }
    return scratch;
}

void AppendFieldValue(std::string& out, std::string_view value, char separator) {
    // A plain loop: find_first_of calls memchr once per byte of value, and
    // every result text passes through here.
    const bool needsQuotes = std::any_of(value.begin(), value.end(), [separator](char c) {
        return c == '"' || c == separator || c == '\r' || c == '\n';
    });
    if (!needsQuotes) {
        out.append(value);
        return;
    }
    out.push_back('"');
    for (const char c : value) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendField(std::string& out, const CsvField& field, char separator, std::string& scratch) {
    if (field.canonical) {
        out.append(field.raw);
    } else {
        AppendFieldValue(out, FieldValue(field, scratch), separator);
    }
}

} // namespace kilnwise::cli
