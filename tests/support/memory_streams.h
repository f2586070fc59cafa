#pragma once
// A furnace log held in memory as the pipeline's source, and its output
// collected in memory, for the tests and the fuzz target of the log reading.

#include "atmosphere/log/log_pipeline.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kilnwise::testing {

// Hands out its text at most readSize bytes per call, so that records and
// quotes straddle the reads.
class TextSource : public atmosphere::ByteSource {
public:
    TextSource(std::string_view text, std::size_t readSize) : text_(text), readSize_(readSize) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, readSize_, text_.size()});
        std::memcpy(buffer, text_.data(), count);
        text_.remove_prefix(count);
        return count;
    }

private:
    std::string_view text_;
    std::size_t readSize_;
};

class TextSink : public atmosphere::ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

} // namespace kilnwise::testing
