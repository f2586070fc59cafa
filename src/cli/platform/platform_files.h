#pragma once
// Byte-exact standard streams on every platform: what goes in is read
// unchanged, what is written comes out unchanged (no CR LF translation, no
// Ctrl-Z as an end of file). Files named on the command line open through
// atmosphere/files/input_file.h, as the workbench opens them.

namespace kilnwise::cli {

// Puts stdin, stdout and stderr into binary mode where the platform has a
// text mode, so that logs are read whole and output keeps its LF line ends.
void UseBinaryStandardStreams();

} // namespace kilnwise::cli
