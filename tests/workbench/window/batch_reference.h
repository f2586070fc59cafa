#pragma once
// What the workbench is held to: kilnwise-calc batch, built in the same
// tree, run on the same file with the same choices; and generated logs to
// run them on.

#include "support/child_process.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::testing {

struct BatchReference {
    int status = -1;
    std::string out;
    // Its stderr lines without the program's name, each ended by a line
    // feed: the workbench's notices must be these.
    std::string notices;
};

// kilnwise-calc batch <log> <arguments> under the C locale (decimal point),
// the log named with native separators as a Windows user types it.
inline BatchReference RunBatchReference(const QString& log, const QStringList& arguments,
                                        const std::filesystem::path& scratch) {
    std::vector<std::string> argv = {KILNWISE_CALC_PATH, "batch", QDir::toNativeSeparators(log).toStdString()};
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    const ChildOutcome run = RunChildCapturing(argv, {"LC_ALL=C"}, scratch);
    BatchReference reference{run.status, run.out, {}};
    const std::string prefix = "kilnwise-calc: ";
    std::string_view err = run.err;
    while (!err.empty()) {
        const std::size_t end = err.find('\n');
        std::string_view line = err.substr(0, end == std::string_view::npos ? err.size() : end + 1);
        err.remove_prefix(line.size());
        if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
        reference.notices.append(line);
    }
    return reference;
}

// A carburising furnace's log of time,probe,temp,co rows, readings varying
// from row to row; every failEvery-th row (none for 0) with a probe reading
// of "n/a", which fails.
inline std::string GeneratedLog(int rows, int failEvery = 0) {
    std::string log = "time,probe,temp,co\n";
    for (int i = 0; i < rows; ++i) {
        const bool fails = failEvery > 0 && i % failEvery == failEvery - 1;
        log += std::to_string(1765800000 + 5 * i) + ',';
        log += fails ? std::string("n/a") : std::to_string(1000 + (i * 37) % 200) + ".5";
        log += ',' + std::to_string(820 + (i * 13) % 150) + ",0.2" + std::to_string(i % 10) + '\n';
    }
    return log;
}

} // namespace kilnwise::testing
