#pragma once
// A console made by a test, with kilnwise-calc started on it: the test keeps
// handles to its screen and its keyboard buffer, to read the one and type
// into the other. The program starts suspended, so that the test can leave
// the console before it runs when the program is to be alone there.

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace kilnwise::cli::testing {

using Clock = std::chrono::steady_clock;

// Every wait ends here at the latest; a pass never waits this long.
inline constexpr auto Deadline = std::chrono::seconds(60);

// Started with "kilnwise-calc" and the arguments (each after a space) as
// its command line. With testStaysOnConsole the test shares the console
// with the program, as a command prompt does; without, the program is alone
// on it, as after a double-click. The test leaves the console at the end.
class ProgramOnConsole {
public:
    ProgramOnConsole(const std::wstring& arguments, bool testStaysOnConsole) {
        FreeConsole();
        if (!AllocConsole()) return;
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              OPEN_EXISTING, 0, nullptr);
        keyboard_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = keyboard_;
        startup.hStdOutput = screen_;
        startup.hStdError = screen_;
        const std::wstring program = KILNWISE_CALC_PATH;
        std::wstring commandLine = L"kilnwise-calc" + arguments;
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                           nullptr, &startup, &process_)) {
            if (!testStaysOnConsole) FreeConsole();
            ResumeThread(process_.hThread);
        }
    }

    ~ProgramOnConsole() {
        if (process_.hProcess != nullptr) {
            if (!Ended()) TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
        if (keyboard_ != INVALID_HANDLE_VALUE) CloseHandle(keyboard_);
        FreeConsole();
    }

    bool Started() const { return process_.hProcess != nullptr; }

    bool Ended() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

    // Waits until the program has ended (true) or the deadline (false).
    bool WaitForEnd() const {
        return WaitForSingleObject(process_.hProcess, static_cast<DWORD>(
                                       std::chrono::milliseconds(Deadline).count())) == WAIT_OBJECT_0;
    }

    int ExitCode() const {
        DWORD code = 0;
        return GetExitCodeProcess(process_.hProcess, &code) ? static_cast<int>(code) : -1;
    }

    // The whole screen buffer, as the rows' characters one after another.
    std::wstring Screen() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(screen_, &info)) return {};
        std::wstring text(static_cast<std::size_t>(info.dwSize.X) * static_cast<std::size_t>(info.dwSize.Y), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen_, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
        text.resize(read);
        return text;
    }

    // Waits until the screen shows the text (true), or the program has
    // ended or the deadline has passed without it (false).
    bool WaitForScreen(const std::wstring& text) const {
        for (const auto end = Clock::now() + Deadline; Clock::now() < end;) {
            if (Screen().find(text) != std::wstring::npos) return true;
            if (Ended()) return Screen().find(text) != std::wstring::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void PressEnter() const {
        INPUT_RECORD keys[2] = {};
        for (int i = 0; i < 2; ++i) {
            keys[i].EventType = KEY_EVENT;
            keys[i].Event.KeyEvent.bKeyDown = i == 0;
            keys[i].Event.KeyEvent.wRepeatCount = 1;
            keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
            keys[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
        }
        DWORD written = 0;
        WriteConsoleInputW(keyboard_, keys, 2, &written);
    }

private:
    HANDLE screen_ = INVALID_HANDLE_VALUE;
    HANDLE keyboard_ = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION process_{};
};

// The text with every character beyond ASCII as '?', for a failure message.
inline std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

} // namespace kilnwise::cli::testing
