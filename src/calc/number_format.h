#pragma once
// How number texts are written where they are read and shown: the user's
// decimal symbol, passed to every conversion by the caller that read it, so
// that one conversion never sees two symbols and nothing process-wide
// changes under a running calculation.

namespace kilnwise {

struct NumberFormat {
    // The character between the integer part and the fraction.
    char decimalSymbol = '.';

    bool operator==(const NumberFormat&) const = default;
};

// The decimal symbol of the user's regional settings: on Windows the calling
// thread's locale (LOCALE_SDECIMAL), elsewhere the numeric locale of the
// environment (LC_ALL, LC_NUMERIC, LANG, as the C library resolves them),
// read without touching the process's global locale. '.' when the setting
// cannot be had as exactly one byte.
char LoadDecimalSymbol();

inline NumberFormat LoadNumberFormat() { return {LoadDecimalSymbol()}; }

} // namespace kilnwise
