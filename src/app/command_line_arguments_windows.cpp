#include "app/command_line_arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace kilnwise::app {

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        // Without the wide command line (no memory), the ANSI one is all there is.
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return arguments;
    }
    for (int i = 1; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace kilnwise::app
