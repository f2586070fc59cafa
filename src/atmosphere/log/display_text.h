#pragma once
// A log's bytes as text for a person to read. The engine passes every byte
// of a log through as it is; a log written on a Windows machine in its
// Western code page carries bytes that are not UTF-8, such as 0xB0 for a
// degree sign, which the header's units read as that sign. Shown, such a
// byte is read the same way, as Windows-1252, rather than lost.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence (overlong forms, surrogates and values beyond U+10FFFF
// included); nothing when all of text is UTF-8.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text);

// text as UTF-8: its UTF-8 sequences as they are, every other byte read as
// Windows-1252 ("Temp (\xB0F)" -> "Temp (°F)"; the five bytes that code
// page leaves undefined become U+FFFD).
std::string DisplayUtf8(std::string_view text);

// The same for at most the first limit bytes of text, cut before the
// character that would cross the limit and ended with an ellipsis ("…")
// when text is longer: a field of many megabytes is shown as its start.
std::string DisplayUtf8(std::string_view text, std::size_t limit);

} // namespace kilnwise::atmosphere
