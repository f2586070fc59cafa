#include "atmosphere/files/descriptor_stream.h"

#include "atmosphere/failure_thrown.h"
#include "atmosphere/wording/log_read_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kilnwise::atmosphere {

std::string SystemError(std::string_view what, int error) { return SystemErrorText(what, error); }

std::size_t DescriptorSource::Read(char* buffer, std::size_t size) {
    while (true) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw FailureThrown(CannotReadFailure(name_, errno));
    }
}

void DescriptorSink::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FailureThrown(CannotWriteFailure(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace kilnwise::atmosphere
