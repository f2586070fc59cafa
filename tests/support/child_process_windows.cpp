#include "child_process.h"

#include <windows.h>

#include <cstring>

namespace kilnwise::testing {

namespace {

// The arguments are UTF-8, and reach the child as the UTF-16 command line
// Windows keeps, so that a name outside the ANSI code page arrives intact.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// One argument as the C run time's command-line parser reads it back:
// quoted when needed, with backslashes doubled only before a quote.
void AppendQuoted(std::string& commandLine, const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        commandLine += argument;
        return;
    }
    commandLine += '"';
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        commandLine.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(2 * backslashes, '\\');
    commandLine += '"';
}

// The test's environment block with the given NAME=value entries put in.
std::string EnvironmentBlock(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    char* inherited = GetEnvironmentStringsA();
    for (const char* entry = inherited; entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1)
        entries.emplace_back(entry);
    if (inherited != nullptr) FreeEnvironmentStringsA(inherited);
    for (const std::string& entry : overrides) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(entries, [&](const std::string& e) { return _strnicmp(e.c_str(), name.c_str(), name.size()) == 0; });
        entries.push_back(entry);
    }
    std::string block;
    for (const std::string& e : entries) block.append(e).push_back('\0');
    block.push_back('\0');
    return block;
}

HANDLE InheritableFile(const std::filesystem::path& path, bool forWriting) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const ChildStreams& streams) {
    if (streams.outTarget == ChildStdout::Full) return -1;
    std::string commandLine;
    for (const std::string& argument : argv) {
        if (!commandLine.empty()) commandLine += ' ';
        AppendQuoted(commandLine, argument);
    }
    const HANDLE in = streams.in.empty() ? GetStdHandle(STD_INPUT_HANDLE) : InheritableFile(streams.in, false);
    // A closed stdout: the child finds no handle to write to.
    const bool outToFile = streams.outTarget == ChildStdout::File;
    const HANDLE out = outToFile ? InheritableFile(streams.out, true) : nullptr;
    const HANDLE err = InheritableFile(streams.err, true);
    int status = -1;
    if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        std::string block = environment.empty() ? std::string() : EnvironmentBlock(environment);
        const std::wstring program = Wide(argv[0]);
        std::wstring wideCommandLine = Wide(commandLine);
        // The environment block stays in the ANSI code page, as CreateProcessW
        // takes it without CREATE_UNICODE_ENVIRONMENT.
        if (CreateProcessW(program.c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0,
                           block.empty() ? nullptr : block.data(), nullptr, &startup, &process)) {
            DWORD code = 0;
            if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                GetExitCodeProcess(process.hProcess, &code))
                status = static_cast<int>(code);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (!streams.in.empty() && in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (outToFile && out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    return status;
}

} // namespace kilnwise::testing
