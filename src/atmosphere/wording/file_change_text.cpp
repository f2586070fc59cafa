#include "atmosphere/wording/file_change_text.h"

#include "atmosphere/wording/failure_summary.h"
#include "atmosphere/wording/quoted.h"

namespace kilnwise::atmosphere {

namespace {

std::string_view ChangeText(FileChange change) {
    switch (change) {
    case FileChange::Truncated: return "was truncated";
    case FileChange::Rewritten: return "was rewritten";
    case FileChange::Replaced: return "was replaced by another file";
    case FileChange::None: break;
    }
    return "changed";
}

} // namespace

std::string FollowRestartText(std::string_view path, FileChange change) {
    return Quoted(path).append(" ").append(ChangeText(change)).append("; reading it again from its start");
}

std::string ChangedWhileReadText(std::string_view name, FileChange change, std::uint64_t sizeBefore,
                                 std::uint64_t sizeAfter) {
    std::string text = std::string(name).append(" ").append(ChangeText(change)).append(" while it was read");
    if (change == FileChange::Truncated) {
        return text.append(" (from ")
            .append(GroupedCount(sizeBefore))
            .append(" to ")
            .append(GroupedCount(sizeAfter))
            .append(sizeAfter == 1 ? " byte" : " bytes")
            .append("): the output is not the whole log");
    }
    return text.append(": the output is not of one log");
}

Failure ChangedWhileReadFailure(std::string_view name, FileChange change, std::uint64_t sizeBefore,
                                std::uint64_t sizeAfter) {
    return Failure{FailureStep::File, FailureKind::Changed, std::string(name), {},
                   ChangedWhileReadText(name, change, sizeBefore, sizeAfter)};
}

} // namespace kilnwise::atmosphere
