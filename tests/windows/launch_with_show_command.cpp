// Starts a program the way a shortcut or `start` does, with a show command in
// its start-up information, waits for it and returns its exit code.
// Usage: launch_with_show_command <show command number> <program> [argument...]
// The arguments are passed on as they are, without further quoting.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: launch_with_show_command <show command> <program> [argument...]\n", stderr);
        return 2;
    }
    wchar_t* end = nullptr;
    const long showCommand = std::wcstol(argv[1], &end, 10);
    if (end == argv[1] || *end != L'\0' || showCommand < 0 || showCommand > 11) {
        std::fputs("launch_with_show_command: the show command is a number from 0 to 11\n", stderr);
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int i = 3; i < argc; ++i) {
        commandLine += L' ';
        commandLine += argv[i];
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "launch_with_show_command: cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
