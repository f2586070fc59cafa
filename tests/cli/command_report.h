#pragma once
// What a kilnwise-calc command run in-process wrote and returned.

#include "support/number_formats.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::cli::test_support {

struct Report {
    int status;
    std::string out;
    std::string err;
};

// Runs an entry point of the form int(arguments, out, err, format), with
// numbers in format.
template <typename Command>
Report Run(Command command, const std::vector<std::string_view>& arguments, NumberFormat format = Point) {
    std::ostringstream out, err;
    const int status = command(std::span<const std::string_view>(arguments), out, err, format);
    return {status, out.str(), err.str()};
}

// The arguments as a failure message shows them.
inline std::string Describe(const std::vector<std::string_view>& arguments) {
    std::string text;
    for (std::string_view a : arguments) text.append(" ").append(a);
    return text;
}

// One run of a command: its status, its whole output, and how its error
// text starts (empty: no error text at all).
struct RunCase {
    std::vector<std::string_view> arguments;
    int status;
    std::string out;
    std::string errStart;
};

template <typename Command>
void ExpectRuns(Command command, const std::vector<RunCase>& cases, NumberFormat format = Point) {
    for (const RunCase& c : cases) {
        const Report report = Run(command, c.arguments, format);
        EXPECT_EQ(report.status, c.status) << Describe(c.arguments);
        EXPECT_EQ(report.out, c.out) << Describe(c.arguments);
        EXPECT_TRUE(report.err.starts_with(c.errStart)) << Describe(c.arguments) << report.err;
        EXPECT_EQ(report.err.empty(), c.errStart.empty()) << Describe(c.arguments) << report.err;
    }
}

// The fields of one CSV line as the output writes them: split at separator
// outside quotes, the quotes of quoted fields dropped (no field of these
// outputs holds a quote of its own).
inline std::vector<std::string> SplitFields(const std::string& line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        if (ch == separator && !quoted) {
            fields.emplace_back();
        } else if (ch != '"') {
            fields.back().push_back(ch);
        }
    }
    return fields;
}

} // namespace kilnwise::cli::test_support
