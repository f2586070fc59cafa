#pragma once
// A log file read while a data logger appends to it, like tail -f: it
// reads what is there, says "nothing more for now" rather than "the end",
// and tells when the file was truncated, rewritten or replaced under its
// name.

#include "atmosphere/files/byte_stream.h"
#include "atmosphere/files/file_identity.h"
#include "atmosphere/files/read_check.h"

#include <string>

namespace kilnwise::atmosphere {

class FollowedFile : public ByteSource {
public:
    // Opens the file; throws std::runtime_error "cannot open '<path>': <reason>".
    explicit FollowedFile(std::string path);
    ~FollowedFile() override;
    FollowedFile(const FollowedFile&) = delete;
    FollowedFile& operator=(const FollowedFile&) = delete;

    // 0 when there is nothing more for now, and from the moment the bytes
    // read are found changed under it (those of that read are left out).
    // Throws "cannot read '<path>': <reason>".
    std::size_t Read(char* buffer, std::size_t size) override;

    // Asked when Read has nothing more: the file is shorter than what was
    // read, holds other bytes where they were read (rewritten in place), or
    // its name leads to another file. A file that is only gone from its
    // name (renamed away, deleted) is no change until another takes the name.
    FileChange Changed();

    // Opens the file under the name now, to read it from its start; throws
    // as the constructor does.
    void Reopen();

    const std::string& Path() const { return path_; }

private:
    void Open();

    std::string path_;
    int fd_ = -1;
    FileIdentity identity_;
    ReadCheck check_;  // of the bytes read from the open file
    FileChange found_ = FileChange::None;  // by a read, told at the next look
};

} // namespace kilnwise::atmosphere
