#pragma once
// A bit view of the x87 80-bit extended value: sign, 15-bit exponent field
// (bias 16383) and a 64-bit significand whose top bit is the explicit
// integer bit. Everything here works on the encoding alone, with no
// floating-point instruction, so it neither raises nor depends on x87 flags
// and can build encodings the arithmetic never yields (unnormals,
// pseudo-denormals, pseudo-infinities).
//
//   1.0L  <-> {false, 0x3FFF, 0x8000000000000000}
//   -0.0L <-> {true,  0x0000, 0x0000000000000000}
//   the largest finite value   {false, 0x7FFE, 0xFFFFFFFFFFFFFFFF}
//   the smallest normal value  {false, 0x0001, 0x8000000000000000}
//   the smallest denormal      {false, 0x0000, 0x0000000000000001}
//   infinity                   {false, 0x7FFF, 0x8000000000000000}

#include "calc/internal_header.h"

#include <cstdint>

namespace kilnwise {

struct ExtendedBits {
    bool negative = false;
    std::uint16_t exponentField = 0;
    std::uint64_t significand = 0;

    static constexpr std::uint16_t ExponentMask = 0x7FFF;
    static constexpr int ExponentBias = 16383;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

ExtendedBits ToBits(long double value);

// Only the low 15 bits of exponentField are used.
long double FromBits(const ExtendedBits& bits);

inline long double FromBits(bool negative, std::uint16_t exponentField, std::uint64_t significand) {
    return FromBits(ExtendedBits{negative, exponentField, significand});
}

// The neighbouring representable values, towards +infinity and -infinity,
// stepping through the denormals and across zero: NextUp(-0) and NextUp(+0)
// are both the smallest positive denormal, NextUp(largest finite) is
// +infinity, NextUp(+infinity) stays +infinity and a NaN stays itself.
// Inputs are expected in canonical encoding (normals with the integer bit
// set, denormals and zeros with exponent field 0).
long double NextUp(long double value);
long double NextDown(long double value);

} // namespace kilnwise
