// Recomputes every table entry from the exact integer 10^n, rounded to a
// 64-bit significand (nearest, ties to even) with integer arithmetic only.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/power_of_ten_tables.h"
#include "same_bits.h"

namespace kilnwise {
namespace {

// A non-negative integer as little-endian 32-bit limbs.
class BigInteger {
public:
    explicit BigInteger(std::uint32_t value) : limbs_{value} {}

    // Horner's scheme from the most significant digit: "1f" gives 1, then 1 * 16 + 15 = 31.
    // Letters have to be lower case, since they are offset from 'a'.
    static BigInteger FromHex(std::string_view digits) {
        BigInteger value(0);
        for (const char digit : digits) {
            value.MultiplyBy(16);
            value.Add(static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10));
        }
        return value;
    }

    // The carry ripples upwards and the loop stops once it is used up. Adding 1 to the single limb
    // ffffffff leaves 0 with carry 1, which becomes a new top limb.
    void Add(std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < limbs_.size() && carry != 0; ++i) {
            const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // Even ffffffff * ffffffff plus a carry of ffffffff stays below 2^64, so the 64-bit
            // product cannot wrap.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    // Zero has no bits; the tables never ask for it.
    std::size_t BitLength() const {
        // The top limb has to be non-zero, because __builtin_clz(0) is undefined. For 2^64 the
        // limbs are 0, 0, 1, giving 32 * 2 + (32 - 31) = 65.
        const std::uint32_t top = limbs_.back();
        return 32 * (limbs_.size() - 1) + static_cast<std::size_t>(32 - __builtin_clz(top));
    }

    bool Bit(std::size_t index) const { return ((limbs_[index / 32] >> (index % 32)) & 1u) != 0; }

    bool AnyBitBelow(std::size_t index) const {
        for (std::size_t i = 0; i < index; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

private:
    // Never empty. A limb is appended only for a non-zero carry, so with non-zero factors a
    // non-zero value keeps a non-zero top limb, which BitLength relies on.
    std::vector<std::uint32_t> limbs_;
};

// The integer rounded to 64 significant bits, nearest, ties to even.
long double RoundedToExtended(const BigInteger& value) {
    const std::size_t length = value.BitLength();
    if (length <= 64) {
        std::uint64_t exact = 0;
        for (std::size_t i = length; i-- > 0;) {
            exact = (exact << 1) | (value.Bit(i) ? 1u : 0u);
        }
        return static_cast<long double>(exact);
    }
    const std::size_t dropped = length - 64;
    std::uint64_t significand = 0;
    for (std::size_t i = length; i-- > dropped;) {
        significand = (significand << 1) | (value.Bit(i) ? 1u : 0u);
    }
    // The first dropped bit is worth half a unit of the last kept place; the bits below it tell a
    // true tie from something larger. At least one bit is dropped here, so the index cannot wrap.
    const bool half = value.Bit(dropped - 1);
    const bool sticky = value.AnyBitBelow(dropped - 1);
    int exponent = static_cast<int>(dropped);
    // For 2^64 + 3 one bit is dropped: the significand is 8000000000000001 in hex, half is set,
    // sticky is not, and the odd last bit sends the tie up to 8000000000000002.
    if (half && (sticky || (significand & 1u) != 0)) {
        ++significand;
        if (significand == 0) { // carried out of 64 bits: 2^64
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    // The significand already fits, so scaling by a power of two adds no second rounding.
    return std::ldexp(static_cast<long double>(significand), exponent);
}

TEST(PowerOfTenTables, EveryEntryIsTheRoundedPowerOfTen) {
    constexpr int Highest = 512 * 9;
    BigInteger power(1);
    // The power is stepped at every n, also where no table has an entry, so that it is still
    // exactly 10^n at the next one that does.
    for (int n = 0; n <= Highest; ++n, power.MultiplyBy(10)) {
        const auto index = static_cast<std::size_t>(n);
        if (n < 32) {
            SCOPED_TRACE("A[" + std::to_string(n) + "] = 1E" + std::to_string(n));
            EXPECT_SAME_BITS(detail::PowersOfTenA[index], RoundedToExtended(power));
        }
        // B is checked from 1E32 to 1E480: n = 480 reads B[14], while n = 512 gives 16 here and is
        // left to C[0].
        if (n % 32 == 0 && n / 32 >= 1 && n / 32 <= 15) {
            SCOPED_TRACE("B[" + std::to_string(n / 32 - 1) + "] = 1E" + std::to_string(n));
            EXPECT_SAME_BITS(detail::PowersOfTenB[index / 32 - 1], RoundedToExtended(power));
        }
        if (n % 512 == 0 && n / 512 >= 1) {
            SCOPED_TRACE("C[" + std::to_string(n / 512 - 1) + "] = 1E" + std::to_string(n));
            EXPECT_SAME_BITS(detail::PowersOfTenC[index / 512 - 1], RoundedToExtended(power));
        }
    }
}

// The reference rounding itself, on integers whose rounding is known.
TEST(PowerOfTenTables, ReferenceRoundsToNearestTiesToEven) {
    const std::pair<const char*, long double> cases[] = {
        {"ffffffffffffffff", 0xf.fffffffffffffffp+60L},   // 64 bits: exact
        {"10000000000000001", 0x8.000000000000000p+61L},  // tie, even: down
        {"10000000000000003", 0x8.000000000000002p+61L},  // tie, odd: up
        {"20000000000000001", 0x8.000000000000000p+62L},  // below half: down
        {"20000000000000002", 0x8.000000000000000p+62L},  // tie, even: down
        {"20000000000000003", 0x8.000000000000001p+62L},  // above half: up
        {"20000000000000006", 0x8.000000000000002p+62L},  // tie, odd: up
        {"1ffffffffffffffff", 0x8.000000000000000p+62L},  // carries into a new bit
    };
    for (const auto& [hex, expected] : cases) {
        SCOPED_TRACE(hex);
        EXPECT_SAME_BITS(RoundedToExtended(BigInteger::FromHex(hex)), expected);
    }
}

} // namespace
} // namespace kilnwise
