#include "atmosphere/log/csv/csv_record.h"

#include "atmosphere/log/csv/csv_bytes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace kilnwise::atmosphere {

namespace {

// Walks the separators, quotes, carriage returns and line feeds of a text
// sixteen bytes at a time (SSE2, which every x86-64 processor has), handing
// them out one by one: a row of short unquoted fields needs a few vector
// compares and one step per field.
class SpecialBytes {
public:
    SpecialBytes(char separator, const char* end) : separator_(_mm_set1_epi8(separator)), end_(end) {}

    // Continues the walk at p.
    void MoveTo(const char* p) {
        base_ = p;
        const std::size_t available = static_cast<std::size_t>(end_ - p);
        __m128i bytes;
        if (available >= 16) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        } else {
            alignas(16) char tail[16] = {};
            std::memcpy(tail, p, available);
            bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
        }
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, separator_), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        mask_ = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (available < 16) mask_ &= (1U << available) - 1;  // not the padding
    }

    // The next special byte, or end.
    const char* Next() {
        while (mask_ == 0) {
            if (end_ - base_ <= 16) return end_;
            MoveTo(base_ + 16);
        }
        const int at = std::countr_zero(mask_);  // the first byte is the lowest bit
        mask_ &= mask_ - 1;
        return base_ + at;
    }

private:
    __m128i separator_;
    const char* end_;
    const char* base_ = nullptr;
    unsigned mask_ = 0;
};

bool IsLineEnd(const char* p) { return *p == '\n' || *p == '\r'; }

// Just past the quote that closes the quoted section opening at p, or
// nullptr when none does before end.
const char* QuotedSectionEnd(const char* p, const char* end) {
    ++p;
    while (true) {
        const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
        if (quote == nullptr) return nullptr;
        p = quote + 1;
        if (p == end || *p != '"') return p;
        ++p;
    }
}

} // namespace

std::size_t ReadRecord(std::string_view text, char separator, std::vector<CsvField>& fields,
                       std::string_view& record, std::size_t keepFields) {
    fields.clear();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    SpecialBytes specials(separator, end);
    const char* fieldStart = begin;
    bool canonical = true;

    // A quoted field is canonical when its closing quote is its last byte;
    // an unquoted one when it holds no quote and no carriage return.
    // The walk over special bytes goes on across unquoted fields and jumps
    // over quoted sections.
    auto startField = [&](const char* p) {
        fieldStart = p;
        canonical = true;
        if (p < end && *p == '"') {
            const char* after = QuotedSectionEnd(p, end);
            canonical = after != nullptr && (after == end || *after == separator || IsLineEnd(after));
            specials.MoveTo(after != nullptr ? after : end);
        }
    };
    auto endField = [&](const char* p) __attribute__((always_inline)) {
        if (fields.size() == keepFields) return;
        fields.push_back(CsvField{std::string_view(fieldStart, static_cast<std::size_t>(p - fieldStart)), canonical});
    };

    specials.MoveTo(begin);
    startField(begin);
    while (true) {
        const char* p = specials.Next();
        if (p == end) {
            endField(end);
            record = text;
            return text.size();
        }
        if (*p == separator) {
            endField(p);
            startField(p + 1);
            continue;
        }
        if (IsLineEnd(p)) {
            endField(p);
            record = std::string_view(begin, static_cast<std::size_t>(p - begin));
            return record.size() + (*p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1);
        }
        canonical = false;  // a quote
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
    // Sixteen bytes at a time, then a plain loop: find_first_of calls
    // memchr once per byte of value, and every result text and every
    // failure's words pass through here.
    const auto special = [separator](char c) { return c == '"' || c == separator || c == '\r' || c == '\n'; };
    bool needsQuotes = false;
    std::size_t at = 0;
    if (value.size() >= 16) {
        const __m128i quote = _mm_set1_epi8('"'), sep = _mm_set1_epi8(separator);
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        for (; at + 16 <= value.size() && !needsQuotes; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + at));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, sep)),
                                              _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
            needsQuotes = _mm_movemask_epi8(hits) != 0;
        }
    }
    if (!needsQuotes) needsQuotes = std::any_of(value.begin() + static_cast<std::ptrdiff_t>(at), value.end(), special);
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

} // namespace kilnwise::atmosphere
