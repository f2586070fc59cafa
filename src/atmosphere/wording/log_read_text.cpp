#include "atmosphere/wording/log_read_text.h"

#include <cstring>

namespace kilnwise::atmosphere {

namespace {

std::string MiB(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

Failure LogFailure(FailureKind what, std::string words) {
    return Failure{FailureStep::File, what, {}, {}, std::move(words)};
}

} // namespace

Failure NulByteFailure(std::size_t byte) {
    return LogFailure(FailureKind::NotText, "the input is not text: a NUL byte at byte " + std::to_string(byte) +
                                                " (is it a spreadsheet or a program? export the log as CSV)");
}

Failure HeaderTooLongFailure(std::size_t limitBytes) {
    return LogFailure(FailureKind::TooLong, "line 1: a header longer than " + MiB(limitBytes));
}

Failure RecordTooLongFailure(std::uint64_t line, std::size_t limitBytes) {
    return LogFailure(FailureKind::TooLong, "line " + std::to_string(line) + ": a record longer than " +
                                                MiB(limitBytes) + " (is a quote left open?)");
}

Failure QuoteLeftOpenFailure(std::uint64_t line) {
    return LogFailure(FailureKind::Unclear,
                      "line " + std::to_string(line) + ": a quote opened here is still open at the end of the input");
}

Failure NoHeaderFailure() { return LogFailure(FailureKind::NoHeader, "no header row: the input is empty"); }

Failure SeparatorUnclearFailure(std::size_t count, char first, char second) {
    auto shown = [](char c) { return c == '\t' ? std::string("tab") : "'" + std::string(1, c) + "'"; };
    return LogFailure(FailureKind::Unclear, "cannot tell the separator from the header: it holds " +
                                                std::to_string(count) + " of " + shown(first) + " and of " +
                                                shown(second) + "; give --separator");
}

std::string SystemErrorText(std::string_view what, int error) {
    return std::string(what).append(": ").append(std::strerror(error));
}

Failure CannotReadFailure(std::string_view name, int error) {
    return Failure{FailureStep::File, FailureKind::CannotRead, std::string(name), {},
                   SystemErrorText("cannot read " + std::string(name), error)};
}

Failure CannotWriteFailure(int error) {
    return Failure{FailureStep::File, FailureKind::CannotWrite, {}, {}, SystemErrorText("write error", error)};
}

} // namespace kilnwise::atmosphere
