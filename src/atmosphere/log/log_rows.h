#pragma once
// The carbon potential of each row of a block of whole CSV records, written
// as the output rows: the header's columns of the row, carbon_potential,
// error, then any fields beyond the header's.

#include "atmosphere/log/cross_check_tally.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/csv/csv_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// What a block's rows came to.
struct BlockTally {
    std::uint64_t rows = 0;
    std::uint64_t failedRows = 0;
    // Rows computed but marked: a reading outside where the probe and the
    // model hold (readings/reading_range.h), and the first of them as
    // "line 5: temp: 0 degrees C lies outside ...".
    std::uint64_t markedRows = 0;
    std::optional<std::string> firstWarning;
    // The block's first failed rows, up to BatchOutcome::FailuresKept:
    // "line 17: probe: 'n/a' is not ..."
    std::vector<std::string> failures;
    CrossCheckTally crossCheck;  // with --with cross-check: the readings' differences
};

// The output rows: the header's columns of the row, carbon_potential, the
// columns --with asked for, warning (a computed row's readings outside where
// the probe and the model hold), error.
//
// Computes rows one after the other, reusing its buffers, so that a block
// of rows allocates nothing once the buffers have grown. One per thread.
class BatchRowWriter {
public:
    BatchRowWriter(const BatchColumns& columns, char separator);

    // Appends one output row per record of block, which holds whole
    // records, each ended by a line feed, a carriage return or both (the
    // last one may lack it). Empty lines are no rows. firstLine is the line
    // number of the block's first byte; afterCarriageReturn says the byte
    // before the block was a carriage return, so a line feed first in the
    // block ends no line of its own.
    void WriteBlock(std::string_view block, bool afterCarriageReturn, std::uint64_t firstLine, std::string& out,
                    BlockTally& tally);

private:
    // Writes the record just read into fields_; the error text, or empty
    // when it computed.
    std::string WriteRecord(std::string_view record, std::string& out, BlockTally& tally);

    // The added result fields of a row whose fields fit the header: the
    // carbon potential, then with withOxygen a separator and the oxygen
    // pressure, each left empty where it failed. The first error text, or
    // empty when all computed.
    std::string ComputeRow(std::string& out, BlockTally& tally);
    std::string AppendCarbonPotential(std::string& out, BlockTally& tally);
    std::string AppendOxygenPressure(std::string& out);
    // The gas fields --with asked for (GasColumns::FieldNames), each empty
    // where it failed, from the same cross-check the check command runs.
    std::string AppendGasFields(std::string& out, BlockTally& tally);
    void AppendResult(std::string& out, std::string_view text);

    const BatchColumns& columns_;
    char separator_;
    bool resultNeedsQuotes_;
    std::size_t fieldsAfterPotential_;  // oxygen and gas fields, left empty on a row that does not compute
    std::vector<CsvField> fields_;
    std::string scratch_;
    std::array<std::string, 5> valueScratch_;
    std::array<std::string_view, 5> values_;
    // Inputs whose column is written in another unit than the model's, and
    // the numbers the model is handed for them (nearest their exact
    // conversion); values_ keeps the row's texts as written.
    std::array<bool, 5> converted_{};
    ModelNumbers numbers_;
    std::array<std::string, 5> lastText_;  // the text numbers_ was converted from
    std::array<bool, 5> lastConverted_{};  // lastText_ holds a converted text
    std::array<std::string_view, 5> writtenValues_;  // this row's texts before conversion
    // The converted texts the oxygen and gas fields name in their messages,
    // as they always have; written only for those fields, when asked.
    std::array<std::string, 5> convertedText_;
    std::array<bool, 5> convertedTextCurrent_{};
    std::string_view ModelText(std::size_t input);
    std::optional<long double>& NumberOf(std::size_t input);
    // Every input of this row was read and converted: the oxygen and gas
    // fields are computed from values_ only then, never from a text left
    // unconverted or from the row before.
    bool inputsConverted_ = false;
    // This row's bare CO above 1 was refused: the gas fields, which
    // depend on it, stay empty.
    bool coRefused_ = false;
    // A reading of this row lies outside physics (readings/reading_range.h):
    // the oxygen and gas fields stay empty too.
    bool readingRefused_ = false;
    // This row's warnings, "; " between two, or empty.
    std::string warning_;
    bool markedRow_ = false;  // the row just written was marked with warning_
    // The failure of a reading outside physics for a row the model could
    // not compute, or a computed one; empty when the readings are possible.
    std::string JudgeRow(const CalculationResult& result, bool computed);
};

// Line ends in text: a line feed, a carriage return, or the two together
// count once (also across blocks, through afterCarriageReturn).
std::uint64_t CountLineEnds(std::string_view text, bool afterCarriageReturn);

} // namespace kilnwise::atmosphere
