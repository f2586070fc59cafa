#include "atmosphere/files/read_check.h"

#include "atmosphere/files/file_identity.h"

#include <algorithm>

namespace kilnwise::atmosphere {

namespace {

// Whether the file holds expected at offset. A file that cannot be read
// back (a network share that dropped) is not said to have changed: the
// next read tells.
bool HoldsAt(int fd, std::uint64_t offset, std::string_view expected, std::string& scratch) {
    if (expected.empty()) return true;
    scratch.resize(expected.size());
    const std::int64_t got = ReadSharedFileAt(fd, offset, scratch.data(), scratch.size());
    if (got < 0) return true;
    return static_cast<std::size_t>(got) == expected.size() && std::string_view(scratch) == expected;
}

} // namespace

FileChange ReadCheck::AfterRead(int fd, std::string_view bytes) {
    const FileChange change = Compare(fd, read_ + bytes.size(), true);
    if (change == FileChange::None) Add(bytes);
    return change;
}

FileChange ReadCheck::Look(int fd) { return Compare(fd, read_, false); }

FileChange ReadCheck::Compare(int fd, std::uint64_t needed, bool onlyWhenMoved) {
    const std::optional<OpenFileStatus> status = StatusOfOpenFile(fd);
    // A pipe or a terminal has no bytes to read back.
    if (!status || !status->regular) return FileChange::None;
    // A file only becomes shorter by a truncation, whether or not its
    // reading had gone past its new end.
    sizeNow_ = status->size;
    largest_ = std::max({largest_, needed, sizeNow_});
    if (sizeNow_ < largest_) return FileChange::Truncated;
    const Stamp stamp{status->size, status->modified};
    if (onlyWhenMoved && lastWhole_ == stamp) return FileChange::None;
    if (!StillHeld(fd)) return FileChange::Rewritten;
    lastWhole_ = stamp;
    return FileChange::None;
}

bool ReadCheck::StillHeld(int fd) const {
    std::string scratch;
    return HoldsAt(fd, 0, head_, scratch) && HoldsAt(fd, read_ - window_.size(), window_, scratch);
}

void ReadCheck::Add(std::string_view bytes) {
    read_ += bytes.size();
    if (head_.size() < HeadBytes) head_.append(bytes.substr(0, HeadBytes - head_.size()));
    if (bytes.size() >= WindowBytes) {
        window_.assign(bytes.substr(bytes.size() - WindowBytes));
        return;
    }
    window_.append(bytes);
    if (window_.size() > WindowBytes) window_.erase(0, window_.size() - WindowBytes);
}

} // namespace kilnwise::atmosphere
