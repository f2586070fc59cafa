#include "atmosphere/log/time_column.h"

#include <array>
#include <cctype>
#include <string>

namespace kilnwise::atmosphere {

bool NamesTimeColumn(std::string_view header) {
    std::string name;
    int depth = 0;
    for (char c : header) {
        if (c == '(' || c == '[') ++depth;
        if (depth == 0 && c != ' ' && c != '_' && c != '-' && c != '/' && c != '\t') {
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        if ((c == ')' || c == ']') && depth > 0) --depth;
    }
    constexpr std::array<std::string_view, 7> names = {"time",        "timestamp", "datetime", "dateandtime",
                                                       "timeofday",   "logtime",   "localtime"};
    for (std::string_view known : names) {
        if (name == known) return true;
    }
    return false;
}

} // namespace kilnwise::atmosphere
