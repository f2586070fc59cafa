#pragma once
// How every message quotes a text the user gave: 'like this'.

#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

inline std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

} // namespace kilnwise::atmosphere
