#include "atmosphere/wording/decimal_mark_text.h"

namespace kilnwise::atmosphere {

std::string DecimalMarkNotice(char mark, char localeMark, char separator) {
    const std::string log(1, mark);
    const std::string locale(1, localeMark);
    // The option names the user's own symbol, to go back to it.
    const std::string back = "; give --decimal " + locale + " to read '" + locale + "')";
    if (mark == '.' && separator == ',') {
        return "decimal mark: '.' for this log, as ',' separates its fields and so is no decimal mark in them "
               "(the locale's is '" + locale + "'" + back;
    }
    return "decimal mark: '" + log + "' for this log, as its numbers are written (the locale's is '" + locale + "'" +
           back;
}

} // namespace kilnwise::atmosphere
