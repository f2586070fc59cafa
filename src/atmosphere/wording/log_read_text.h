#pragma once
// The failures that stop a log being read, with the words the user reads:
// bytes that are no text, a header or record too long, no header, a
// separator the header does not tell, a quote left open, a file that
// cannot be read or written. Each is a Failure of the file (FailureStep::File)
// or of its reading, made here so that the block reader and the byte
// streams throw it whole (failure_thrown.h) and the pipeline reports it.

#include "atmosphere/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kilnwise::atmosphere {

// "the input is not text: a NUL byte at byte 7 (is it a spreadsheet or a
// program? export the log as CSV)"; byte counts from 1.
Failure NulByteFailure(std::size_t byte);

// "line 1: a header longer than 64 MiB"
Failure HeaderTooLongFailure(std::size_t limitBytes);

// "line 12: a record longer than 64 MiB (is a quote left open?)"
Failure RecordTooLongFailure(std::uint64_t line, std::size_t limitBytes);

// "line 12: a quote opened here is still open at the end of the input"
Failure QuoteLeftOpenFailure(std::uint64_t line);

// "no header row: the input is empty"
Failure NoHeaderFailure();

// "cannot tell the separator from the header: it holds 3 of ',' and of
// ';'; give --separator" (a tab shown as "tab").
Failure SeparatorUnclearFailure(std::size_t count, char first, char second);

// A system call's failure: "cannot read 'furnace.csv': Input/output error".
std::string SystemErrorText(std::string_view what, int error);

// A byte stream that cannot be read ("cannot read " + name + the system's
// reason), or written ("write error: " + the reason).
Failure CannotReadFailure(std::string_view name, int error);
Failure CannotWriteFailure(int error);

} // namespace kilnwise::atmosphere
