#pragma once
// The arguments a window program was started with, read by the program
// itself: Qt is given the program name alone (see application.h).

#include <QString>
#include <QStringList>

#include <optional>

namespace kilnwise::app {

// The arguments after the program name, in the letters the user typed. On
// POSIX they are argv decoded as file names are. On Windows argv has been
// through the ANSI code page, which turns a letter it lacks into a
// look-alike or '?', so the UTF-16 command line Windows keeps is read again.
QStringList CommandLineArguments(int argc, char** argv);

// The furnace log the workbench opens as it starts: the one argument, or
// none without arguments. More than one is refused (std::runtime_error,
// naming them): a desktop starts one workbench per file.
std::optional<QString> LogFileToOpen(const QStringList& arguments);

} // namespace kilnwise::app
