#include "calc/decimal_symbol.h"

#include "calc/number_text.h"

namespace kilnwise {

char DecimalSymbol = '.';

namespace detail {

char DecimalSymbolFromRadix(const char* radixText) {
    if (radixText == nullptr || radixText[0] == '\0' || radixText[1] != '\0') {
        return '.';
    }
    return radixText[0];
}

} // namespace detail

} // namespace kilnwise
