#include "cli/subcommand_flags.h"

#include "calc/errors.h"
#include "calc/number_text.h"

#include <string>

namespace kilnwise::cli {

long double ReadFlagNumber(std::string_view name, std::string_view text) {
    try {
        return TextToNumber(text);
    } catch (const EConvertError& e) {
        throw EConvertError(std::string(name) + ": " + e.what());
    }
}

} // namespace kilnwise::cli
