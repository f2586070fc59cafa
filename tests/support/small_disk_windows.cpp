#include "support/small_disk.h"

namespace kilnwise::testing {

// Windows has no disk a test could mount and fill; the tests skip there.
SmallDisk::SmallDisk(std::uint64_t) { unavailable_ = "a small disk is mounted on Linux only"; }

SmallDisk::~SmallDisk() = default;

std::uint64_t SmallDisk::FreeBytes() const { return 0; }

bool SmallDisk::LeaveFree(std::uint64_t) { return false; }

} // namespace kilnwise::testing
