#include "cli/platform/started_alone.h"

#include <windows.h>

#include <string_view>

namespace kilnwise::cli {

namespace {

constexpr std::wstring_view Note =
    L"kilnwise-calc is a command-line program: it has no window of its own.\r\n"
    L"Run it from a command prompt (cmd or PowerShell), for example:\r\n"
    L"\r\n"
    L"    kilnwise-calc --help\r\n"
    L"\r\n"
    L"Press Enter to close this window.\r\n";

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool ConsoleIsOurOwn() {
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
}

} // namespace

bool ExplainWhenStartedAlone() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!IsConsole(input) || !IsConsole(output) || !ConsoleIsOurOwn()) return false;
    DWORD written = 0;
    WriteConsoleW(output, Note.data(), static_cast<DWORD>(Note.size()), &written, nullptr);
    // Up to the end of a line, or of the input (the window closed).
    wchar_t line[256];
    DWORD read = 0;
    while (ReadConsoleW(input, line, 256, &read, nullptr) && read > 0) {
        if (std::wstring_view(line, read).find(L'\n') != std::wstring_view::npos) break;
    }
    return true;
}

} // namespace kilnwise::cli
