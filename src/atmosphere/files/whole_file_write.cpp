#include "atmosphere/files/whole_file_write.h"

namespace kilnwise::atmosphere {

std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view contents) {
    WholeFileWriter writer(path);
    if (auto error = writer.Open()) return error;
    if (auto error = writer.Write(contents)) return error;
    return writer.Commit();
}

} // namespace kilnwise::atmosphere
