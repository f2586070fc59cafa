#include "atmosphere/chart/chunk_spill.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace kilnwise::atmosphere {

namespace {

class FileChunkSpill : public ChunkSpill {
public:
    explicit FileChunkSpill(int descriptor) : descriptor_(descriptor) {}
    ~FileChunkSpill() override { close(descriptor_); }

    std::optional<std::uint64_t> Keep(std::span<const double> rows) override {
        const std::lock_guard lock(mutex_);
        const auto* data = reinterpret_cast<const char*>(rows.data());
        const std::size_t bytes = rows.size_bytes();
        for (std::size_t written = 0; written < bytes;) {
            const ssize_t count = pwrite(descriptor_, data + written, bytes - written,
                                         static_cast<off_t>(next_ + written));
            if (count < 0 && errno == EINTR) continue;
            // A write that cannot go on (the disk full) keeps the chunk in
            // memory; the next one tries the same place again.
            if (count <= 0) return std::nullopt;
            written += static_cast<std::size_t>(count);
        }
        const std::uint64_t at = next_;
        next_ += bytes;
        return at;
    }

    bool Read(std::uint64_t at, std::span<double> into) const override {
        auto* data = reinterpret_cast<char*>(into.data());
        const std::size_t bytes = into.size_bytes();
        for (std::size_t read = 0; read < bytes;) {
            const ssize_t count = pread(descriptor_, data + read, bytes - read, static_cast<off_t>(at + read));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            read += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    int descriptor_;
    std::mutex mutex_;  // one Keep at a time; Read takes its place from the call
    std::uint64_t next_ = 0;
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
