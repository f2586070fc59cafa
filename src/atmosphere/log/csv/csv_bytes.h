#pragma once
// Byte tests on eight bytes at once, for scans over CSV text.

#include <cstdint>

namespace kilnwise::atmosphere {

// The byte repeated in all eight bytes of a word.
constexpr std::uint64_t Broadcast(unsigned char byte) { return 0x0101010101010101ULL * byte; }

// 0x80 in exactly the bytes of word that are zero, nothing elsewhere: no
// carry crosses a byte, so every byte is judged on its own.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((word & low7) + low7) | word | low7);
}

} // namespace kilnwise::atmosphere
