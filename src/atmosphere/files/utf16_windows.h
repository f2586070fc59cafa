#pragma once
// Windows only: between the UTF-8 the program carries inside and the UTF-16
// the system's wide-character calls take. Every name that reaches Windows
// goes through the wide calls, so that a name outside the ANSI code page
// ("Pec_č.csv", "炉.csv") is neither changed by best fit nor turned into '?'.

#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// UTF-8 to UTF-16; a byte that is no UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

} // namespace kilnwise::atmosphere
