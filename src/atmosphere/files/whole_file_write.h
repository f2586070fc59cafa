#pragma once
// A file written whole or not at all.

#include <optional>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// Writes contents to a temporary file in path's folder and renames it to
// path once every byte is written and the file closed, so that a reader
// never sees a part of it and a failure leaves nothing behind (and an
// earlier file of that name untouched). Returns the reason on failure
// ("No space left on device").
std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view contents);

} // namespace kilnwise::atmosphere
