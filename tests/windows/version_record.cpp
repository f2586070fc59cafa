// Prints what Windows reads from an executable's version record and how many
// icons it carries, one "name=value" a line: FileVersion (the fixed numbers),
// then ProductName, ProductVersion, FileDescription, CompanyName and
// LegalCopyright from the first string block, then icons.
// Exit code 1 when the file has no version record.
// Usage: version_record <file.exe>

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: version_record <file.exe>\n", stderr);
        return 2;
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
    std::vector<unsigned char> record(size);
    if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, record.data())) {
        std::fprintf(stderr, "version_record: no version record (error %lu)\n", GetLastError());
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr)
        std::printf("FileVersion=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
                    unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
                    unsigned{LOWORD(fixed->dwFileVersionLS)});

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    if (VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof(Translation)) {
        for (const wchar_t* name :
             {L"ProductName", L"ProductVersion", L"FileDescription", L"CompanyName", L"LegalCopyright"}) {
            wchar_t path[128];
            swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->codePage, name);
            wchar_t* value = nullptr;
            if (VerQueryValueW(record.data(), path, reinterpret_cast<void**>(&value), &length) && value != nullptr)
                std::printf("%ls=%ls\n", name, value);
        }
    }
    std::printf("icons=%u\n", ExtractIconExW(argv[1], -1, nullptr, nullptr, 0));
    return 0;
}
