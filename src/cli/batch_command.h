#pragma once
// kilnwise-calc batch [FILE|-] [--separator C]: the carbon potential of
// every row of a furnace log, read from a file or standard input and
// written to standard output.

#include "cli/command_line.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kilnwise::cli {

struct BatchRequest {
    std::string file = "-";  // "-" is standard input
    // Unset: ',' or, where the decimal symbol is ',', ';' as spreadsheets do.
    std::optional<char> separator;

    bool operator==(const BatchRequest&) const = default;
};

using BatchCommand = std::variant<BatchRequest, HelpRequest, UsageError>;

// Parses the arguments after "batch". --separator takes one byte other than
// a quote, carriage return or line feed, or "\t" for a tab.
BatchCommand ParseBatchArguments(std::span<const std::string_view> arguments);

// The separator a request reads and writes with, under the current
// DecimalSymbol.
char BatchSeparator(const BatchRequest& request);

// Runs a request with the log's output on outputFd, progress and messages
// ("kilnwise-calc: ...") on err. Returns 0 when every row computed, 3 when
// some failed, 1 when the input could not be read through.
int RunBatch(const BatchRequest& request, int outputFd, std::ostream& err, bool showProgress);

// The whole subcommand as main runs it, on the standard streams.
int RunBatchCommand(std::span<const std::string_view> arguments);

} // namespace kilnwise::cli
