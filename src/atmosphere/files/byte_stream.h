#pragma once
// The two byte streams the engine reads a log from and writes its output to.
// They live here, at the bottom of the engine, so that the files, the CSV
// reader and the log pipeline above them all share one declaration.

#include <cstddef>
#include <string_view>

namespace kilnwise::atmosphere {

// Where the log comes from. Read returns 0 at the end of the input and
// throws std::runtime_error, with the message for the user, when it cannot
// read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Where the output rows go. Write throws std::runtime_error, with the
// message for the user, when it cannot write.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::string_view bytes) = 0;
};

}  // namespace kilnwise::atmosphere
