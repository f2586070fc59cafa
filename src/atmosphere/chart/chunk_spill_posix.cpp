#include "atmosphere/chart/chunk_spill.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

// The file is mapped in extents of many chunks, so that a long log needs
// few mappings (a process may hold some tens of thousands).
constexpr std::size_t ExtentBytes = std::size_t{4} << 20;

struct Extent {
    void* base = MAP_FAILED;
    ~Extent() {
        if (base != MAP_FAILED) munmap(base, ExtentBytes);
    }
};

class FileChunkSpill : public ChunkSpill {
public:
    explicit FileChunkSpill(int descriptor) : descriptor_(descriptor) {}
    ~FileChunkSpill() override { close(descriptor_); }

    std::optional<Kept> Keep(std::span<const double> rows) override {
        const std::size_t bytes = rows.size_bytes();
        if (bytes == 0 || bytes > ExtentBytes) return std::nullopt;
        const std::lock_guard lock(mutex_);
        // A chunk never straddles two extents.
        if (next_ / ExtentBytes != (next_ + bytes - 1) / ExtentBytes) next_ = (next_ / ExtentBytes + 1) * ExtentBytes;
        const auto* data = reinterpret_cast<const char*>(rows.data());
        for (std::size_t written = 0; written < bytes;) {
            const ssize_t count = pwrite(descriptor_, data + written, bytes - written,
                                         static_cast<off_t>(next_ + written));
            if (count < 0 && errno == EINTR) continue;
            // A short write that cannot go on (the disk full) keeps the
            // chunk in memory; the next one tries the same place again.
            if (count <= 0) return std::nullopt;
            written += static_cast<std::size_t>(count);
        }
        const std::size_t index = next_ / ExtentBytes;
        if (extents_.size() <= index) extents_.resize(index + 1);
        if (!extents_[index]) {
            auto extent = std::make_shared<Extent>();
            // Mapped ahead of the file's end: only rows already written are read.
            extent->base = mmap(nullptr, ExtentBytes, PROT_READ, MAP_SHARED, descriptor_,
                                static_cast<off_t>(index * ExtentBytes));
            if (extent->base == MAP_FAILED) return std::nullopt;
            extents_[index] = std::move(extent);
        }
        const auto* base = static_cast<const char*>(extents_[index]->base);
        Kept kept{reinterpret_cast<const double*>(base + next_ % ExtentBytes), extents_[index]};
        next_ += bytes;
        return kept;
    }

private:
    int descriptor_;
    std::mutex mutex_;
    std::size_t next_ = 0;
    std::vector<std::shared_ptr<Extent>> extents_;
};

} // namespace

std::shared_ptr<ChunkSpill> OpenChunkSpill(const std::string& folder) {
    std::string name = folder + "/chart-rows-XXXXXX";
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    unlink(name.c_str());
    return std::make_shared<FileChunkSpill>(descriptor);
}

} // namespace kilnwise::atmosphere
