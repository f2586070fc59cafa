#include "atmosphere/log/cross_check_tally.h"

#include <cmath>
#include <cstddef>

namespace kilnwise::atmosphere {

void ReadingTally::Add(long double difference) {
    ++rows;
    sum += difference;
    if (std::fabs(difference) > std::fabs(largest)) largest = difference;
    ++bands[static_cast<std::size_t>(gas::AgreementOf(difference))];
}

void ReadingTally::Merge(const ReadingTally& other) {
    rows += other.rows;
    sum += other.sum;
    if (std::fabs(other.largest) > std::fabs(largest)) largest = other.largest;
    for (std::size_t i = 0; i < bands.size(); ++i) bands[i] += other.bands[i];
}

} // namespace kilnwise::atmosphere
