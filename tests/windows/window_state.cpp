// Prints what Windows says of the top-level window with the given title:
// "enabled" or "disabled", then the title of its owner window, or "-" when
// it has none. Exit code 1 when there is no such window.
// Usage: window_state <window title>

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: window_state <window title>\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        std::fputs("window_state: no such window\n", stderr);
        return 1;
    }
    wchar_t ownerTitle[256] = L"-";
    if (HWND owner = GetWindow(window, GW_OWNER); owner != nullptr && GetWindowTextW(owner, ownerTitle, 256) == 0) {
        ownerTitle[0] = L'?';
        ownerTitle[1] = L'\0';
    }
    std::printf("%s %ls\n", IsWindowEnabled(window) ? "enabled" : "disabled", ownerTitle);
    return 0;
}
