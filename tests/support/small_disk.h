#pragma once
// A small disk of its own for a test that fills it: a tmpfs mounted on a
// new folder (root only, Linux only), with a filler file that leaves just
// the space asked for, unmounted with all it holds when the test is done.
// Where it cannot be had, Unavailable() says why, for the test's skip.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kilnwise::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::uint64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is mounted; why not, otherwise.
    const std::string& Unavailable() const { return unavailable_; }
    const std::filesystem::path& Path() const { return path_; }

    // Grows (never shrinks) the filler until at most bytes are free; false
    // when the free space cannot be brought there. Free space goes by
    // pages of 4 KiB, so a multiple of that is met exactly.
    bool LeaveFree(std::uint64_t bytes);
    std::uint64_t FreeBytes() const;

private:
    std::filesystem::path path_;
    std::string unavailable_;
    bool mounted_ = false;
};

} // namespace kilnwise::testing
