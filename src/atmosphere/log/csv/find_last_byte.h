#pragma once
// The last occurrence of a byte in [begin, end), or null.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kilnwise::atmosphere {

inline const char* FindLastByte(const char* begin, const char* end, char byte) {
    const auto size = static_cast<std::size_t>(end - begin);
#if defined(__GLIBC__)
    // glibc's vectorised search; the GNU extension is not available elsewhere.
    return static_cast<const char*>(memrchr(begin, byte, size));
#else
    const std::size_t at = std::string_view(begin, size).rfind(byte);
    return at == std::string_view::npos ? nullptr : begin + at;
#endif
}

} // namespace kilnwise::atmosphere
