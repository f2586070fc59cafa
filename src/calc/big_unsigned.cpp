#include "calc/big_unsigned.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace kilnwise::detail {

namespace {

using u128 = UInt128;

constexpr int WordBits = 64;

constexpr std::uint64_t PowerOfFive(int exponent) {
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 5;
    }
    return result;
}

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) {
    if (value != 0) {
        words_[0] = value;
        size_ = 1;
    }
}

int BigUnsigned::BitLength() const {
    if (size_ == 0) {
        return 0;
    }
    return static_cast<int>(size_ - 1) * WordBits + static_cast<int>(std::bit_width(words_[size_ - 1]));
}

void BigUnsigned::Trim() {
    while (size_ > 0 && words_[size_ - 1] == 0) {
        --size_;
    }
}

void BigUnsigned::MultiplyByWord(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const u128 product = static_cast<u128>(words_[i]) * factor + carry;
        words_[i] = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> WordBits);
    }
    if (carry != 0) {
        assert(size_ < CapacityWords);
        words_[size_++] = carry;
    }
    Trim();
}

void BigUnsigned::AddWord(std::uint64_t addend) {
    for (std::size_t i = 0; addend != 0; ++i) {
        if (i == size_) {
            assert(size_ < CapacityWords);
            words_[size_++] = addend;
            return;
        }
        const std::uint64_t sum = words_[i] + addend;
        addend = sum < addend ? 1 : 0;
        words_[i] = sum;
    }
}

void BigUnsigned::MultiplyBy(const BigUnsigned& factor) {
    if (size_ == 0 || factor.size_ == 0) {
        size_ = 0;
        return;
    }
    assert(size_ + factor.size_ <= CapacityWords);
    std::array<std::uint64_t, CapacityWords> product{};
    for (std::size_t i = 0; i < size_; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < factor.size_; ++j) {
            const u128 sum = static_cast<u128>(words_[i]) * factor.words_[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint64_t>(sum);
            carry = static_cast<std::uint64_t>(sum >> WordBits);
        }
        product[i + factor.size_] = carry;
    }
    size_ += factor.size_;
    std::copy_n(product.begin(), size_, words_.begin());
    Trim();
}

namespace {

// Powers of five are built from two tables made once, on first use:
//   fine:   5^(2^k) for k = 4..7, so that with one word factor (5^0..5^15)
//           any 5^r, r < 256, takes at most five short multiplications;
//   coarse: 5^(256 j) for j = 1..19, up to 5^4864 (177 words).
// 5^p is then 5^(p mod 256) times one coarse entry: the one long
// multiplication has a factor of at most 10 words, about a third of the
// word products of building 5^p by repeated squares.
constexpr int FineWordExponents = 16;      // 5^15 fits in a word
constexpr int FineSquares = 4;             // 5^16, 5^32, 5^64, 5^128
constexpr int CoarseStep = 256;
constexpr int CoarseEntries = 19;

using FineTable = std::array<BigUnsigned, FineSquares>;
using CoarseTable = std::array<BigUnsigned, CoarseEntries>;

const FineTable& FinePowersOfFive() {
    static const FineTable table = [] {
        FineTable powers;
        powers[0] = BigUnsigned(PowerOfFive(FineWordExponents));
        for (std::size_t i = 1; i < powers.size(); ++i) {
            powers[i] = powers[i - 1];
            powers[i].MultiplyBy(powers[i - 1]);
        }
        return powers;
    }();
    return table;
}

const CoarseTable& CoarsePowersOfFive() {
    static const CoarseTable table = [] {
        CoarseTable powers;
        powers[0] = FinePowersOfFive().back();  // 5^128
        powers[0].MultiplyBy(FinePowersOfFive().back());
        for (std::size_t i = 1; i < powers.size(); ++i) {
            powers[i] = powers[i - 1];
            powers[i].MultiplyBy(powers[0]);
        }
        return powers;
    }();
    return table;
}

} // namespace

void BigUnsigned::MultiplyByPowerOfFive(int exponent) {
    assert(exponent >= 0 && exponent < CoarseStep * (CoarseEntries + 1));
    const int fine = exponent % CoarseStep;
    const int coarse = exponent / CoarseStep;
    // Smallest factors first: the running product stays short until the
    // long coarse factor comes.
    if (fine % FineWordExponents != 0) {
        MultiplyByWord(PowerOfFive(fine % FineWordExponents));
    }
    for (int k = 0; k < FineSquares; ++k) {
        if (((fine / FineWordExponents) >> k) & 1) {
            MultiplyBy(FinePowersOfFive()[static_cast<std::size_t>(k)]);
        }
    }
    if (coarse > 0) {
        MultiplyBy(CoarsePowersOfFive()[static_cast<std::size_t>(coarse - 1)]);
    }
}

void BigUnsigned::ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) {
        return;
    }
    const auto wordShift = static_cast<std::size_t>(bits / WordBits);
    const int bitShift = bits % WordBits;
    assert(size_ + wordShift + 1 <= CapacityWords);
    if (bitShift == 0) {
        for (std::size_t i = size_; i-- > 0;) {
            words_[i + wordShift] = words_[i];
        }
    } else {
        words_[size_ + wordShift] = words_[size_ - 1] >> (WordBits - bitShift);
        for (std::size_t i = size_ - 1; i > 0; --i) {
            words_[i + wordShift] =
                (words_[i] << bitShift) | (words_[i - 1] >> (WordBits - bitShift));
        }
        words_[wordShift] = words_[0] << bitShift;
        ++size_;
    }
    for (std::size_t i = 0; i < wordShift; ++i) {
        words_[i] = 0;
    }
    size_ += wordShift;
    Trim();
}

void BigUnsigned::Subtract(const BigUnsigned& other) {
    assert(Compare(*this, other) >= 0);
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const std::uint64_t subtrahend = i < other.size_ ? other.words_[i] : 0;
        const std::uint64_t difference = words_[i] - subtrahend - borrow;
        borrow = (words_[i] < subtrahend || (words_[i] == subtrahend && borrow != 0)) ? 1 : 0;
        words_[i] = difference;
        if (i >= other.size_ && borrow == 0) {
            break;
        }
    }
    Trim();
}

void BigUnsigned::SubtractMultiple(const BigUnsigned& other, std::uint64_t factor) {
    std::uint64_t carry = 0;   // high word of the running product
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const std::uint64_t multiplicand = i < other.size_ ? other.words_[i] : 0;
        const u128 product = static_cast<u128>(multiplicand) * factor + carry;
        const auto low = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> WordBits);
        const u128 subtrahend = static_cast<u128>(low) + borrow;
        borrow = static_cast<u128>(words_[i]) < subtrahend ? 1 : 0;
        words_[i] = static_cast<std::uint64_t>(static_cast<u128>(words_[i]) - subtrahend);
    }
    assert(carry == 0 && borrow == 0);
    Trim();
}

u128 BigUnsigned::HighBits(int bits) const {
    const auto wordShift = static_cast<std::size_t>(bits / WordBits);
    const int bitShift = bits % WordBits;
    auto wordAt = [this](std::size_t i) { return i < size_ ? words_[i] : std::uint64_t{0}; };
    u128 result = (static_cast<u128>(wordAt(wordShift + 1)) << WordBits) | wordAt(wordShift);
    if (bitShift != 0) {
        result >>= bitShift;
        result |= static_cast<u128>(wordAt(wordShift + 2)) << (2 * WordBits - bitShift);
    }
    return result;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) {
        return a.size_ < b.size_ ? -1 : 1;
    }
    for (std::size_t i = a.size_; i-- > 0;) {
        if (a.words_[i] != b.words_[i]) {
            return a.words_[i] < b.words_[i] ? -1 : 1;
        }
    }
    return 0;
}

int CompareDoubled(const BigUnsigned& a, const BigUnsigned& b) {
    // Walk from the top word of 2a, which takes its high bit from the word
    // below; size_ + 1 words cover 2a.
    const std::size_t top = std::max(a.size_ + 1, b.size_);
    for (std::size_t i = top; i-- > 0;) {
        const std::uint64_t high = i < a.size_ ? a.words_[i] << 1 : 0;
        const std::uint64_t carried = (i >= 1 && i - 1 < a.size_) ? a.words_[i - 1] >> (WordBits - 1) : 0;
        const std::uint64_t doubled = high | carried;
        const std::uint64_t other = i < b.size_ ? b.words_[i] : 0;
        if (doubled != other) {
            return doubled < other ? -1 : 1;
        }
    }
    return 0;
}

std::uint64_t DivideRoundingToEven(BigUnsigned& numerator, const BigUnsigned& denominator) {
    // Estimate the quotient from the top 64 bits of the denominator: dividing
    // by (top + 1) never overshoots, and misses by at most a few units.
    const int shift = std::max(denominator.BitLength() - WordBits, 0);
    const u128 denominatorTop = denominator.HighBits(shift) + (shift > 0 ? 1 : 0);
    auto quotient = static_cast<std::uint64_t>(numerator.HighBits(shift) / denominatorTop);
    numerator.SubtractMultiple(denominator, quotient);
    while (Compare(numerator, denominator) >= 0) {
        numerator.Subtract(denominator);
        ++quotient;
    }
    const int half = CompareDoubled(numerator, denominator);
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

} // namespace kilnwise::detail
