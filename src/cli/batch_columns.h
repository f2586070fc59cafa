#pragma once
// Which columns of a furnace log feed the calculation, read from its
// header row.

#include "cli/csv_record.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::cli {

// The model's inputs that a column can give, in the order of
// BatchInputNames.
enum class BatchInput : std::size_t { Probe, Temp, Co, Alloy, Percent };
inline constexpr std::array<std::string_view, 5> BatchInputNames = {"probe", "temp", "co", "alloy", "percent"};

inline constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

struct BatchColumns {
    std::size_t headerFields = 0;
    std::array<std::size_t, 5> column{NoColumn, NoColumn, NoColumn, NoColumn, NoColumn};
    std::array<std::string, 5> headerName;  // as written, to name the column in row errors
    // One line per column recognised only once the spaces around its name
    // are removed, so that the user sees it was not taken as written.
    std::vector<std::string> notices;

    std::size_t ColumnOf(BatchInput input) const { return column[static_cast<std::size_t>(input)]; }
};

// Recognises the input names, letter case ignored, also with spaces around
// them (with a notice). A name given twice is an error: the message says
// which, and no columns are returned.
std::optional<BatchColumns> ReadHeader(const std::vector<CsvField>& header, std::string& error);

} // namespace kilnwise::cli
