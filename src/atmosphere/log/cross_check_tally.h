#pragma once
// How far one measured reading and the probe disagreed over a log's rows:
// gathered per block, merged in input order, summed up on stderr; and the
// first notice a row's gas figures came with.

#include "atmosphere/gas/agreement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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
    // The first row's notice about its figures (a temperature beyond the
    // range the equilibria were fitted over), said once for the log.
    std::optional<std::string> firstNotice;

    void Merge(const CrossCheckTally& other) {
        dewPoint.Merge(other.dewPoint);
        co2.Merge(other.co2);
        if (!firstNotice) firstNotice = other.firstNotice;
    }
};

} // namespace kilnwise::atmosphere
