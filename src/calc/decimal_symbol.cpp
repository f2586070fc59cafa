#include "calc/decimal_symbol.h"

#include <langinfo.h>
#include <locale.h>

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

void LoadDecimalSymbol() {
    // A private locale object resolves LC_ALL / LC_NUMERIC / LANG like
    // setlocale(LC_NUMERIC, "") would, without switching the process's global
    // locale: other code (the C library's own printf, Qt) keeps its "C" radix.
    locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) {
        DecimalSymbol = '.';
        return;
    }
    DecimalSymbol = detail::DecimalSymbolFromRadix(nl_langinfo_l(RADIXCHAR, userLocale));
    freelocale(userLocale);
}

} // namespace kilnwise
