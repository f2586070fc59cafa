#include "cli/platform/platform_files.h"

#include "atmosphere/files/utf16_windows.h"

#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <cerrno>
#include <cstdio>

namespace kilnwise::cli {

using atmosphere::Utf8FromWide;
using atmosphere::WideFromUtf8;

void UseBinaryStandardStreams() {
    // In text mode the C run time would turn LF into CR LF on output and
    // stop reading input at the first Ctrl-Z byte.
    std::fflush(nullptr);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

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

void CloseInputFile(int fd) { _close(fd); }

} // namespace kilnwise::cli
