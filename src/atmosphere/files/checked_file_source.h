#pragma once
// A log read once through from an open file, that fails the run when the
// file changes under it: a log truncated while it is processed, or
// truncated and written anew, would otherwise end as if it were done, its
// output short or of two logs.

#include "atmosphere/files/descriptor_stream.h"
#include "atmosphere/files/read_check.h"

#include <string>

namespace kilnwise::atmosphere {

class CheckedFileSource : public ByteSource {
public:
    // name as the messages say it: "'furnace.csv'", "standard input". A
    // pipe or a terminal is read as DescriptorSource reads it.
    CheckedFileSource(int fd, std::string name) : fd_(fd), name_(name), source_(fd, std::move(name)) {}

    // Throws as DescriptorSource does, and with ChangedWhileReadText's
    // words once the file no longer holds what was read of it: at the read
    // that finds it, or at the end (a read that gives nothing).
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    int fd_;
    std::string name_;
    DescriptorSource source_;
    ReadCheck check_;
};

} // namespace kilnwise::atmosphere
