#pragma once
// The decimal mark of a log's numbers. A spreadsheet where the decimal mark
// is a comma exports CSV with ';' between fields and ',' in the numbers,
// whatever the locale of the machine that later reads it; such a file is
// read with ',' rather than failing in every row.

#include "atmosphere/log/log_columns.h"

#include <string_view>

namespace kilnwise::atmosphere {

// True when the separator is ';' and a number field of the first record of
// rows that has content (a read column's value) is written with a decimal
// comma, as in "1102,5".
bool NumbersUseDecimalComma(std::string_view rows, char separator, const BatchColumns& columns);

// Reads the log's numbers with mark, and rewrites into it the texts every
// row takes without a column (the constants, the start-up values and the
// H2 value), written with columns' decimal mark until now: a row reads
// them with the same mark as its own fields.
void UseDecimalMark(BatchColumns& columns, char mark);

} // namespace kilnwise::atmosphere
