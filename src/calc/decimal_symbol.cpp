/*
 * Reduces a locale's radix text to one byte, reading at most its first two.
 */
#include "calc/decimal_symbol.h"


namespace kilnwise {

namespace detail {

char DecimalSymbolFromRadix(const char* radixText) {
    // The tests run in this order so that byte 1 is read only once byte 0 is known not to be NUL.
    if (radixText == nullptr || radixText[0] == '\0' || radixText[1] != '\0') {
        return '.';
    }
    return radixText[0];
}

} // namespace detail

} // namespace kilnwise
