#include "atmosphere/files/whole_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kilnwise::atmosphere {

namespace {

std::string TemporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The permissions a newly created file would get: 0666 less the umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// A device or a pipe (/dev/stdout, /dev/full) is written in place: it is
// no file that could be left half written, and it must not be replaced.
std::optional<std::string> WriteInPlace(const std::string& path, std::string_view contents) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return std::string(std::strerror(errno));
    int error = WriteAll(fd, contents) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return std::string(std::strerror(error));
    return std::nullopt;
}

} // namespace

std::optional<std::string> WriteFileWhole(const std::string& requested, std::string_view contents) {
    // Through a symbolic link to the file it names, which is what gets
    // replaced.
    std::string path = requested;
    struct stat status {};
    if (::stat(requested.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return WriteInPlace(requested, contents);
        if (char* resolved = ::realpath(requested.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }
    std::string temporary = TemporaryPattern(path);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::string(std::strerror(errno));
    const bool written = ::fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, contents);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

} // namespace kilnwise::atmosphere
