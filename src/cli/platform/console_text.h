#pragma once
// How text reaches a console window. The program's text is UTF-8; a Windows
// console shows bytes in its own code page, so a file name such as
// "Pec_č.csv" would come out garbled there.

namespace kilnwise::cli {

// On Windows, std::cout and std::cerr, where each is a console, are
// written through the console's wide-character output; redirected to a
// file or a pipe they stay UTF-8, byte for byte. Elsewhere nothing changes:
// a terminal takes the bytes of the user's locale.
void UseConsoleTextOutput();

} // namespace kilnwise::cli
