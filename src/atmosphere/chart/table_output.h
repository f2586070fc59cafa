#pragma once
// The table as text: aligned for reading, CSV for spreadsheets. Every cell
// is the NumberToText text of its value, in the user's decimal symbol.

#include "atmosphere/chart/table_grid.h"

#include <iosfwd>
#include <string_view>

namespace kilnwise::atmosphere {

// Marks a cell where the model failed in the aligned table.
inline constexpr std::string_view FailedCellMark = "-";

// A caption line, then a header row of temperatures under "mV \ degC" and
// one row per probe voltage; columns right-aligned, two spaces apart.
void WriteAlignedTable(const PotentialTable& table, std::string_view caption, std::ostream& out);

// Header "probe_mV,<T1>,<T2>,...", then one row per probe voltage; a failed
// cell is empty. The separator is ";" where the decimal symbol is ",".
void WriteCsvTable(const PotentialTable& table, std::ostream& out);

// "," or, where that is the decimal symbol, ";", as spreadsheets do.
char CsvSeparator(NumberFormat format);

} // namespace kilnwise::atmosphere
