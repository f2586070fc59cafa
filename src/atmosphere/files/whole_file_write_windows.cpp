#include "atmosphere/files/whole_file_write.h"

#include "atmosphere/files/utf16_windows.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kilnwise::atmosphere {

namespace {

std::string Reason(int error) { return std::string(std::strerror(error)); }

// The system's own words for an error of its wide calls, without the
// full stop and line break it ends them with.
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
    if (text != nullptr) LocalFree(text);
    while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L'.' ||
                              words.back() == L' '))
        words.pop_back();
    if (words.empty()) return "system error " + std::to_string(error);
    return Utf8FromWide(words);
}

// A name beside the target no other writer takes at the same time.
std::wstring TemporaryName(const std::wstring& target, unsigned attempt) {
    return target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount()) + L"-" +
           std::to_wstring(attempt) + L".partial";
}

} // namespace

WholeFileWriter::WholeFileWriter(std::string path) : requested_(std::move(path)) {}

WholeFileWriter::~WholeFileWriter() { Discard(); }

void WholeFileWriter::Discard() {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) _wunlink(WideFromUtf8(temporary_).c_str());
    temporary_.clear();
    open_ = false;
}

// The path is UTF-8; both files are named through the wide calls, so that
// the file written is the one asked for.
std::optional<std::string> WholeFileWriter::Open() {
    Discard();
    target_ = requested_;
    const std::wstring target = WideFromUtf8(target_);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Reason(EISDIR);
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return std::string(ReadOnlyTargetReason);
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring temporary = TemporaryName(target, attempt);
        fd_ = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd_ >= 0) {
            temporary_ = Utf8FromWide(temporary);
            open_ = true;
            return std::nullopt;
        }
        if (errno != EEXIST) return Reason(errno);
    }
    return Reason(EEXIST);
}

std::optional<std::string> WholeFileWriter::Write(std::string_view bytes) {
    if (!open_) return Reason(EBADF);
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int written = _write(fd_, bytes.data(), chunk);
        if (written < 0) {
            const int failure = errno;
            Discard();
            return Reason(failure);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// The contents reach the disk before the new file replaces the old one in
// one step, itself written through: a failed write leaves the old file as
// it was.
std::optional<std::string> WholeFileWriter::Commit() {
    if (!open_) return Reason(EBADF);
    std::optional<std::string> failure;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) failure = SystemReason(GetLastError());
    if (_close(fd_) != 0 && !failure) failure = Reason(errno);
    fd_ = -1;
    if (!failure && !MoveFileExW(WideFromUtf8(temporary_).c_str(), WideFromUtf8(target_).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = SystemReason(GetLastError());
    if (failure) {
        Discard();
        return failure;
    }
    temporary_.clear();
    open_ = false;
    return std::nullopt;
}

} // namespace kilnwise::atmosphere
