#include "atmosphere/files/file_identity.h"

#include "atmosphere/files/utf16_windows.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace kilnwise::atmosphere {

namespace {

// Every kind of sharing: the data logger keeps appending, and log rotation
// renames or deletes the file while it is open here.
constexpr DWORD ShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::uint64_t Join(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return {information.dwVolumeSerialNumber, Join(information.nFileIndexHigh, information.nFileIndexLow)};
}

// errno for what CreateFileW and GetFileInformationByHandle say.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    default: return EIO;
    }
}

} // namespace

// The path is UTF-8; the wide call opens the very file named.
int OpenSharedForReading(const std::string& path) {
    const std::wstring widePath = WideFromUtf8(path);
    HANDLE handle = CreateFileW(widePath.c_str(), GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Windows refuses to open a folder with "access denied"; say what it is.
        const DWORD attributes = GetFileAttributesW(widePath.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        errno = folder ? EISDIR : ErrnoOf(error);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) CloseHandle(handle);  // errno set by _open_osfhandle
    return fd;
}

void CloseSharedFile(int fd) { _close(fd); }

// Straight from the handle: the C run time's _read marks a descriptor at
// its end once a read comes back empty and then reads nothing more until a
// seek, which would hide every row appended after the first wait.
std::int64_t ReadSharedFile(int fd, char* buffer, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
    if (handle == INVALID_HANDLE_VALUE || !ReadFile(handle, buffer, chunk, &got, nullptr)) {
        errno = ErrnoOf(GetLastError());
        return -1;
    }
    return got;
}

// A read at an offset moves a synchronous handle's file pointer, so it is
// put back where the reading goes on.
std::int64_t ReadSharedFileAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    LARGE_INTEGER current{};
    if (handle == INVALID_HANDLE_VALUE || !SetFilePointerEx(handle, LARGE_INTEGER{}, &current, FILE_CURRENT)) {
        errno = EIO;
        return -1;
    }
    std::size_t done = 0;
    bool failed = false;
    while (done < size) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFU);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, MAXDWORD));
        if (!ReadFile(handle, buffer + done, chunk, &got, &at)) {
            // Past the end is no failure: nothing more there.
            failed = GetLastError() != ERROR_HANDLE_EOF;
            break;
        }
        if (got == 0) break;
        done += got;
    }
    const bool restored = SetFilePointerEx(handle, current, nullptr, FILE_BEGIN) != 0;
    if (failed || !restored) {
        errno = EIO;
        return -1;
    }
    return static_cast<std::int64_t>(done);
}

std::optional<OpenFileStatus> StatusOfOpenFile(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)) {
        errno = EIO;
        return std::nullopt;
    }
    const bool regular =
        GetFileType(handle) == FILE_TYPE_DISK && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    return OpenFileStatus{IdentityOf(information), Join(information.nFileSizeHigh, information.nFileSizeLow),
                          Join(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime),
                          regular};
}

// A file deleted while another program holds it open keeps its name until
// it is closed but cannot be opened: no file under the name yet.
std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
    HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES, ShareEverything, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return IdentityOf(information);
}

} // namespace kilnwise::atmosphere
