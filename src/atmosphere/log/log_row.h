#pragma once
// One row of a processed log as a value: what was read, what the model
// took, what came of it. The pipeline computes each row once and hands
// this value to its sinks (the CSV printer, the chart, ...); none of them
// reads back the text another one wrote.

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/log/csv/csv_record.h"
#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_time.h"
#include "atmosphere/units/unit.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kilnwise::atmosphere {

// An input of the model as this row gave it.
struct RowInput {
    // In the model's unit (mV, degrees C, fraction of 1 atm, mass-%; the
    // alloy's index in AlloyNames), when read.
    long double value = 0;
    bool read = false;  // the row gave a number (an empty field, "n/a" give none)
    Unit unit = Unit::Millivolt;  // the unit the reading was written in
    InputOrigin origin = InputOrigin::Default;
};

// A figure the row adds to the log; not computed where its field stays
// empty (the row's failure says why).
struct RowResult {
    long double value = 0;
    bool computed = false;
};

// The figures --with adds (AddedResult) are named beside the choice that
// asks for them, in gas_columns.h.

// Which AddedResults a run with these gas columns writes, in order: one
// for each of GasColumns::FieldNames (the added columns' table,
// added_columns.cpp, says which each column adds).
std::vector<AddedResult> AddedResults(const GasColumns& gas);

// Valid only during the call it is handed to: the views point into the
// block being read and into the computing thread's buffers.
struct LogRow {
    std::string_view record;            // the row's bytes as read, without its line end
    std::span<const CsvField> fields;   // its fields as read
    // The time column's field as read; empty without one. Where a date
    // column goes with it (LogRowHeader::dateColumn), the date's field, a
    // space, and the time's.
    std::string_view time;
    // Where timeRead, time as the run read it for its own checks
    // (LogTimeReader(LogRowHeader::timeForm).ReadAsWritten), none for a
    // text that is no time: a sink takes it rather than reading the text
    // again. The run stops reading times at a block's first that is none;
    // a sink reads the rows after that itself, if it wants them.
    bool timeRead = false;
    std::optional<LogTime> timeAsWritten;
    // By Input. An input the sinks do not read (RowSink::InputsRead)
    // is read only where the model needs its number.
    ByModelInput<RowInput> inputs;
    // The gas readings (H2, dew point, CO2) by GasIndex, for a sink that
    // asks (RowSink::GasReadingsRead) in a run that maps their columns (a
    // --with column asks for them): a dew point in degrees C, H2 and CO2 as
    // fractions of 1 atm, each with the unit its column is written in. Not
    // read otherwise.
    std::array<RowInput, 3> gasReadings;
    RowResult potential;                // wt-% C
    RowResult oxygen;                   // atm, with --with oxygen
    std::array<RowResult, MaxAddedResults> added;  // as LogRowHeader::added says
    // A computed row's readings outside where the probe and the model hold
    // ("temp: ... lies outside ..."), "; " between two; empty otherwise.
    std::string_view warning;
    // Why the row, or one of its figures, did not compute; empty when all did.
    std::string_view failure;

    const RowInput& input(Input which) const {
        return IsModelInput(which) ? inputs[which] : gasReadings[GasIndex(which)];
    }
    RowInput& input(Input which) {
        return IsModelInput(which) ? inputs[which] : gasReadings[GasIndex(which)];
    }
};

// What every row of a run shares, told to the sinks before the first row.
struct LogRowHeader {
    const BatchColumns* columns = nullptr;  // as the run mapped the header
    char separator = ',';
    std::vector<std::string> fields;        // the log's own header, field by field
    std::optional<std::size_t> timeColumn;  // the field read as the row's time (time_column.h)
    std::optional<std::size_t> dateColumn;  // a field of dates LogRow::time is paired with
    TimeColumnForm timeForm;                // how to read LogRow::time: LogTimeReader(timeForm)
    std::vector<AddedResult> added;
    ByModelInput<bool> inputsRead{};        // the sink's InputsRead
    bool gasReadingsRead = false;           // the sink's GasReadingsRead
};

// A consumer of the rows beside the CSV output. Blocks of rows are computed
// on worker threads; each block in flight has its own Block, which sees the
// block's rows on the worker that computed them, and is then told, on the
// run's thread and in input order, that the rows have been written.
class RowSink {
public:
    class Block {
    public:
        virtual ~Block() = default;
        // On the worker, before the block's first row. A sink's failure is
        // its own: it never fails the run, so none of these throws.
        virtual void Begin() noexcept = 0;
        virtual void Row(const LogRow& row) noexcept = 0;
        // On the run's thread, in input order, once the block's CSV rows
        // have gone to the byte sink.
        virtual void Written() noexcept = 0;
    };

    virtual ~RowSink() = default;
    // On the run's thread, once the output header is written and before
    // any row is computed. The header lives until the run ends.
    virtual void Started(const LogRowHeader& header) = 0;
    // After Started, one for each block that may be in flight; null takes
    // no rows.
    virtual std::unique_ptr<Block> NewBlock() = 0;
    // The inputs, by Input, whose numbers the sink reads from
    // LogRow::inputs: the run reads no other input's text a second time
    // for it. Asked once, before Started.
    virtual ByModelInput<bool> InputsRead() const { return {{true, true, true, true, true}}; }
    // Whether the sink reads LogRow::gasReadings: the run then reads the
    // mapped gas columns' numbers in every row for it. Asked once, before
    // Started.
    virtual bool GasReadingsRead() const { return false; }
};

} // namespace kilnwise::atmosphere
