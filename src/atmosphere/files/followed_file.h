#pragma once
// A log file read while a data logger appends to it, like tail -f: it
// reads what is there, says "nothing more for now" rather than "the end",
// and tells when the file was truncated or replaced under its name.

#include "atmosphere/files/file_identity.h"
#include "atmosphere/log/log_pipeline.h"

#include <cstdint>
#include <string>

namespace kilnwise::atmosphere {

enum class FileChange {
    None,
    Truncated,  // shorter now than what was read from it
    Replaced,   // the name leads to another file (log rotation)
};

class FollowedFile : public ByteSource {
public:
    // Opens the file; throws std::runtime_error "cannot open '<path>': <reason>".
    explicit FollowedFile(std::string path);
    ~FollowedFile() override;
    FollowedFile(const FollowedFile&) = delete;
    FollowedFile& operator=(const FollowedFile&) = delete;

    // 0 when there is nothing more for now. Throws "cannot read '<path>': <reason>".
    std::size_t Read(char* buffer, std::size_t size) override;

    // Asked when Read has nothing more: a file that is only gone from its
    // name (renamed away, deleted) is no change until another takes the name.
    FileChange Changed() const;

    // Opens the file under the name now, to read it from its start; throws
    // as the constructor does.
    void Reopen();

    const std::string& Path() const { return path_; }

private:
    void Open();

    std::string path_;
    int fd_ = -1;
    FileIdentity identity_;
    std::uint64_t read_ = 0;  // bytes read from the open file
};

} // namespace kilnwise::atmosphere
