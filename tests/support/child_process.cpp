/*
 * Runs a child with its streams in files of one folder and reads the output back once the child
 * has ended, so neither stream needs draining while it runs.
 */
#include "support/child_process.h"

#include <fstream>
#include <iterator>

namespace kilnwise::testing {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ChildOutcome RunChildCapturing(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                               const std::filesystem::path& folder, const std::optional<std::string>& stdinText,
                               ChildStdout outTarget) {
    ChildStreams streams{{}, folder / "stdout", folder / "stderr", outTarget};
    if (stdinText) {
        streams.in = folder / "stdin";
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the child opens it.
        std::ofstream(streams.in, std::ios::binary) << *stdinText;
    }
    // A file left from an earlier run in the same folder must not be read back.
    std::error_code ignored;
    // With a full or closed stdout nothing rewrites this file, so old text would pass for new
    // output.
    std::filesystem::remove(streams.out, ignored);
    ChildOutcome outcome;
    outcome.status = RunChild(argv, environment, streams);
    outcome.out = ReadWholeFile(streams.out);
    outcome.err = ReadWholeFile(streams.err);
    return outcome;
}

} // namespace kilnwise::testing
