#include "cli/subcommand_flags.h"

#include "calc/errors.h"
#include "calc/number_text.h"

#include <string>

namespace kilnwise::cli {

long double ReadFlagNumber(std::string_view what, std::string_view flag, std::string_view text) {
    try {
        return TextToNumber(text);
    } catch (const EConvertError& e) {
        throw EConvertError(std::string(what) + " (" + std::string(flag) + "): " + e.what());
    }
}

} // namespace kilnwise::cli
