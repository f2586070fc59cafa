#pragma once
// The one stderr line after a run in which some rows or cells failed.

#include <cstdint>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// "3 of 1,000,000 rows failed; first: line 17: probe: 'n/a' is not a valid
// floating point value"
std::string FailureSummary(std::uint64_t failed, std::uint64_t total, std::string_view noun,
                           std::string_view firstFailure);

// 1000000 -> "1,000,000"
std::string GroupedCount(std::uint64_t count);

} // namespace kilnwise::atmosphere
