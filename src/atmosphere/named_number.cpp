#include "atmosphere/named_number.h"

#include "calc/errors.h"
#include "calc/number_text.h"

#include <string>

namespace kilnwise::atmosphere {

long double ReadFlagNumber(std::string_view name, std::string_view text, NumberFormat format) {
    try {
        return TextToNumber(text, format);
    } catch (const EConvertError& e) {
        throw EConvertError(std::string(name) + ": " + e.what());
    }
}

} // namespace kilnwise::atmosphere
