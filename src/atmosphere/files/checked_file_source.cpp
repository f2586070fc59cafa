#include "atmosphere/files/checked_file_source.h"

#include "atmosphere/failure_thrown.h"
#include "atmosphere/wording/file_change_text.h"

namespace kilnwise::atmosphere {

std::size_t CheckedFileSource::Read(char* buffer, std::size_t size) {
    const std::size_t got = source_.Read(buffer, size);
    const FileChange change = got > 0 ? check_.AfterRead(fd_, std::string_view(buffer, got)) : check_.Look(fd_);
    if (change == FileChange::None) return got;
    throw FailureThrown(ChangedWhileReadFailure(name_, change, check_.LargestSize(), check_.SizeNow()));
}

} // namespace kilnwise::atmosphere
