#include "atmosphere/log/csv/utf16_source.h"

#include <algorithm>
#include <cstring>

namespace kilnwise::atmosphere {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr std::size_t ReadBytes = 64 * 1024;

} // namespace

void Utf16Source::AppendUtf8(char32_t c) {
    auto byte = [this](unsigned value) { pending_.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

void Utf16Source::Decode(bool atEnd) {
    const bool little = mode_ == Mode::LittleEndian;
    auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(raw_[at]);
        const auto b = static_cast<unsigned char>(raw_[at + 1]);
        return little ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
    };
    std::size_t i = 0;
    while (i + 2 <= raw_.size()) {
        const char32_t first = unit(i);
        if (first >= 0xD800 && first < 0xDC00) {
            if (i + 4 > raw_.size()) {
                if (!atEnd) break;  // its pair may come with the next read
                AppendUtf8(Replacement);
                i += 2;
                continue;
            }
            const char32_t second = unit(i + 2);
            if (second >= 0xDC00 && second < 0xE000) {
                AppendUtf8(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                i += 4;
            } else {
                AppendUtf8(Replacement);
                i += 2;
            }
        } else {
            AppendUtf8(first >= 0xDC00 && first < 0xE000 ? Replacement : first);
            i += 2;
        }
    }
    raw_.erase(0, i);
    if (atEnd && !raw_.empty()) {
        AppendUtf8(Replacement);  // an odd byte at the end
        raw_.clear();
    }
}

std::size_t Utf16Source::Read(char* buffer, std::size_t size) {
    if (mode_ == Mode::Unknown) {
        char start[2];
        std::size_t got = raw_.size();
        std::memcpy(start, raw_.data(), got);
        while (got < 2) {
            const std::size_t n = inner_.Read(start + got, 2 - got);
            if (n == 0) break;
            got += n;
        }
        const std::string_view begin(start, got);
        raw_.assign(start, got);
        // Too few bytes yet to tell whether a byte order mark begins a
        // growing input.
        if (growing_ && got < 2 && (got == 0 || begin == "\xFF" || begin == "\xFE")) return 0;
        mode_ = begin == "\xFF\xFE" ? Mode::LittleEndian : begin == "\xFE\xFF" ? Mode::BigEndian : Mode::Plain;
        if (mode_ == Mode::Plain) pending_.swap(raw_);
    }
    while (handedOut_ == pending_.size()) {
        pending_.clear();
        handedOut_ = 0;
        if (mode_ == Mode::Plain || atEnd_) return mode_ == Mode::Plain ? inner_.Read(buffer, size) : 0;
        const std::size_t kept = raw_.size();
        raw_.resize(kept + ReadBytes);
        const std::size_t got = inner_.Read(raw_.data() + kept, ReadBytes);
        raw_.resize(kept + got);
        atEnd_ = got == 0 && !growing_;
        Decode(atEnd_);
        if (got == 0 && pending_.empty()) return 0;
    }
    const std::size_t count = std::min(size, pending_.size() - handedOut_);
    std::memcpy(buffer, pending_.data() + handedOut_, count);
    handedOut_ += count;
    return count;
}

} // namespace kilnwise::atmosphere
