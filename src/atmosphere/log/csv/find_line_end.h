#pragma once
// The first carriage return or line feed of a text, or npos: one pass,
// where find_first_of("\r\n") calls memchr once for each byte, a cost a
// line of many megabytes feels.

#include <algorithm>
#include <string_view>

namespace kilnwise::atmosphere {

inline std::size_t FindLineEnd(std::string_view text) {
    const auto at = std::find_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

} // namespace kilnwise::atmosphere
