#include "atmosphere/files/whole_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

std::string Reason(int error) { return std::string(std::strerror(error)); }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

// The file a chain of symbolic links ends at, even when that file does not
// exist yet: writing through a link must not turn it into a plain file.
std::optional<std::string> LinkedFile(std::string path, std::string& error) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::vector<char> text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0) {
            error = Reason(errno);
            return std::nullopt;
        }
        std::string next(text.data(), static_cast<std::size_t>(length));
        if (next.empty() || next.front() != '/') next = FolderOf(path) + "/" + next;
        path = std::move(next);
    }
    error = Reason(ELOOP);
    return std::nullopt;
}

// The permissions a newly created file would get: 0666 less the umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// A file nobody may write is refused as editors refuse it, root included,
// whom the system itself would let through.
std::optional<std::string> RefusedTarget(const std::string& path, const struct stat& status) {
    if ((status.st_mode & 0222) == 0) return std::string(ReadOnlyTargetReason);
    if (::access(path.c_str(), W_OK) != 0) return Reason(errno);
    return std::nullopt;
}

// The new file takes the old one's owner where the system allows it (root
// may give any; others only a group of their own), then its permissions,
// which a change of owner could have cleared.
bool TakeOver(int fd, const struct stat& status) {
    if (::geteuid() == 0) {
        if (::fchown(fd, status.st_uid, status.st_gid) != 0) return false;
    } else if (status.st_gid != ::getegid()) {
        // Not in that group: the file keeps this user's group.
        if (::fchown(fd, static_cast<uid_t>(-1), status.st_gid) != 0) errno = 0;
    }
    return ::fchmod(fd, status.st_mode & 07777) == 0;
}

// The rename is only lasting once the folder that holds it is on the disk.
// A file system that cannot sync a folder says EINVAL; that is no failure.
std::optional<std::string> SyncFolder(const std::string& path) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return std::nullopt;
    int error = ::fsync(folder) == 0 ? 0 : errno;
    ::close(folder);
    if (error == 0 || error == EINVAL || error == ENOTSUP) return std::nullopt;
    return "the new file is in place, but its folder could not be written to the disk: " + Reason(error);
}

} // namespace

WholeFileWriter::WholeFileWriter(std::string path) : requested_(std::move(path)) {}

WholeFileWriter::~WholeFileWriter() { Discard(); }

void WholeFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    open_ = false;
}

std::optional<std::string> WholeFileWriter::Open() {
    Discard();
    std::string error;
    const std::optional<std::string> linked = LinkedFile(requested_, error);
    if (!linked) return error;
    target_ = *linked;
    struct stat status {};
    const bool exists = ::stat(target_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return Reason(errno);
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or a pipe is no file that could be left half written,
        // and must not be replaced.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) return Reason(errno);
        open_ = true;
        return std::nullopt;
    }
    if (exists) {
        if (auto refused = RefusedTarget(target_, status)) return refused;
    }
    std::string temporary = TemporaryPattern(target_);
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) return Reason(errno);
    temporary_ = std::move(temporary);
    const bool owned = exists ? TakeOver(fd_, status) : ::fchmod(fd_, NewFileMode()) == 0;
    if (!owned) {
        const int failure = errno;
        Discard();
        return Reason(failure);
    }
    open_ = true;
    return std::nullopt;
}

std::optional<std::string> WholeFileWriter::Write(std::string_view bytes) {
    if (!open_) return Reason(EBADF);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            const int failure = errno;
            Discard();
            return Reason(failure);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::string> WholeFileWriter::Commit() {
    if (!open_) return Reason(EBADF);
    // A disk that fills late (delayed allocation, a network file system)
    // says so at the sync or the close, never later: both are checked
    // before the old file is given up.
    int failure = temporary_.empty() || ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && failure == 0) failure = errno;
    fd_ = -1;
    if (failure == 0 && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        Discard();
        return Reason(failure);
    }
    const bool replaced = !temporary_.empty();
    temporary_.clear();
    open_ = false;
    return replaced ? SyncFolder(target_) : std::nullopt;
}

} // namespace kilnwise::atmosphere
