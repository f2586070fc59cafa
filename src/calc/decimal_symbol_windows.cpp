// LoadDecimalSymbol on Windows: the regional settings of the calling thread's
// locale, read into room for exactly one character and its terminating NUL.

#include "calc/decimal_symbol.h"
#include "calc/number_format.h"

#include <windows.h>

namespace kilnwise {

char LoadDecimalSymbol() {
    char symbol[2] = {};
    // A symbol longer than one character does not fit and the call fails.
    const int reply = GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, symbol, sizeof symbol);
    // An empty setting (only the NUL) falls back to '.' as well: the NUL
    // character must never be the separator a conversion looks for.
    return reply > 0 ? detail::DecimalSymbolFromRadix(symbol) : '.';
}

} // namespace kilnwise
