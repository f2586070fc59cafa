#pragma once
// How far one measured reading and the probe disagreed over a log's rows:
// gathered per block, merged in input order, summed up on stderr.

#include "atmosphere/gas/agreement.h"

#include <array>
#include <cstdint>

namespace kilnwise::atmosphere {

struct ReadingTally {
    std::uint64_t rows = 0;
    long double sum = 0;      // of the differences, %C, signed
    long double largest = 0;  // the difference of the largest size, signed
    std::array<std::uint64_t, 3> bands{};  // by gas::Agreement

    void Add(long double difference);
    void Merge(const ReadingTally& other);
    long double Mean() const { return rows == 0 ? 0 : sum / static_cast<long double>(rows); }
};

struct CrossCheckTally {
    ReadingTally dewPoint;
    ReadingTally co2;

    void Merge(const CrossCheckTally& other) {
        dewPoint.Merge(other.dewPoint);
        co2.Merge(other.co2);
    }
};

} // namespace kilnwise::atmosphere
