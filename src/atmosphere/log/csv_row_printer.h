#pragma once
// The CSV output's rows, printed from the row values: the input record's
// own bytes (each field rewritten only where it is not valid as it stands),
// carbon_potential, the columns --with asked for, warning, error, then any
// fields beyond the header's.

#include "atmosphere/log/log_row.h"

#include <cstddef>
#include <string>

namespace kilnwise::atmosphere {

// One per thread; reuses its buffers row after row.
class CsvRowPrinter {
public:
    CsvRowPrinter(const BatchColumns& columns, char separator);

    // Appends the row's output line, line feed included.
    void Print(const LogRow& row, std::string& out);

private:
    void AppendResult(std::string& out, const RowResult& result);

    std::size_t headerFields_;
    char separator_;
    NumberFormat format_;
    bool withOxygen_;
    std::size_t added_;
    bool resultNeedsQuotes_;
    std::string scratch_;
};

} // namespace kilnwise::atmosphere
