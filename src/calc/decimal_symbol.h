#pragma once
// How the locale's radix text becomes the decimal symbol; kept apart from the
// locale lookup so that the rule can be checked without installing locales.

#include "calc/internal_header.h"

namespace kilnwise::detail {

// The decimal symbol for a locale whose radix character is radixText: its one
// byte, or '.' when radixText is null, empty or longer than one byte (a
// multi-byte UTF-8 separator cannot be one 8-bit character of a number text).
char DecimalSymbolFromRadix(const char* radixText);

} // namespace kilnwise::detail
