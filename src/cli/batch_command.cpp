/*
 * Turns the arguments after "batch" into a request, a call for help or a usage error, and runs a
 * request by connecting file descriptors to the batch pipeline. Parsing finishes before any input
 * is opened, so help and usage errors touch no data. RunBatch wraps the two descriptors as a
 * source and a sink, lets the pipeline move the bytes between them, and prints the collected
 * notices once it has returned.
 */
#include "cli/batch_command.h"

#include "calc/number_text.h"
#include "cli/batch_pipeline.h"
#include "cli/calculation_command.h"
#include "cli/usage_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace kilnwise::cli {

namespace {

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

std::string SystemError(std::string_view what, int error) {
    return std::string(what).append(": ").append(std::strerror(error));
}

// Borrows the descriptor without closing it; RunBatch does that after the pipeline is done.
class FileSource : public ByteSource {
public:
    FileSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        while (true) {
            const ssize_t got = ::read(fd_, buffer, size);
            // A short count is passed on as it is, and 0 means the end of the input, which the
            // pipeline's block reader relies on.
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) throw std::runtime_error(SystemError("cannot read " + name_, errno));
        }
    }

private:
    int fd_;
    std::string name_;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error(SystemError("cannot write the output", errno));
            }
            // write may take only part of the bytes: if 4 of 10 go out, the loop continues with
            // the other 6. An interrupted call leaves the view unchanged and is repeated.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

private:
    int fd_;
};

// The rows done so far on one line of a terminal, rewritten at most twice
// a second and erased at the end.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err) {}
    ~ProgressLine() {
        // Spaces overwrite the last line shown, and the second carriage return lets the next
        // message start at the left edge. If nothing was shown, nothing is written.
        if (shownWidth_ > 0) err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(std::uint64_t rows) {
        const auto now = std::chrono::steady_clock::now();
        if (now < next_) return;
        next_ = now + std::chrono::milliseconds(500);
        const std::string line = "kilnwise-calc batch: " + std::to_string(rows) + " rows";
        err_ << '\r' << line << std::flush;
        shownWidth_ = line.size();
    }

private:
    std::ostream& err_;
    // Starting half a second ahead means a run that ends sooner shows no progress at all.
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    std::size_t shownWidth_ = 0;
};

std::optional<char> SeparatorFromText(std::string_view text) {
    if (text == "\\t") return '\t';
    // The size test comes first, so text[0] is never read from an empty text. Size counts bytes,
    // so a character that takes several in UTF-8 is refused.
    if (text.size() != 1 || text[0] == '"' || text[0] == '\r' || text[0] == '\n') return std::nullopt;
    return text[0];
}

void PrintNotices(std::ostream& err, const std::string& notices) {
    std::string_view rest = notices;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        err << "kilnwise-calc: " << rest.substr(0, end) << '\n';
        // A last line without a line feed gives npos, and npos + 1 would wrap to 0, remove nothing
        // and loop forever; the whole rest is dropped instead.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

} // namespace

BatchCommand ParseBatchArguments(std::span<const std::string_view> arguments) {
    BatchRequest request;
    bool fileGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") return HelpRequest{};
        // A lone "-" counts as the file, as does an empty argument, since neither is an option.
        if (argument == "-" || !argument.starts_with("-")) {
            if (fileGiven) return UsageError{"batch reads one file, not also " + Quoted(argument)};
            request.file = argument;
            fileGiven = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Without an equals sign the position is npos, and substr then yields the whole argument
        // as the flag.
        const std::string_view flag = argument.substr(0, equals);
        if (flag != "--separator") return UsageError{"unknown option " + Quoted(flag) + " for batch"};
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Advancing i consumes the value, so "--separator --help" tries "--help" as a
            // separator and ends in a usage error rather than showing help.
            value = arguments[++i];
        } else {
            return UsageError{"option '--separator' needs a value"};
        }
        request.separator = SeparatorFromText(value);
        if (!request.separator) {
            return UsageError{"separator " + Quoted(value) +
                              " is not one character other than a quote or a line break (\\t for a tab)"};
        }
    }
    return request;
}

char BatchSeparator(const BatchRequest& request) {
    if (request.separator) return *request.separator;
    return DecimalSymbol == ',' ? ';' : ',';
}

int RunBatch(const BatchRequest& request, int outputFd, std::ostream& err, bool showProgress) {
    const bool fromStdin = request.file == "-";
    const int inputFd = fromStdin ? STDIN_FILENO : ::open(request.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (inputFd < 0) {
        err << "kilnwise-calc: " << SystemError("cannot open " + Quoted(request.file), errno) << '\n';
        return BatchInputUnreadable;
    }
    FileSource source(inputFd, fromStdin ? "standard input" : Quoted(request.file));
    FileSink sink(outputFd);

    BatchOptions options;
    options.separator = BatchSeparator(request);
    // hardware_concurrency may return 0 when the count is unknown, and the pipeline takes 0 as a
    // request to compute on the calling thread; the minimum of 1 keeps a worker.
    options.workerThreads = std::max(1U, std::thread::hardware_concurrency());
    std::optional<ProgressLine> progress;
    if (showProgress) {
        progress.emplace(err);
        // The callback refers to the local progress, so it must not be called after the reset
        // below. The pipeline calls it from the thread that runs RunBatch, so Show needs no lock.
        options.progress = [&progress](std::uint64_t rows) { progress->Show(rows); };
    }
    const BatchOutcome outcome = RunBatchPipeline(source, sink, options);
    // Destroying the progress line erases it before the notices are printed to the same stream.
    progress.reset();
    if (!fromStdin) ::close(inputFd);
    PrintNotices(err, outcome.notices);
    return outcome.status;
}

int RunBatchCommand(std::span<const std::string_view> arguments) {
    const BatchCommand command = ParseBatchArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&command)) {
        std::cerr << "kilnwise-calc: " << usage->message << '\n' << BatchUsageHint();
        return ExitUsageError;
    }
    if (std::holds_alternative<HelpRequest>(command)) {
        std::cout << BatchHelpText();
        return ExitSuccess;
    }
    // Progress depends on standard error being a terminal, so redirecting only the output keeps it
    // visible, while a redirected error stream gets no carriage returns.
    return RunBatch(std::get<BatchRequest>(command), STDOUT_FILENO, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

} // namespace kilnwise::cli
