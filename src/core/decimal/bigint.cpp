#include "core/decimal/bigint.h"

#include <vector>

namespace vesk::dec::big {

void MultiplyByLimb(Big &x, Limb factor)
{
    Limb carry = 0;
    for (int i = 0; i < x.size; ++i) {
        const U128 product = static_cast<U128>(x.limb[i]) * factor + carry;
        x.limb[i] = static_cast<Limb>(product);
        carry = static_cast<Limb>(product >> 64);
    }
    if (carry != 0) {
        x.Reserve(x.size + 1);
        x.limb[x.size++] = carry;
    }
}

// out = a * b, schoolbook; out must be neither operand.
void MultiplyInto(const Limb *a, int aSize, const Limb *b, int bSize, Big &out)
{
    out.Reserve(aSize + bSize);
    out.size = aSize + bSize;
    std::fill_n(out.limb, out.size, Limb{0});
    for (int i = 0; i < aSize; ++i) {
        Limb carry = 0;
        for (int j = 0; j < bSize; ++j) {
            const U128 t = static_cast<U128>(a[i]) * b[j] + out.limb[i + j] + carry;
            out.limb[i + j] = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
        out.limb[i + bSize] = carry;
    }
    out.Trim();
}

void ShiftLeft(Big &x, int bits)
{
    if (x.IsZero() || bits == 0)
        return;
    const int limbs = bits / 64;
    const int rest = bits % 64;
    x.Reserve(x.size + limbs + 1);
    if (rest == 0) {
        x.limb[x.size + limbs] = 0;
        for (int i = x.size - 1; i >= 0; --i)
            x.limb[i + limbs] = x.limb[i];
    } else {
        x.limb[x.size + limbs] = x.limb[x.size - 1] >> (64 - rest);
        for (int i = x.size - 1; i > 0; --i)
            x.limb[i + limbs] = (x.limb[i] << rest) | (x.limb[i - 1] >> (64 - rest));
        x.limb[limbs] = x.limb[0] << rest;
    }
    std::fill_n(x.limb, limbs, Limb{0});
    x.size += limbs + 1;
    x.Trim();
}

// x = floor(x / 2^bits); returns whether a nonzero bit was dropped.
bool ShiftRight(Big &x, int bits)
{
    const int limbs = bits / 64;
    const int rest = bits % 64;
    if (limbs >= x.size) {
        const bool dropped = !x.IsZero();
        x.size = 0;
        return dropped;
    }
    bool dropped = false;
    for (int i = 0; i < limbs; ++i)
        dropped |= x.limb[i] != 0;
    if (rest == 0) {
        for (int i = limbs; i < x.size; ++i)
            x.limb[i - limbs] = x.limb[i];
    } else {
        dropped |= (x.limb[limbs] << (64 - rest)) != 0;
        for (int i = limbs; i < x.size - 1; ++i)
            x.limb[i - limbs] = (x.limb[i] >> rest) | (x.limb[i + 1] << (64 - rest));
        x.limb[x.size - 1 - limbs] = x.limb[x.size - 1] >> rest;
    }
    x.size -= limbs;
    x.Trim();
    return dropped;
}

int Compare(const Big &a, const Big &b)
{
    if (a.size != b.size)
        return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i) {
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    }
    return 0;
}

void AddTo(Big &x, const Big &y)
{
    const int size = std::max(x.size, y.size);
    x.Reserve(size + 1);
    std::fill(x.limb + x.size, x.limb + size, Limb{0});
    Limb carry = 0;
    for (int i = 0; i < size; ++i) {
        const U128 t = static_cast<U128>(x.limb[i]) + (i < y.size ? y.limb[i] : 0) + carry;
        x.limb[i] = static_cast<Limb>(t);
        carry = static_cast<Limb>(t >> 64);
    }
    x.limb[size] = carry;
    x.size = size + 1;
    x.Trim();
}

// x -= y for x >= y.
void SubtractFrom(Big &x, const Big &y)
{
    Limb borrow = 0;
    for (int i = 0; i < x.size; ++i) {
        const Limb subtrahend = i < y.size ? y.limb[i] : 0;
        const Limb t = x.limb[i] - subtrahend - borrow;
        borrow = (x.limb[i] < subtrahend || (x.limb[i] == subtrahend && borrow)) ? 1 : 0;
        x.limb[i] = t;
    }
    x.Trim();
}

namespace {

// floor(n / divisor) for a one-limb divisor.
U128 DivideByLimb(const Big &n, Limb divisor, bool &remainderNonZero)
{
    U128 quotient = 0;
    Limb remainder = 0;
    for (int i = n.size - 1; i >= 0; --i) {
        const U128 current = (static_cast<U128>(remainder) << 64) | n.limb[i];
        quotient = (quotient << 64) | static_cast<Limb>(current / divisor);
        remainder = static_cast<Limb>(current % divisor);
    }
    remainderNonZero = remainder != 0;
    return quotient;
}

// x * 2^shift for shift < 64 into x.size + 1 limbs.
void ShiftedLimbs(const Big &x, int shift, Limb *out)
{
    out[x.size] = shift == 0 ? 0 : x.limb[x.size - 1] >> (64 - shift);
    for (int i = x.size - 1; i > 0; --i)
        out[i] = shift == 0 ? x.limb[i] : (x.limb[i] << shift) | (x.limb[i - 1] >> (64 - shift));
    out[0] = x.limb[0] << shift;
}

// The quotient digit of u[j .. j+dn] / v from the top two limbs of the
// dividend and divisor: at most one too large.
U128 EstimateQuotientLimb(const Limb *u, const Limb *v, int j, int dn)
{
    const U128 top = (static_cast<U128>(u[j + dn]) << 64) | u[j + dn - 1];
    U128 estimate = top / v[dn - 1];
    U128 rest = top - estimate * v[dn - 1];
    while ((estimate >> 64) != 0 || estimate * v[dn - 2] > ((rest << 64) | u[j + dn - 2])) {
        --estimate;
        rest += v[dn - 1];
        if ((rest >> 64) != 0)
            break;
    }
    return estimate;
}

// u[0 .. dn] -= estimate * v; when that goes below zero the estimate was one
// too large and the divisor is added back. Returns the true quotient digit.
U128 SubtractMultiple(Limb *u, const Limb *v, int dn, U128 estimate)
{
    // The borrow is carried signed.
    S128 borrow = 0;
    S128 t = 0;
    for (int i = 0; i < dn; ++i) {
        const U128 product = estimate * v[i];
        t = static_cast<S128>(u[i]) - borrow - static_cast<S128>(static_cast<Limb>(product));
        u[i] = static_cast<Limb>(t);
        borrow = static_cast<S128>(product >> 64) - (t >> 64);
    }
    t = static_cast<S128>(u[dn]) - borrow;
    u[dn] = static_cast<Limb>(t);
    if (t >= 0)
        return estimate;
    Limb carry = 0;
    for (int i = 0; i < dn; ++i) {
        const U128 sum = static_cast<U128>(u[i]) + v[i] + carry;
        u[i] = static_cast<Limb>(sum);
        carry = static_cast<Limb>(sum >> 64);
    }
    u[dn] += carry;
    return estimate - 1;
}

} // namespace

// floor(n / d) for a quotient below 2^128 (Knuth's algorithm D with 64-bit
// digits); remainderNonZero tells whether the division was inexact.
U128 DivideSmallQuotient(const Big &n, const Big &d, bool &remainderNonZero)
{
    if (d.size == 1)
        return DivideByLimb(n, d.limb[0], remainderNonZero);
    const int dn = d.size;
    if (n.size < dn) {
        remainderNonZero = !n.IsZero();
        return 0;
    }
    // Both shifted so that the divisor's top limb has its top bit set.
    const int shift = std::countl_zero(d.limb[dn - 1]);
    Limb v[Big::kCapacity + 1];
    Limb u[Big::kCapacity + 1];
    ShiftedLimbs(d, shift, v);
    ShiftedLimbs(n, shift, u);

    U128 quotient = 0;
    for (int j = n.size - dn; j >= 0; --j) {
        const U128 digit = SubtractMultiple(u + j, v, dn, EstimateQuotientLimb(u, v, j, dn));
        quotient = (quotient << 64) | static_cast<Limb>(digit);
    }
    remainderNonZero = std::any_of(u, u + dn, [](Limb limb) { return limb != 0; });
    return quotient;
}

namespace {

// 5^(128 j): a product with a power of five is one small multiplication by
// 5^(n mod 128) and one by a table entry. The table reaches past every power
// that an operation within the range needs.
constexpr int kTableStep = 128;
constexpr int kTableSize = 41;

const std::vector<std::vector<Limb>> &PowersOfFive()
{
    static const std::vector<std::vector<Limb>> table = [] {
        std::vector<std::vector<Limb>> powers;
        Big power(1);
        for (int j = 0; j < kTableSize; ++j) {
            powers.emplace_back(power.limb, power.limb + power.size);
            for (int i = 0; i < kTableStep; i += 16)
                MultiplyByLimb(power, 152587890625ULL); // 5^16
        }
        return powers;
    }();
    return table;
}

constexpr Limb SmallPowerOfFive(int n)
{
    Limb power = 1;
    for (int i = 0; i < n; ++i)
        power *= 5;
    return power;
}

} // namespace

void MultiplyByPowerOfFive(Big &x, int n)
{
    if (x.IsZero())
        return;
    constexpr int kLimbPower = 27; // 5^27 < 2^64
    int rest = n % kTableStep;
    for (; rest >= kLimbPower; rest -= kLimbPower)
        MultiplyByLimb(x, SmallPowerOfFive(kLimbPower));
    if (rest > 0)
        MultiplyByLimb(x, SmallPowerOfFive(rest));
    const std::vector<std::vector<Limb>> &table = PowersOfFive();
    for (int steps = n / kTableStep; steps > 0;) {
        const int step = std::min(steps, kTableSize - 1);
        const std::vector<Limb> &power = table[step];
        Big product;
        MultiplyInto(x.limb, x.size, power.data(), static_cast<int>(power.size()), product);
        x = product;
        steps -= step;
    }
}

Big PowerOfFive(int n)
{
    Big power(1);
    MultiplyByPowerOfFive(power, n);
    return power;
}

} // namespace vesk::dec::big
