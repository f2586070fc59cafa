#pragma once
// The carbon potential of each row of a block of whole CSV records, as a
// row value (log_row.h) for the CSV printer and the run's other sinks.

#include "atmosphere/log/cross_check_tally.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/csv_row_printer.h"
#include "atmosphere/log/log_row.h"
#include "atmosphere/workflows/cross_check.h"
#include "calc/carbon_potential.h"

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
    // Each of those failures' row within the block, counting from 1.
    std::vector<std::uint64_t> failureRows;
    CrossCheckTally crossCheck;  // with --with cross-check: the readings' differences
    // The block's first row (from 1) whose time cannot be read, and its
    // time's text.
    std::optional<std::pair<std::uint64_t, std::string>> unreadTime;
};

// Computes a block's rows one after the other into row values, which the
// CSV printer prints and a RowSink's block takes, reusing its buffers, so
// that a block of rows allocates nothing once the buffers have grown. One
// per thread.
class BatchRowWriter {
public:
    // rows: null when no sink takes the rows beside the CSV output; each
    // input's number is then read only where the model needs it. The time
    // column (BatchColumns::times) is read into each row.
    BatchRowWriter(const BatchColumns& columns, char separator, const LogRowHeader* rows = nullptr);

    // Appends one output row per record of block, which holds whole
    // records, each ended by a line feed, a carriage return or both (the
    // last one may lack it). Empty lines are no rows. firstLine is the line
    // number of the block's first byte; afterCarriageReturn says the byte
    // before the block was a carriage return, so a line feed first in the
    // block ends no line of its own. Each row goes to sink too, when given.
    void WriteBlock(std::string_view block, bool afterCarriageReturn, std::uint64_t firstLine, std::string& out,
                    BlockTally& tally, RowSink::Block* sink = nullptr);

private:
    // The record just read into fields_, as row_; the failure, or empty
    // when it computed.
    std::string ComputeRecord(std::string_view record, BlockTally& tally);

    // The added results of a row whose fields fit the header: the carbon
    // potential, then with withOxygen the oxygen pressure, then the gas
    // figures. The first failure, or empty when all computed.
    std::string ComputeRow(BlockTally& tally);
    std::string ComputeCarbonPotential();
    std::string ComputeOxygenPressure();
    // The gas figures --with asked for (GasColumns::FieldNames), from the
    // same cross-check the check command runs.
    std::string ComputeGasFields(BlockTally& tally);
    bool CrossCheckOfRow(const BlockTally& tally, CrossCheckReadings& readings, CrossCheckOptions& options);
    CrossCheckOutcome CrossCheckOfTexts();
    std::string GasFieldsOf(const CrossCheckOutcome& outcome, BlockTally& tally);
    // The inputs the model did not read back, from their texts, for a sink.
    void ReadInputNumbers();
    // The mapped gas columns' numbers, for a sink (LogRow::gasReadings).
    void ReadGasReadings();
    // The record just computed once more, its failure or else its warnings
    // worded for a window (BatchColumns::windowWords): only for a failure
    // kept or the first warning, so seldom. row_ comes out as it was.
    std::string InWindowWords(std::string_view record);
    bool forWindow_ = false;  // InWindowWords is computing: messages in the window's words
    // The decimal symbol messages write figures with.
    NumberFormat MessageFormat() const {
        return forWindow_ && columns_.windowWords ? *columns_.windowWords : columns_.numberFormat;
    }
    // The model's result for this row's inputs: kept from the row before,
    // when it computed this one beside it; or computed with the next
    // record's inputs beside it, when they are at hand; or alone.
    // Valid until the next row's.
    const CalculationResult& ComputeModel(const CalculationInputs& inputs);
    // The next record's model inputs into nextInputs_, read as this row
    // reads its own; false where they are not read so simply, or where one
    // of them cannot be a number (then nextHasNoNumber_).
    bool ReadNextInputs(std::string_view record);

    const BatchColumns& columns_;
    char separator_;
    CsvRowPrinter printer_;
    std::optional<std::size_t> timeColumn_;
    std::optional<std::size_t> dateColumn_;  // paired with the time column's field into row_.time
    // Every row's time is read, as written, for the first that cannot be.
    LogTimeReader timeReader_;
    ByModelInput<bool> inputsRead_;  // by Input: the inputs a sink reads
    bool inputNumbers_ = false;  // a sink reads an input: its number is read in every row
    bool gasReadings_ = false;   // a sink reads the gas readings of a run that maps them
    std::size_t addedCount_;     // of row_.added, those this run writes
    LogRow row_;
    // Two rows' calculations at once: a calculation is mostly the wait on
    // its exponential, in which a second one runs nearly for free. Only
    // where every model input is read as written (no unit converted, no
    // alloy column), so that the next row's inputs are its texts alone.
    bool pairable_ = false;
    std::vector<CsvField> nextFields_;  // the record after this one, read ahead
    // The columns of the model's percent, probe, temperature and CO, or
    // NoColumn for a constant, whose text nextInputs_ holds throughout.
    std::array<std::size_t, 4> nextColumns_{};
    CalculationInputs nextInputs_;      // the next record's model inputs, when nextReady_
    bool nextReady_ = false;
    // The record read ahead has a model input that cannot be a number (a
    // log's "n/a"): it fails alone, and is paired with neither neighbour.
    bool nextHasNoNumber_ = false;
    CalculationResult modelResult_;     // this row's, where it was computed with the next row's or alone
    CalculationResult keptResult_;      // the next row's result, computed beside this one's
    std::array<std::string_view, 4> keptTexts_;  // its percent, probe, temperature and CO texts
    bool keptReady_ = false;
    bool blockHasNul_ = false;  // the block being written holds a NUL byte
    std::string failure_;
    std::vector<CsvField> fields_;
    std::string scratch_;
    std::string timeScratch_;
    std::string dateScratch_;
    std::string pairedTime_;
    ByModelInput<std::string> valueScratch_;
    ByModelInput<std::string_view> values_;
    // Inputs whose column is written in another unit than the model's, and
    // the numbers the model is handed for them (nearest their exact
    // conversion); values_ keeps the row's texts as written.
    ByModelInput<bool> converted_{};
    ModelNumbers numbers_;
    ByModelInput<std::string> lastText_;  // the text numbers_ was converted from
    ByModelInput<bool> lastConverted_{};  // lastText_ holds a converted text
    ByModelInput<std::string_view> writtenValues_;  // this row's texts before conversion
    // The converted texts the oxygen and gas fields name in their messages,
    // as they always have; written only for those fields, when asked.
    ByModelInput<std::string> convertedText_;
    ByModelInput<bool> convertedTextCurrent_{};
    std::string_view ModelText(Input input);
    std::optional<long double>& NumberOf(Input input);
    // For ReadInputNumbers: the last text read of each input and its number.
    ByModelInput<std::string> lastNumberText_;
    ByModelInput<long double> lastNumber_{};
    ByModelInput<bool> lastNumberRead_{};
    // For ReadGasReadings, the same by GasIndex.
    std::array<std::string, 3> lastGasText_;
    std::array<RowInput, 3> lastGasReading_{};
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
