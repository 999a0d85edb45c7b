// Exact nonnegative integers for the decimal arithmetic (decimalarith.cpp):
// 64-bit limbs, schoolbook products, a division whose quotient fits in 128
// bits, and products with powers of five from a table. Small and fixed in
// size: the decimal arithmetic keeps every value below about 16,000 bits.
// No Qt.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <algorithm>

namespace vesk::dec::big {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 S128;
using Limb = std::uint64_t;

inline int BitLength(U128 value)
{
    const auto high = static_cast<Limb>(value >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<Limb>(value));
}

// A nonnegative integer in 64-bit limbs, least significant first, without
// leading zero limbs. The capacity is far above the largest value the
// operations build (about 16,000 bits plus the 67-bit quotient's shift);
// overrunning it would be a fault of this file, so it aborts.
struct Big {
    static constexpr int kCapacity = 640;

    int size = 0;
    Limb limb[kCapacity];

    Big() = default;
    explicit Big(U128 value)
    {
        limb[0] = static_cast<Limb>(value);
        limb[1] = static_cast<Limb>(value >> 64);
        size = 2;
        Trim();
    }
    // Copies only the limbs in use.
    Big(const Big &other) : size(other.size) { std::copy_n(other.limb, size, limb); }
    Big &operator=(const Big &other)
    {
        size = other.size;
        std::copy_n(other.limb, size, limb);
        return *this;
    }

    bool IsZero() const { return size == 0; }
    void Trim()
    {
        while (size > 0 && limb[size - 1] == 0)
            --size;
    }
    void Reserve(int limbs) const
    {
        if (limbs > kCapacity) [[unlikely]]
            std::abort();
    }
    int BitLength() const
    {
        return size == 0 ? 0 : 64 * (size - 1) + 64 - std::countl_zero(limb[size - 1]);
    }
};

void MultiplyByLimb(Big &x, Limb factor);
void MultiplyInto(const Limb *a, int aSize, const Limb *b, int bSize, Big &out);
void ShiftLeft(Big &x, int bits);
bool ShiftRight(Big &x, int bits);
int Compare(const Big &a, const Big &b);
void AddTo(Big &x, const Big &y);
void SubtractFrom(Big &x, const Big &y);
U128 DivideSmallQuotient(const Big &n, const Big &d, bool &remainderNonZero);
void MultiplyByPowerOfFive(Big &x, int n);
Big PowerOfFive(int n);

} // namespace vesk::dec::big
