#pragma once
// A log read from, and rows written to, an open file descriptor: standard
// input and output, or a file the caller opened.

#include "atmosphere/files/byte_stream.h"

#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// Reads until the end; a read error throws with "cannot read <name>: <reason>".
class DescriptorSource : public ByteSource {
public:
    DescriptorSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    int fd_;
    std::string name_;
};

// Writes every byte or throws with "write error: <reason>".
class DescriptorSink : public ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    void Write(std::string_view bytes) override;

private:
    int fd_;
};

// "what: <the system's text for error>".
std::string SystemError(std::string_view what, int error);

} // namespace kilnwise::atmosphere
