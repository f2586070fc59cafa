#include "workbench/window/log_file_descriptor.h"

#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <windows.h>

#include <cerrno>
#include <string>

namespace kilnwise::workbench {

namespace {

// The wide calls open the very file named, whatever the code page.
std::wstring WidePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

} // namespace

int OpenLogForReading(const QString& path) {
    const std::wstring widePath = WidePath(path);
    const int fd = _wopen(widePath.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows refuses to open a folder with "permission denied"; say what it is.
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(widePath.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) errno = EISDIR;
    }
    return fd;
}

int CreateForWriting(const QString& path) {
    return _wopen(WidePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

bool CloseDescriptor(int fd) { return _close(fd) == 0; }

} // namespace kilnwise::workbench
