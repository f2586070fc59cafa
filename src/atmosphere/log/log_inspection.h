#pragma once
// What a run would make of a furnace log, read from its start only: the
// separator, the decimal mark, the encoding, the header and each input's
// column, unit or value, the notices the run would give, or why it would
// refuse the log, and the first rows. A window shows this before the log
// is run, and lets the user change it. It is read by the run's own code
// (log_header.h, BlockReader, Utf16Source), so that the two cannot
// disagree. It comes in two steps: reading the log's start (log_start.h),
// and mapping that start with a choice of columns, units and values, which
// reads nothing and so can follow every keystroke.

#include "atmosphere/log/log_columns.h"
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/log_start.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

// Given: --decimal; Detected: a ';' log whose numbers have a decimal comma
// where the locale's mark is '.'; Separator: a ',' log read with '.' where
// the locale's mark is ',', which its unquoted fields cannot hold; Locale:
// the choice's number format.
enum class DecimalOrigin { Given, Detected, Separator, Locale };

enum class InputSource {
    Column,        // read from a column
    Value,         // the value the choice gives, for every row
    StartUpValue,  // no column: the start-up value for every row
    Unresolved,    // the log is refused over this input
};

struct InputMapping {
    InputSource source = InputSource::Unresolved;
    std::size_t column = NoColumn;
    std::string header;         // the column's name, as bytes of the log
    bool columnChosen = false;  // mapped by the choice rather than recognised by its name
    Unit unit = Unit::Millivolt;
    UnitOrigin unitOrigin = UnitOrigin::Model;
    std::string unitText;  // the header's words for the unit
    // For Value and StartUpValue: the text every row takes, in the model's
    // unit and the log's decimal mark.
    std::string value;
};

struct LogInspection {
    LogEncoding encoding;
    char separator = ',';
    SeparatorOrigin separatorOrigin = SeparatorOrigin::Detected;
    char decimalSymbol = '.';
    DecimalOrigin decimalOrigin = DecimalOrigin::Locale;
    // The header's field values as bytes of the log (what --column names);
    // empty when the header could not be read.
    std::vector<std::string> header;
    // By Input. Where the log is refused over one input, the others
    // show what they would be if it were answered.
    ByModelInput<InputMapping> inputs;
    // The lines a run prints before its rows, without the program's name.
    std::vector<std::string> notices;
    std::optional<LogRefusal> refusal;
    // The first records with content after the header.
    std::vector<PreviewRow> preview;
    // The columns as a run reads them; unset when refused.
    std::optional<BatchColumns> columns;

    const InputMapping& Of(Input input) const { return inputs[input]; }
};

// What a run with this choice of columns would make of a log that starts
// so. Reads nothing. start was read with the choice's decimal symbol (a
// start read with another one may have detected another separator).
// Never throws.
LogInspection MapLogStart(const LogStart& start, const ColumnChoice& choice);

// Reads the start of source (the first block a run reads: about half a
// megabyte, more only for a longer header) as a run with these choices
// would, and maps it. Never throws: what would end a run is the refusal.
LogInspection InspectLog(ByteSource& source, std::optional<char> separator, const ColumnChoice& choice);

} // namespace kilnwise::atmosphere
