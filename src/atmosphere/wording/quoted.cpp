#include "atmosphere/wording/quoted.h"

#include <cstdint>

namespace kilnwise::atmosphere {

namespace {

void AppendHexEscape(std::string& out, std::string_view prefix, unsigned value, int digits) {
    constexpr char Hex[] = "0123456789abcdef";
    out.append(prefix);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(Hex[(value >> shift) & 0xF]);
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The length of the valid UTF-8 sequence at text[at], and its code point;
// 0 when the bytes there are none (overlong forms and surrogates included).
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    std::uint32_t lowest;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

std::string EscapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendEscapedControls(out, text);
    return out;
}

void AppendEscapedControls(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default: AppendHexEscape(out, "\\x", c, 2); break;
            }
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        if (const std::size_t length = Utf8Sequence(text, i, code)) {
            // The C1 controls, and the line and paragraph separators some
            // terminals break lines at.
            if (code <= 0x9F || code == 0x2028 || code == 0x2029) {
                AppendHexEscape(out, "\\u", code, 4);
            } else {
                out.append(text.substr(i, length));
            }
            i += length;
            continue;
        }
        // Windows-1252 from 0xA0 on is Latin-1, the same code points.
        if (c >= 0xA0) {
            AppendUtf8(out, c);
        } else {
            AppendHexEscape(out, "\\x", c, 2);
        }
        ++i;
    }
}

} // namespace kilnwise::atmosphere
