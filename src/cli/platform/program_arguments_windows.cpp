#include "cli/platform/program_arguments.h"

#include "atmosphere/files/utf16_windows.h"

#include <windows.h>

#include <shellapi.h>

namespace kilnwise::cli {

using atmosphere::Utf8FromWide;
using atmosphere::WideFromUtf8;

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Without the wide command line (no memory), the ANSI one is all there is.
    if (wide == nullptr) return argc < 1 ? std::vector<std::string>() : std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace kilnwise::cli
