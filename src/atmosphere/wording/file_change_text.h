#pragma once
// What the user reads when a log changes under the program reading it: a
// followed log read again from its start, a log processed once through
// that was cut short or rewritten before its end.

#include "atmosphere/file_change.h"
#include "atmosphere/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// For a followed log (change is not None):
//   "'furnace.csv' was truncated; reading it again from its start"
//   "'furnace.csv' was rewritten; reading it again from its start"
//   "'furnace.csv' was replaced by another file; reading it again from its start"
std::string FollowRestartText(std::string_view path, FileChange change);

// For a log read once through, named as its messages name it ("'furnace.csv'",
// "standard input"); a truncated one's size before and after:
//   "'furnace.csv' was truncated while it was read (from 1,048,576 to 4,096
//    bytes): the output is not the whole log"
//   "'furnace.csv' was rewritten while it was read: the output is not of
//    one log"
std::string ChangedWhileReadText(std::string_view name, FileChange change, std::uint64_t sizeBefore,
                                 std::uint64_t sizeAfter);

// The same as the failure of the file (FailureKind::Changed), charged to
// name.
Failure ChangedWhileReadFailure(std::string_view name, FileChange change, std::uint64_t sizeBefore,
                                std::uint64_t sizeAfter);

} // namespace kilnwise::atmosphere
