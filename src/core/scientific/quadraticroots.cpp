// The roots of A*x^2 + B*x + C = 0 without cancellation.
//
// The roots are q/A and C/q with q = -(B + sign(B) * sqrt(D)) / 2, a sum of
// two numbers of the same sign, so the last step loses nothing. What is left
// is D = B*B - 4*A*C itself, which cancels when the roots are nearly equal:
// its sign and its leading digits must be exact. Each coefficient is an
// integer of 64 bits times a power of two, so B*B and 4*A*C are integers of
// 128 bits times powers of two, and their difference is formed exactly in
// 256 bits (when the two powers lie more than 128 bits apart, the smaller
// term only contributes a sticky bit below the 250th place, which leaves the
// sign and every digit that matters intact). Its square root is then taken
// in two Extended parts with one Newton correction, q in two parts, and each
// root is one division corrected by its exact remainder.
//
// Every step keeps the power of two apart from the Extended significands,
// which stay far from both ends of the range: neither a square nor q can
// overflow or underflow, whatever the coefficients. Only the caller rounds a
// root into the Extended range.
#include "core/scientific/quadraticroots.h"

#include <cmath>
#include <utility>

namespace vesk {

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// |x| = m * 2^e with m an integer whose top bit is set; x != 0.
struct SplitNumber {
    u64 m;
    int e;
};

SplitNumber Split(Extended x)
{
    int e = 0;
    const Extended fraction = std::frexp(std::fabs(x), &e); // [0,5; 1), also for subnormals
    return {static_cast<u64>(std::ldexp(fraction, 64)), e - 64};
}

// An unsigned integer of 256 bits.
struct Wide {
    u128 hi = 0;
    u128 lo = 0;
};

Wide ShiftedLeft(u128 x, int k) // 0 <= k <= 128
{
    if (k == 0)
        return {0, x};
    if (k == 128)
        return {x, 0};
    return {x >> (128 - k), x << k};
}

// x >> k, with the lowest bit set when anything nonzero was shifted out.
u128 ShiftedRightSticky(u128 x, int k) // k >= 1
{
    if (k >= 128)
        return x != 0 ? 1 : 0;
    const u128 kept = x >> k;
    return (kept << k) == x ? kept : (kept | 1);
}

bool Less(const Wide &a, const Wide &b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

Wide Difference(const Wide &a, const Wide &b) // a >= b
{
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

Wide Sum(const Wide &a, const Wide &b) // no carry out of 256 bits
{
    const u128 lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

int BitLength(u128 x)
{
    const u64 high = static_cast<u64>(x >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const u64 low = static_cast<u64>(x);
    return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

int BitLength(const Wide &x) { return x.hi != 0 ? 128 + BitLength(x.hi) : BitLength(x.lo); }

// The top 128 bits of x (x != 0), the rest dropped: x = top * 2^shift + rest.
u128 TopBits(const Wide &x, int length, int &shift)
{
    shift = length - 128;
    if (shift <= 0)
        return x.lo << -shift;
    if (shift >= 128)
        return x.hi >> (shift - 128);
    return (x.lo >> shift) | (x.hi << (128 - shift));
}

// D = sign * (high + low) * 2^exponent, high an integer of 64 bits whose top
// bit is set, low < 1 the next 64 bits.
struct Discriminant {
    int sign = 0;
    Extended high = 0;
    Extended low = 0;
    int exponent = 0;
};

// An integer of 128 bits times a power of two.
struct Term {
    u128 m = 0;
    int e = 0;
};

// B*B exactly.
Term SquareOf(Extended b)
{
    if (b == 0)
        return {};
    const SplitNumber sb = Split(b);
    return {static_cast<u128>(sb.m) * sb.m, 2 * sb.e};
}

// |4*A*C| exactly.
Term FourTimesProduct(Extended a, Extended c)
{
    if (c == 0)
        return {};
    const SplitNumber sa = Split(a);
    const SplitNumber sc = Split(c);
    return {static_cast<u128>(sa.m) * sc.m, sa.e + sc.e + 2};
}

// Two terms brought to one power of two, at most 128 bits apart.
struct AlignedTerms {
    Wide x;
    Wide y;
    int exponent = 0;
};

AlignedTerms Align(const Term &x, const Term &y)
{
    if (y.m == 0)
        return {{0, x.m}, {}, x.e};
    if (x.m == 0)
        return {{}, {0, y.m}, y.e};
    if (x.e < y.e) {
        AlignedTerms swapped = Align(y, x);
        std::swap(swapped.x, swapped.y);
        return swapped;
    }
    const int k = x.e - y.e;
    if (k <= 128)
        return {ShiftedLeft(x.m, k), {0, y.m}, y.e};
    return {ShiftedLeft(x.m, 128), {0, ShiftedRightSticky(y.m, k - 128)}, x.e - 128};
}

// The leading 128 bits of n * 2^exponent (n != 0) as high and low parts.
Discriminant Normalized(int sign, const Wide &n, int exponent)
{
    int shift = 0;
    const u128 top = TopBits(n, BitLength(n), shift);
    return {sign, static_cast<Extended>(static_cast<u64>(top >> 64)),
            std::ldexp(static_cast<Extended>(static_cast<u64>(top)), -64), exponent + shift + 64};
}

Discriminant ExactDiscriminant(Extended a, Extended b, Extended c)
{
    // B*B = x * 2^ex and 4*A*C = +-y * 2^ey exactly.
    const Term x = SquareOf(b);
    const Term y = FourTimesProduct(a, c);
    const bool subtract = (a < 0) == (c < 0); // D = B*B - y*2^ey, else B*B + y*2^ey
    if (x.m == 0 && y.m == 0)
        return {};
    const AlignedTerms t = Align(x, y);
    if (!subtract)
        return Normalized(1, Sum(t.x, t.y), t.exponent);
    if (Less(t.x, t.y))
        return Normalized(-1, Difference(t.y, t.x), t.exponent);
    const Wide n = Difference(t.x, t.y);
    if (n.hi == 0 && n.lo == 0)
        return {};
    return Normalized(1, n, t.exponent);
}

// s + e = a + b exactly.
void TwoSum(Extended a, Extended b, Extended &s, Extended &e)
{
    s = a + b;
    const Extended bPart = s - a;
    e = (a - (s - bPart)) + (b - bPart);
}

// (nHigh + nLow) / (dHigh + dLow) for parts whose low halves lie below the
// last place of the high ones: the quotient of the high parts corrected by
// its exact remainder.
Extended Quotient(Extended nHigh, Extended nLow, Extended dHigh, Extended dLow)
{
    const Extended r = nHigh / dHigh;
    const Extended remainder = std::fma(-r, dHigh, nHigh) + nLow - r * dLow;
    return r + remainder / dHigh;
}

ScaledValue SignedZero(bool negative) { return {negative ? -0.0L : 0.0L, 0}; }

// |q| = (high + low) * 2^exponent.
struct TwoPart {
    Extended high = 0;
    Extended low = 0;
    int exponent = 0;
};

// |q| = (|B| + sqrt(D)) / 2 for D > 0: sqrt(D) = (rootHigh + rootLow) *
// 2^half, from an even exponent, and |B| in the same units.
TwoPart HalfSumWithRoot(const Discriminant &d, Extended b)
{
    Extended high = d.high;
    Extended low = d.low;
    int exponent = d.exponent;
    if (exponent % 2 != 0) {
        high *= 2;
        low *= 2;
        --exponent;
    }
    const int half = exponent / 2;
    const Extended rootHigh = std::sqrt(high);
    // high - rootHigh^2 is exact for a correctly rounded square root.
    const Extended rootLow = (std::fma(-rootHigh, rootHigh, high) + low) / (2 * rootHigh);
    // |B| in the same units; far below sqrt(D) it may become 0.
    Extended bScaled = 0;
    if (b != 0) {
        const SplitNumber sb = Split(b);
        bScaled = std::ldexp(static_cast<Extended>(sb.m), sb.e - half);
    }
    Extended sum = 0;
    Extended sumError = 0;
    TwoSum(bScaled, rootHigh, sum, sumError);
    const Extended tail = sumError + rootLow;
    const Extended qHigh = sum + tail;
    return {qHigh, tail - (qHigh - sum), half - 1};
}

// q / A and C / q, q of the sign qNegative.
ScaledValue QOverA(const TwoPart &q, bool qNegative, Extended a)
{
    const SplitNumber sa = Split(a);
    const Extended aM = static_cast<Extended>(sa.m);
    const bool aNegative = a < 0;
    return {(qNegative != aNegative ? -1 : 1) * Quotient(q.high, q.low, aM, 0), q.exponent - sa.e};
}

ScaledValue COverQ(Extended c, const TwoPart &q, bool qNegative)
{
    if (c == 0)
        return SignedZero(std::signbit(c) != qNegative);
    const SplitNumber sc = Split(c);
    return {((c < 0) != qNegative ? -1 : 1) * Quotient(static_cast<Extended>(sc.m), 0, q.high, q.low),
            sc.e - q.exponent};
}

} // namespace

QuadraticSolution QuadraticRoots(Extended a, Extended b, Extended c)
{
    QuadraticSolution roots;
    const Discriminant d = ExactDiscriminant(a, b, c);
    roots.discriminantSign = d.sign;
    if (d.sign < 0)
        return roots;

    // q has the sign opposite to B's (B = 0 counts as positive, as sign(B)
    // does in the formula).
    const bool qNegative = !(b < 0);
    if (d.sign == 0) {
        // A double root: q = -B/2 exactly.
        if (b == 0) {
            roots.x1 = SignedZero(qNegative != (a < 0));
            roots.x2 = roots.x1;
            return roots;
        }
        const SplitNumber sb = Split(b);
        roots.x1 = QOverA({static_cast<Extended>(sb.m), 0, sb.e - 1}, qNegative, a);
        roots.x2 = roots.x1;
        return roots;
    }
    const TwoPart q = HalfSumWithRoot(d, b);
    const ScaledValue qOverA = QOverA(q, qNegative, a);
    const ScaledValue cOverQ = COverQ(c, q, qNegative);
    // X1 is the root of the +sqrt(D) form.
    roots.x1 = b < 0 ? qOverA : cOverQ;
    roots.x2 = b < 0 ? cOverQ : qOverA;
    return roots;
}

} // namespace vesk
