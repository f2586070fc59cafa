#pragma once
// The program's arguments as UTF-8, whatever the platform hands over.

#include <string>
#include <vector>

namespace kilnwise::cli {

// The arguments after the program name. On POSIX they are argv as given
// (the bytes of the user's locale, UTF-8 on any current system). On Windows
// argv has been through the ANSI code page, which maps a character it lacks
// to a look-alike or '?' ("Pec_č.csv" to "Pec_c.csv"), so the command line
// is read again as the UTF-16 Windows keeps and converted to UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace kilnwise::cli
