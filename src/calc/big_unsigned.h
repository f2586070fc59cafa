#pragma once
// A fixed-capacity unsigned big integer, just enough for exact decimal
// scaling of extended values: multiply by a word, by powers of five, shift
// left, compare, subtract, and divide when the quotient fits in one word.
//
// Capacity: the largest operand is m * 5^p for the smallest denormal-range
// magnitude, m < 2^64 and p <= 4970 (18 digits below 10^-4951), that is
// 64 + 4970 * log2(5) < 11604 bits; the largest value, below 2^16384, scaled
// down by 10^4915 needs 16384 - 4915 + 64 = 11533 bits. 184 words of 64 bits
// (11776 bits) hold both. Nothing is allocated: the words live on the stack.

#include "calc/internal_header.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kilnwise::detail {

// GCC's 128-bit integer; __extension__ tells -Wpedantic that it is meant.
__extension__ typedef unsigned __int128 UInt128;

class BigUnsigned {
public:
    static constexpr std::size_t CapacityWords = 184;

    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    bool IsZero() const { return size_ == 0; }
    int BitLength() const;

    void MultiplyByWord(std::uint64_t factor);
    void AddWord(std::uint64_t addend);
    void MultiplyBy(const BigUnsigned& factor);
    // exponent below 5120.
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);
    // *this -= other; requires *this >= other.
    void Subtract(const BigUnsigned& other);
    // *this -= other * factor; requires the result to be non-negative.
    void SubtractMultiple(const BigUnsigned& other, std::uint64_t factor);

    // floor(*this / 2^bits), which the caller knows to fit in 128 bits.
    UInt128 HighBits(int bits) const;

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);
    // Compares 2a with b without forming 2a.
    friend int CompareDoubled(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::array<std::uint64_t, CapacityWords> words_;
    std::size_t size_ = 0;
};

// numerator / denominator rounded to the nearest integer, a tie going to the
// even one. The quotient must be below 2^64; numerator is used up as the
// remainder.
std::uint64_t DivideRoundingToEven(BigUnsigned& numerator, const BigUnsigned& denominator);

} // namespace kilnwise::detail
