#include "atmosphere/files/followed_file.h"

#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/wording/quoted.h"

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kilnwise::atmosphere {

FollowedFile::FollowedFile(std::string path) : path_(std::move(path)) { Open(); }

FollowedFile::~FollowedFile() {
    if (fd_ >= 0) CloseSharedFile(fd_);
}

void FollowedFile::Open() {
    const int fd = OpenSharedForReading(path_);
    if (fd < 0) throw std::runtime_error(SystemError("cannot open " + Quoted(path_), errno));
    const std::optional<OpenFileStatus> status = StatusOfOpenFile(fd);
    if (!status) {
        const int error = errno;
        CloseSharedFile(fd);
        throw std::runtime_error(SystemError("cannot open " + Quoted(path_), error));
    }
    if (fd_ >= 0) CloseSharedFile(fd_);
    fd_ = fd;
    identity_ = status->identity;
    read_ = 0;
}

std::size_t FollowedFile::Read(char* buffer, std::size_t size) {
    const std::int64_t got = ReadSharedFile(fd_, buffer, size);
    if (got < 0) throw std::runtime_error(SystemError("cannot read " + Quoted(path_), errno));
    read_ += static_cast<std::uint64_t>(got);
    return static_cast<std::size_t>(got);
}

FileChange FollowedFile::Changed() const {
    const std::optional<OpenFileStatus> status = StatusOfOpenFile(fd_);
    if (status && status->size < read_) return FileChange::Truncated;
    const std::optional<FileIdentity> named = IdentityOfPath(path_);
    if (named && *named != identity_) return FileChange::Replaced;
    return FileChange::None;
}

void FollowedFile::Reopen() { Open(); }

} // namespace kilnwise::atmosphere
