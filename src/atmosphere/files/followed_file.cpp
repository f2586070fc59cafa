#include "atmosphere/files/followed_file.h"

#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/failure_thrown.h"
#include "atmosphere/files/log_file.h"
#include "atmosphere/wording/log_read_text.h"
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
    const Outcome<int> opened = OpenLogDescriptor(path_, Quoted(path_), LogOpening::Followed);
    if (!opened) throw FailureThrown(opened.Fault());
    const int fd = *opened;
    const std::optional<OpenFileStatus> status = StatusOfOpenFile(fd);
    if (!status) {
        const int error = errno;
        CloseSharedFile(fd);
        throw FailureThrown(Failure{FailureStep::File, FailureKind::CannotOpen, path_, {},
                                    SystemErrorText("cannot open " + Quoted(path_), error)});
    }
    if (fd_ >= 0) CloseSharedFile(fd_);
    fd_ = fd;
    identity_ = status->identity;
    check_.Restart();
    found_ = FileChange::None;
}

// The bytes of a read that finds the file changed may be the new log's,
// read from the old one's offset: they are left out, and the log is read
// anew from its start after the next look.
std::size_t FollowedFile::Read(char* buffer, std::size_t size) {
    if (found_ != FileChange::None) return 0;
    const std::int64_t got = ReadSharedFile(fd_, buffer, size);
    if (got < 0) throw FailureThrown(CannotReadFailure(Quoted(path_), errno));
    if (got == 0) return 0;
    found_ = check_.AfterRead(fd_, std::string_view(buffer, static_cast<std::size_t>(got)));
    return found_ == FileChange::None ? static_cast<std::size_t>(got) : 0;
}

FileChange FollowedFile::Changed() {
    if (found_ != FileChange::None) return found_;
    const FileChange inPlace = check_.Look(fd_);
    if (inPlace != FileChange::None) return inPlace;
    const std::optional<FileIdentity> named = IdentityOfPath(path_);
    if (named && *named != identity_) return FileChange::Replaced;
    return FileChange::None;
}

void FollowedFile::Reopen() { Open(); }

} // namespace kilnwise::atmosphere
