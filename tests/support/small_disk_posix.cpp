/*
 * Mounts a tmpfs of a given size on a scratch folder and uses up its space with a filler file. The
 * constructor ends either with mounted_ set or with a reason in unavailable_. LeaveFree refuses to
 * work unless mounted_ is set, so it cannot fill the machine's own disk.
 */
#include "support/small_disk.h"

#include "support/scratch_folder.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace kilnwise::testing {

SmallDisk::SmallDisk(std::uint64_t bytes) {
#if defined(__linux__)
    if (::geteuid() != 0) {
        unavailable_ = "a tmpfs is mounted by root only";
        return;
    }
    path_ = MakeScratchFolder("kilnwise-small-disk");
    if (path_.empty()) {
        unavailable_ = "no scratch folder for the mount";
        return;
    }
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        unavailable_ = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
#else
    (void)bytes;
    unavailable_ = "a tmpfs needs Linux";
#endif
}

SmallDisk::~SmallDisk() {
#if defined(__linux__)
    // Lazily: a test that failed may still hold a file open on it.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
#endif
    // Once detached, the path is a plain empty folder again; one left by a failed mount goes here
    // too.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::uint64_t SmallDisk::FreeBytes() const {
    struct statvfs status {};
    if (::statvfs(path_.c_str(), &status) != 0) return 0;
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}

bool SmallDisk::LeaveFree(std::uint64_t bytes) {
    if (!mounted_) return false;
    const std::uint64_t free = FreeBytes();
    // Also keeps the unsigned free - bytes below from wrapping.
    if (free <= bytes) return free == bytes;
    const std::string filler = (path_ / "filler").string();
    // Appending lets a later call extend the filler: going from 65536 free to 4096 adds 61440
    // bytes.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> block(free - bytes, 'f');
    std::size_t done = 0;
    // A write may take only part of the block; after an error the measurement below decides.
    while (done < block.size()) {
        const ssize_t written = ::write(fd, block.data() + done, block.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    // Asked for 5000 of 65536 free, the 60536 bytes written occupy 15 pages, 4096 stay free, and
    // the result is false.
    return FreeBytes() == bytes;
}

} // namespace kilnwise::testing
