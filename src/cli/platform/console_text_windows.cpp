#include "cli/platform/console_text.h"

#include "atmosphere/files/utf16_windows.h"

#include <windows.h>

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

namespace kilnwise::cli {

using atmosphere::Utf8FromWide;
using atmosphere::WideFromUtf8;

namespace {

// The length of the longest start of text that ends on a whole UTF-8
// character: the bytes of a character cut by the end of the buffer wait
// for the rest of it. Bytes that are no UTF-8 count as whole (the
// conversion shows them as U+FFFD).
std::size_t WholeCharacters(const char* text, std::size_t length) {
    for (std::size_t back = 1; back <= 3 && back <= length; ++back) {
        const auto byte = static_cast<unsigned char>(text[length - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? length - back : length;
    }
    return length;
}

// A stream buffer that hands its UTF-8 to WriteConsoleW.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    int_type overflow(int_type c) override {
        if (!Flush()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    int sync() override { return Flush() ? 0 : -1; }

private:
    bool Flush() {
        const std::size_t length = static_cast<std::size_t>(pptr() - pbase());
        const std::size_t whole = WholeCharacters(pbase(), length);
        const std::wstring wide = WideFromUtf8({pbase(), whole});
        bool written = true;
        for (std::size_t done = 0; done < wide.size() && written;) {
            DWORD count = 0;
            written = WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &count,
                                    nullptr) != 0 && count > 0;
            done += count;
        }
        std::memmove(buffer_, buffer_ + whole, length - whole);
        setp(buffer_, buffer_ + sizeof buffer_);
        pbump(static_cast<int>(length - whole));
        return written;
    }

    HANDLE console_;
    char buffer_[4096];
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void UseConsoleFor(DWORD standardHandle, std::ostream& stream) {
    const HANDLE handle = GetStdHandle(standardHandle);
    if (!IsConsole(handle)) return;
    // Never freed: the streams are flushed at exit, after the destructors
    // of this file's objects would have run.
    stream.rdbuf(new ConsoleBuffer(handle));
}

} // namespace

void UseConsoleTextOutput() {
    UseConsoleFor(STD_OUTPUT_HANDLE, std::cout);
    UseConsoleFor(STD_ERROR_HANDLE, std::cerr);
}

} // namespace kilnwise::cli
