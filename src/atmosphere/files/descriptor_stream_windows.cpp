#include "atmosphere/files/descriptor_stream.h"

#include "atmosphere/failure_thrown.h"
#include "atmosphere/wording/log_read_text.h"

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace kilnwise::atmosphere {

namespace {

// The C run time's _read and _write take an unsigned int count.
constexpr std::size_t MaxChunk = INT_MAX;

} // namespace

std::string SystemError(std::string_view what, int error) { return SystemErrorText(what, error); }

std::size_t DescriptorSource::Read(char* buffer, std::size_t size) {
    const int got = ::_read(fd_, buffer, static_cast<unsigned>(std::min(size, MaxChunk)));
    if (got < 0) throw FailureThrown(CannotReadFailure(name_, errno));
    return static_cast<std::size_t>(got);
}

void DescriptorSink::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const int written = ::_write(fd_, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), MaxChunk)));
        if (written < 0) throw FailureThrown(CannotWriteFailure(errno));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace kilnwise::atmosphere
