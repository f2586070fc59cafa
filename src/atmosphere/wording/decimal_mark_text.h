#pragma once
// The notice of a log whose numbers are read with another decimal mark than
// the user's, and why.

#include <string>

namespace kilnwise::atmosphere {

// mark: the log's; localeMark: the user's; separator: the log's field
// separator, which is the reason for a '.' in a ','-separated log.
std::string DecimalMarkNotice(char mark, char localeMark, char separator);

} // namespace kilnwise::atmosphere
