#include "cli/shell/stdout_close.h"

#include "cli/shell/error_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace kilnwise::cli {

int CloseStdout(int status, std::ostream& err) {
    // errno still holds the reason of the write that failed, when one did.
    std::cout.flush();
    bool failed = std::cout.bad() || std::ferror(stdout) != 0;
    int error = failed ? errno : 0;
    const bool pending = std::fflush(stdout) != 0;
    if (pending) {
        failed = true;
        error = errno;
    }
    // Closing a stdout that was closed from the start is no failure when
    // nothing was written to it.
    if (std::fclose(stdout) != 0 && (failed || errno != EBADF)) {
        if (!failed) error = errno;
        failed = true;
    }
    if (!failed) return status;
    return ReportFailure(err, error != 0 ? "write error: " + std::string(std::strerror(error)) : "write error");
}

} // namespace kilnwise::cli
