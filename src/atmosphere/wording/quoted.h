#pragma once
// How every message quotes a text the user or a file gave: 'like this',
// with what could change the message's look written visibly, so that a
// log's header or field can never start a line of its own, move the
// cursor or pass for another message ("0 rows failed").
//   "a\nb"   -> 'a\nb'        "a\tb" -> 'a\tb'      ESC -> \x1b   DEL -> \x7f
//   U+0085 and the other C1 controls -> \u0085
// A byte that is no part of valid UTF-8 is taken in the Windows Western code
// page, which is what a non-UTF-8 log almost always is: 0xB0 -> "°",
// 0xE9 -> "é"; its bytes 0x80 to 0x9F, and bytes that code page leaves
// unassigned, are written \x80 and so on. Messages are UTF-8 (a Windows
// console converts them, see cli/platform/console_text_windows.cpp).

#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// The text with every control character written visibly, without quotes.
std::string EscapedControls(std::string_view text);
// The same appended to out, for a message built in one string.
void AppendEscapedControls(std::string& out, std::string_view text);

inline std::string Quoted(std::string_view text) { return "'" + EscapedControls(text) + "'"; }
// Quoted(text) appended to out.
inline void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('\'');
    AppendEscapedControls(out, text);
    out.push_back('\'');
}

} // namespace kilnwise::atmosphere
