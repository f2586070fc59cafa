#pragma once
// A log saved as UTF-16 with a byte order mark (as spreadsheets export
// "Unicode text") read as UTF-8; any other input passes through untouched.
// A growing input (a log being followed) may have nothing more for now
// without being at its end: a unit or a byte order mark cut off there waits
// for the rest of its bytes instead of becoming U+FFFD.

#include "atmosphere/files/byte_stream.h"

#include <string>

namespace kilnwise::atmosphere {

class Utf16Source : public ByteSource {
public:
    explicit Utf16Source(ByteSource& inner, bool growing = false) : inner_(inner), growing_(growing) {}
    std::size_t Read(char* buffer, std::size_t size) override;

    // How the input is read: Unknown before the first Read, Plain for
    // anything without a UTF-16 byte order mark (passed through).
    enum class Mode { Unknown, Plain, LittleEndian, BigEndian };
    Mode Decoding() const { return mode_; }

private:
    // Decodes the whole units of raw_ into pending_; at the end of the
    // input a unit left incomplete becomes U+FFFD.
    void Decode(bool atEnd);
    void AppendUtf8(char32_t codePoint);

    ByteSource& inner_;
    bool growing_;
    Mode mode_ = Mode::Unknown;
    std::string raw_;      // bytes read and not yet decoded
    std::string pending_;  // bytes ready to hand out
    std::size_t handedOut_ = 0;
    bool atEnd_ = false;
};

} // namespace kilnwise::atmosphere
