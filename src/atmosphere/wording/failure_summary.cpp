#include "atmosphere/wording/failure_summary.h"

namespace kilnwise::atmosphere {

std::string GroupedCount(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string FailureSummary(std::uint64_t failed, std::uint64_t total, std::string_view noun,
                           std::string_view firstFailure) {
    return GroupedCount(failed) + " of " + GroupedCount(total) + " " + std::string(noun) + " failed; first: " +
           std::string(firstFailure);
}

} // namespace kilnwise::atmosphere
