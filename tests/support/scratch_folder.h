#pragma once
// A new, empty folder under the system's temporary folder, for one test,
// removed with everything in it when the test is done with it.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace kilnwise::testing {

// Creates <temp>/<prefix>-<random> and returns its path; empty on failure.
inline std::filesystem::path MakeScratchFolder(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            temp / (std::string(prefix) + "-" + std::to_string(random() % 1000000000000ULL));
        if (std::filesystem::create_directory(candidate, error)) return candidate;
        if (error) return {};
    }
    return {};
}

// Path() is empty when no folder could be made: a test asserts it is not.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix) : path_(MakeScratchFolder(prefix)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes text, byte for byte, as the whole of the file name in the
    // folder; returns the file's path.
    std::filesystem::path Write(std::string_view name, std::string_view text) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

// Adds text at the end of the file, as a data logger adds its rows.
inline void AppendToFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::app).write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace kilnwise::testing
