#pragma once
// The carbon potential of each row of a block of whole CSV records, written
// as the output rows: the row's own fields, then carbon_potential and error.

#include "cli/batch_columns.h"
#include "cli/csv_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::cli {

// Computes rows one after the other, reusing its buffers, so that a block
// of rows allocates nothing once the buffers have grown. One per thread.
class BatchRowWriter {
public:
    BatchRowWriter(const BatchColumns& columns, char separator);

    // Appends one output row per record of block, which holds whole records,
    // each ended by a line feed (the last one may lack it). Returns the
    // number of rows, and adds the number of failed rows to failedRows.
    std::uint64_t WriteBlock(std::string_view block, std::string& out, std::uint64_t& failedRows);

private:
    // Writes the record just read into fields_; true when it computed.
    bool WriteRecord(std::string_view record, std::string& out);

    // The error text of a row whose fields fit the header, or empty when
    // its carbon potential was appended to out.
    std::string ComputeRow(std::string& out);

    const BatchColumns& columns_;
    char separator_;
    std::array<std::string, 5> startupTexts_;
    bool resultNeedsQuotes_;
    std::vector<CsvField> fields_;
    std::string scratch_;
    std::array<std::string, 5> valueScratch_;
    std::array<std::string_view, 5> values_;
};

} // namespace kilnwise::cli
