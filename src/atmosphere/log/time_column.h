#pragma once
// Which of a log's columns holds its time: read by the pipeline once per
// header, so that every row hands its time on as read.

#include <string_view>

namespace kilnwise::atmosphere {

// True when a header names a time column: "Time", "Timestamp", "Date/Time",
// "date_time", "DateTime", "Time of day", "Time (hh:mm:ss)" (letter case,
// spaces, '_', '-', '/' and a bracketed part ignored).
bool NamesTimeColumn(std::string_view header);

} // namespace kilnwise::atmosphere
