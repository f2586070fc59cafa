#include "atmosphere/files/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kilnwise::atmosphere {

namespace {

FileIdentity IdentityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

// POSIX lets a file be renamed and deleted while it is open anyway.
int OpenSharedForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

void CloseSharedFile(int fd) { ::close(fd); }

std::int64_t ReadSharedFile(int fd, char* buffer, std::size_t size) {
    while (true) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

std::int64_t ReadSharedFileAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::optional<OpenFileStatus> StatusOfOpenFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    const auto modified = static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000000000U +
                          static_cast<std::uint64_t>(status.st_mtim.tv_nsec);
    return OpenFileStatus{IdentityOf(status), static_cast<std::uint64_t>(status.st_size), modified,
                          S_ISREG(status.st_mode)};
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOf(status);
}

} // namespace kilnwise::atmosphere
