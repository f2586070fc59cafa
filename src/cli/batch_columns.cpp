/*
 * Matches the fields of a header row to the calculation's inputs, first as written and then
 * without the spaces around them. ReadHeader fills the result by input index, where NoColumn marks
 * an input that no column has claimed yet, and gives up at the first input claimed twice.
 */
#include "cli/batch_columns.h"

#include <algorithm>

namespace kilnwise::cli {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A name made only of spaces has no first character to keep; the early return keeps npos out
    // of the substr below.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t InputNamed(std::string_view name) {
    for (std::size_t i = 0; i < BatchInputNames.size(); ++i) {
        if (EqualIgnoringCase(name, BatchInputNames[i])) return i;
    }
    return NoColumn;
}

} // namespace

std::optional<BatchColumns> ReadHeader(const std::vector<CsvField>& header, std::string& error) {
    BatchColumns columns;
    columns.headerFields = header.size();
    std::string scratch;
    for (std::size_t index = 0; index < header.size(); ++index) {
        const std::string_view name = FieldValue(header[index], scratch);
        std::size_t input = InputNamed(name);
        // The second lookup runs only when the first fails, and it updates input for the lines
        // below: "Probe" matches silently, while " probe " sets input to 0 and earns a notice.
        const bool trimmed = input == NoColumn && (input = InputNamed(TrimSpaces(name))) != NoColumn;
        if (input == NoColumn) continue;
        // Exact and trimmed matches share this check, so "temp" in the first column and " TEMP" in
        // the third give "columns 1 and 3 are both 'temp'".
        if (columns.column[input] != NoColumn) {
            error = "columns " + std::to_string(columns.column[input] + 1) + " and " + std::to_string(index + 1) +
                    " are both '" + std::string(BatchInputNames[input]) + "'";
            return std::nullopt;
        }
        columns.column[input] = index;
        columns.headerName[input] = name;
        if (trimmed) {
            columns.notices.push_back("column " + std::to_string(index + 1) + " '" + std::string(name) +
                                      "' is read as '" + std::string(BatchInputNames[input]) +
                                      "' (spaces around the name)");
        }
    }
    return columns;
}

} // namespace kilnwise::cli
