#include "atmosphere/units/bare_co_check.h"

#include "calc/number_text.h"

namespace kilnwise::atmosphere {

std::optional<std::string> BareCoAboveOne(long double coPressure, NumberFormat format) {
    if (!(coPressure > 1)) return std::nullopt;
    const std::string given = NumberToText(coPressure, format);
    std::string text = "co: " + given + " is above 1, but CO without a unit is a fraction of 1 atm: ";
    if (coPressure <= 100) {
        return text + "if it is " + given + " %, that is " + NumberToText(coPressure / 100, format) +
               "; give the unit (" + given + "%, or 'CO (%)' in a log's header)";
    }
    if (coPressure <= 1000000) {
        return text + "if it is " + given + " ppm, that is " + NumberToText(coPressure / 1000000, format) +
               "; give the unit (" + given + "ppm, or 'CO (ppm)' in a log's header)";
    }
    return text + "it is too large for a percentage or ppm; give its unit";
}

} // namespace kilnwise::atmosphere
