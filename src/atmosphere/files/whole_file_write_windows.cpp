#include "atmosphere/files/whole_file_write.h"

#include "atmosphere/files/utf16_windows.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kilnwise::atmosphere {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int written = _write(fd, bytes.data(), chunk);
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// The whole contents go to a new file beside the target, which then
// replaces it in one step: a failed write leaves the old file as it was.
// The path is UTF-8; both files are named through the wide calls, so that
// the file written is the one asked for.
std::optional<std::string> WriteFileWhole(const std::string& path, std::string_view contents) {
    const std::wstring target = WideFromUtf8(path);
    const std::wstring temporary = target + L".kilnwise-partial";
    const int fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) return std::string(std::strerror(errno));
    int error = WriteAll(fd, contents) ? 0 : errno;
    if (_close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    if (error != 0) {
        _wunlink(temporary.c_str());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

} // namespace kilnwise::atmosphere
