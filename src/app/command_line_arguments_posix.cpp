/*
 * Decodes the arguments from index 1 on, so an argc of 0 or 1 gives an empty list.
 */
#include "app/command_line_arguments.h"

#include <QFile>

namespace kilnwise::app {

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

} // namespace kilnwise::app
