// LoadDecimalSymbol where the C library describes locales (glibc and the like).

#include "calc/decimal_symbol.h"

#include <langinfo.h>
#include <locale.h>

#include "calc/number_format.h"

// GCC announces AddressSanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KILNWISE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KILNWISE_LEAK_CHECKED 1
#endif
#endif
#if defined(KILNWISE_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace kilnwise {

namespace {

// glibc's newlocale keeps a copy of LOCPATH, when set, that it never frees.
// The leak checker of sanitizer builds would fail every program that reads
// the symbol under LOCPATH for memory that is not ours.
locale_t NewUserNumericLocale() {
#if defined(KILNWISE_LEAK_CHECKED)
    __lsan::ScopedDisabler ignoreLibraryLeak;
#endif
    return newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
}

} // namespace

char LoadDecimalSymbol() {
    // A private locale object resolves LC_ALL / LC_NUMERIC / LANG like
    // setlocale(LC_NUMERIC, "") would, without switching the process's global
    // locale: other code (the C library's own printf, Qt) keeps its "C" radix.
    locale_t userLocale = NewUserNumericLocale();
    if (userLocale == static_cast<locale_t>(nullptr)) {
        return '.';
    }
    const char symbol = detail::DecimalSymbolFromRadix(nl_langinfo_l(RADIXCHAR, userLocale));
    freelocale(userLocale);
    return symbol;
}

} // namespace kilnwise
