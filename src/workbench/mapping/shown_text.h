#pragma once
// What the window shows of a text that comes from a log, or quotes one:
// never the whole of a field of many megabytes, which a label, a list or a
// table cell would lay out on the window's thread for seconds and hold in
// memory many times over. The engine's own output keeps every byte.

#include <QString>

#include <cstddef>
#include <string_view>

namespace kilnwise::workbench {

inline constexpr std::size_t ShownNameBytes = 200;
inline constexpr std::size_t ShownLineBytes = 600;

// A header name or a field: its bytes as DisplayUtf8 reads them, at most
// ShownNameBytes of them, ended with "…" where it is cut.
QString ShownName(std::string_view bytes);

// A message as the engine words it: each line longer than ShownLineBytes
// keeps its start and its end with "…" between, so that what a message
// says after a long quoted field still shows ("probe: 'xxx…xxx' is not a
// valid number").
QString ShownMessage(std::string_view message);

} // namespace kilnwise::workbench
