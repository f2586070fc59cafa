#include "atmosphere/files/input_file.h"

#include "atmosphere/files/utf16_windows.h"

#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <cerrno>

namespace kilnwise::atmosphere {

// The path is UTF-8; the wide call opens the very file named.
int OpenInputFile(const std::string& path) {
    const std::wstring widePath = WideFromUtf8(path);
    const int fd = _wopen(widePath.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows refuses to open a folder with "permission denied"; say what it is.
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(widePath.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) errno = EISDIR;
    }
    return fd;
}

bool CloseInputFile(int fd) { return _close(fd) == 0; }

} // namespace kilnwise::atmosphere
