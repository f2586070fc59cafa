#pragma once
// The mapping panel's words: the names of separators, encodings, units and
// inputs, and the questions it asks where the engine would refuse a log.

#include "atmosphere/log/log_inspection.h"

#include <QString>

namespace kilnwise::workbench {

// "','", "';'", "tab", "'|'".
QString SeparatorName(char separator);

// "UTF-8", "UTF-16 LE with a byte order mark, read as UTF-8", and where a
// byte is not UTF-8, which and how it is read.
QString EncodingText(const atmosphere::LogEncoding& encoding);

// "°C", "mV", "fraction of 1 atm", ...
QString UnitName(atmosphere::Unit unit);

// The label of an input's row, with its accelerator: "Probe volta&ge".
QString InputLabel(atmosphere::Input input);

// The label of a measured gas reading's row: "Dew point reading:".
QString GasInputLabel(atmosphere::Input input);

// The labels of the fields the engine's advice names, with their
// accelerators: the separator, the decimal mark, the units' column
// heading, the H2 value for every row.
QString SeparatorLabel();
QString DecimalLabel();
QString UnitHeading();
QString HydrogenLabel();

// "probe voltage", "temperature", ...: as the engine's messages name them.
QString InputDescription(atmosphere::Input input);

// The question for the row a refusal concerns:
// "Which column holds the probe voltage? ..." (the header's column names
// shown as the user sees them).
QString InputQuestion(const atmosphere::LogRefusal& refusal, const atmosphere::LogInspection& inspection);

// A header name as text, with bytes that are not UTF-8 read as Windows-1252,
// a long one cut (ShownName).
QString HeaderText(const std::string& name);

} // namespace kilnwise::workbench
