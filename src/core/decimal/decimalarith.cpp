#include "core/decimal/decimalarith.h"

#include "core/decimal/bigint.h"
#include "core/floating/checkedfloat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// The arithmetic is exact, in integers. Every value met on the way is
//   (-1)^negative * mantissa * 2^exp2 * 5^exp5,
// an operand's decimal c * 10^q being c * 2^q * 5^q and a subnormal operand
// m * 2^-16445 (or m * 2^-1074) being m * 2^-16445 * 5^0. A result is brought
// to N / D * 2^k with the powers of five in N or D, the quotient of N and D
// is taken to 66 or 67 bits with a sticky bit for the remainder, and that
// truncated value is rounded once to the target format. The truncated value
// carries all a rounding to 64 or fewer bits needs, so the standard window's
// Double is rounded from it directly and not through Extended.
//
// The integers stay small: a sum whose smaller term lies far below the
// larger one's last place has that term replaced by a tiny stand-in (see
// StandInForFarTerm), and a product or quotient far outside the range is
// recognised from the exponents before any power of five is built. No
// intermediate holds more than about 16,000 bits.

namespace vesk::dec {

namespace {

using namespace big;


constexpr double kLog2Of5 = 2.32192809488736234787;

// Every rounding boundary of both formats, at the magnitude of a sum, lies on
// the grid of half a unit in the last place of a 64-bit significand.
constexpr int kFinestPrecision = 64;

[[noreturn]] void Fail(const char *message)
{
    throw ERunTimeError(message);
}


// (-1)^negative * mantissa * 2^exp2 * 5^exp5; mantissa 0 is a zero.
struct DecimalOperand {
    bool negative = false;
    U128 mantissa = 0;
    int exp2 = 0;
    int exp5 = 0;
};

// log2 of an operand's magnitude lies in [low, high].
struct Log2Range {
    double low;
    double high;
};

Log2Range Log2Bounds(int mantissaBits, int exp2, int exp5)
{
    // The product with log2(5) is good to 1e-12 for these exponents.
    const double scale = exp2 + exp5 * kLog2Of5;
    return {mantissaBits - 1 + scale - 1e-6, mantissaBits + scale + 1e-6};
}

Log2Range Log2Bounds(const DecimalOperand &x)
{
    return Log2Bounds(BitLength(x.mantissa), x.exp2, x.exp5);
}

template <class T>
struct FormatOf;

template <>
struct FormatOf<Extended> {
    static constexpr int kPrecision = 64;
    static constexpr int kMinExponent = -16445; // of the smallest subnormal
    static constexpr int kMaxExponent = 16383;  // of the largest binade
    // Decimals c * 10^-q with c below this lie further apart than a value's
    // rounding interval is wide (10^-18 > 2^-63): at most one lies in it.
    static constexpr Limb kUniqueDigitsLimit = 1'000'000'000'000'000'000ULL;
};

template <>
struct FormatOf<Double> {
    static constexpr int kPrecision = 53;
    static constexpr int kMinExponent = -1074;
    static constexpr int kMaxExponent = 1023;
    static constexpr Limb kUniqueDigitsLimit = 1'000'000'000'000'000ULL; // 10^-15 > 2^-52
};

// A finite value as bits: magnitude = significand * 2^exponent, the
// significand normalised (top bit of the precision set) unless the value is
// subnormal or zero. Read from the encoding, so that no floating-point
// instruction (and no precision or rounding setting of the FPU) is involved.
struct FloatBits {
    bool negative;
    Limb significand;
    int exponent;
};

FloatBits Decode(Extended x)
{
    const ExtendedBits bits = BitsOfExtended(x);
    const int biased = bits.signAndExponent & 0x7FFF;
    // Exponent field 0 is a subnormal: significand * 2^-16445.
    return {(bits.signAndExponent & 0x8000) != 0, bits.significand, std::max(biased, 1) - 16383 - 63};
}

FloatBits Decode(Double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    Limb significand = bits & ((Limb{1} << 52) - 1);
    if (biased != 0)
        significand |= Limb{1} << 52;
    return {(bits >> 63) != 0, significand, std::max(biased, 1) - 1023 - 52};
}

// The value significand * 2^exponent (negated when asked), built from its
// encoding; a significand below 2^(precision-1) comes with the smallest
// exponent (a subnormal or zero).
template <class T>
T Encode(bool negative, Limb significand, int exponent);

template <>
Extended Encode<Extended>(bool negative, Limb significand, int exponent)
{
    const bool normal = (significand >> 63) != 0;
    const auto biased = static_cast<std::uint16_t>(normal ? exponent + 63 + 16383 : 0);
    return ExtendedFromBits(significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)));
}

template <>
Double Encode<Double>(bool negative, Limb significand, int exponent)
{
    const bool normal = (significand >> 52) != 0;
    const Limb biased = normal ? static_cast<Limb>(exponent + 52 + 1023) : 0;
    const Limb bits = (negative ? Limb{1} << 63 : 0) | (biased << 52) | (significand & ((Limb{1} << 52) - 1));
    return std::bit_cast<Double>(bits);
}

// The shortest decimal of a normal value below 2^(precision-1) with at most
// 18 (Double: 15) digits, found without printing: for q = 1, 2, ... the
// multiple c of 10^-q nearest to x is tried until it reads back as x. The
// first q that has one gives the fewest digits (an integer never lies in the
// rounding interval of a non-integral x below 2^(precision-1), all integers
// there being representable), and below the digit limit no other multiple of
// 10^-q lies in that interval, so this is the decimal to_chars prints. Money
// amounts take two or three rounds here instead of a full shortest-decimal
// conversion (over a microsecond for long double). Returns false when the
// value is not of that kind.
template <class T>
bool ShortDecimal(const FloatBits &x, DecimalOperand &out)
{
    using Format = FormatOf<T>;
    if (x.exponent >= 0 || (x.significand >> (Format::kPrecision - 1)) == 0)
        return false;
    // At the bottom of a binade the gap to the value below is half as large.
    const bool binadeBottom = x.significand == (Limb{1} << (Format::kPrecision - 1));
    Limb fivePower = 1;
    for (int q = 1; q <= 27; ++q) {
        fivePower *= 5;
        const int shift = -(x.exponent + q); // x * 10^q = scaled / 2^shift
        if (shift >= 128)
            continue;
        if (shift <= 0)
            return false;
        const U128 scaled = static_cast<U128>(x.significand) * fivePower;
        const U128 candidate = (scaled >> shift) + ((scaled >> (shift - 1)) & 1);
        if (candidate >= Format::kUniqueDigitsLimit)
            return false;
        // x - c * 10^-q = (scaled - c * 2^shift) * 2^-shift * 10^-q, and half a
        // unit in the last place of x is 5^q / 2 in those units. Neither
        // distance can equal it: 5^q is odd.
        const U128 multiple = candidate << shift;
        const bool below = scaled >= multiple;
        const U128 distance = below ? scaled - multiple : multiple - scaled;
        const U128 limit = static_cast<U128>(fivePower);
        if ((below && binadeBottom) ? 4 * distance < limit : 2 * distance < limit) {
            out.mantissa = candidate;
            out.exp2 = -q;
            out.exp5 = -q;
            return true;
        }
    }
    return false;
}

// The operand an arithmetic operation works with: the shortest decimal of a
// normal value (as std::to_chars prints it, in any locale), the exact value
// of a subnormal one.
template <class T>
DecimalOperand ToOperand(T x)
{
    using Format = FormatOf<T>;
    const FloatBits bits = Decode(x);
    DecimalOperand operand;
    operand.negative = bits.negative;
    if (bits.significand == 0)
        return operand;
    if ((bits.significand >> (Format::kPrecision - 1)) == 0) {
        operand.mantissa = bits.significand;
        operand.exp2 = bits.exponent;
        return operand;
    }
    // An integer whose last place is at most 1 is its own shortest decimal.
    if (bits.exponent <= 0 && bits.exponent > -64 &&
        (bits.significand & ((Limb{1} << -bits.exponent) - 1)) == 0) {
        operand.mantissa = bits.significand >> -bits.exponent;
        return operand;
    }
    if (ShortDecimal<T>(bits, operand))
        return operand;

    char text[64];
    const std::to_chars_result printed =
        std::to_chars(text, text + sizeof text, bits.negative ? -x : x, std::chars_format::scientific);
    const char *p = text;
    int digits = 0;
    for (; p != printed.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            operand.mantissa = operand.mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++digits;
        }
    }
    ++p; // 'e'
    if (p != printed.ptr && *p == '+')
        ++p;
    int decimalExponent = 0;
    std::from_chars(p, printed.ptr, decimalExponent);
    operand.exp2 = operand.exp5 = decimalExponent - (digits - 1);
    return operand;
}

DecimalOperand Negated(DecimalOperand x)
{
    x.negative = !x.negative;
    return x;
}

// The bounds for under- and overflow that a product or quotient is checked
// against before its powers of five are built.
struct Range {
    int minExponent;
    int maxExponent;
};

constexpr Range kExtendedRange{FormatOf<Extended>::kMinExponent, FormatOf<Extended>::kMaxExponent};
// A Double result is shown through Extended, which never underflows for it.
constexpr Range kDoubleRange{FormatOf<Extended>::kMinExponent, FormatOf<Double>::kMaxExponent};

// The exact result truncated: magnitude = (quotient + f) * 2^exponent with
// 0 <= f < 1 and inexact = (f != 0), 2^65 <= quotient < 2^67.
struct ExactQuotient {
    bool negative = false;
    bool zero = false;
    U128 quotient = 0;
    int exponent = 0;
    bool inexact = false;
};

ExactQuotient Zero(bool negative)
{
    ExactQuotient result;
    result.negative = negative;
    result.zero = true;
    return result;
}

// Throws when the result is certainly beyond the range; says whether it is
// certainly below half the smallest subnormal number (it rounds to zero).
bool BelowRange(const Log2Range &bounds, const Range &range)
{
    if (bounds.low > range.maxExponent + 1)
        Fail(kOverflowMessage);
    return bounds.high < range.minExponent - 1;
}

// n / d * 2^k, truncated. n is used up.
ExactQuotient Truncate(bool negative, Big &n, const Big &d, int k)
{
    if (n.IsZero())
        return Zero(negative);
    // n * 2^shift / d lies in [2^65, 2^67).
    const int shift = 66 - n.BitLength() + d.BitLength();
    bool inexact = false;
    if (shift >= 0)
        ShiftLeft(n, shift);
    else
        inexact = ShiftRight(n, -shift);
    bool remainder = false;
    ExactQuotient result;
    result.negative = negative;
    result.quotient = DivideSmallQuotient(n, d, remainder);
    result.exponent = k - shift;
    result.inexact = inexact || remainder;
    return result;
}

// mantissa * 2^exp2 * 5^exp5 as n / d * 2^exp2.
ExactQuotient TruncateScaled(bool negative, Big &n, int exp2, int exp5)
{
    if (exp5 >= 0) {
        MultiplyByPowerOfFive(n, exp5);
        return Truncate(negative, n, Big(1), exp2);
    }
    return Truncate(negative, n, PowerOfFive(-exp5), exp2);
}

ExactQuotient MultiplyExact(const DecimalOperand &a, const DecimalOperand &b, int extraExp10, const Range &range)
{
    const bool negative = a.negative != b.negative;
    if (a.mantissa == 0 || b.mantissa == 0)
        return Zero(negative);
    const Limb aLow[2] = {static_cast<Limb>(a.mantissa), static_cast<Limb>(a.mantissa >> 64)};
    const Limb bLow[2] = {static_cast<Limb>(b.mantissa), static_cast<Limb>(b.mantissa >> 64)};
    Big product;
    MultiplyInto(aLow, 2, bLow, 2, product);
    const int exp2 = a.exp2 + b.exp2 + extraExp10;
    const int exp5 = a.exp5 + b.exp5 + extraExp10;
    if (BelowRange(Log2Bounds(product.BitLength(), exp2, exp5), range))
        return Zero(negative);
    return TruncateScaled(negative, product, exp2, exp5);
}

ExactQuotient DivideExact(const DecimalOperand &a, const DecimalOperand &b, const Range &range)
{
    const bool negative = a.negative != b.negative;
    if (a.mantissa == 0)
        return Zero(negative);
    const int exp2 = a.exp2 - b.exp2;
    const int exp5 = a.exp5 - b.exp5;
    const Log2Range numerator = Log2Bounds(BitLength(a.mantissa), exp2, exp5);
    const Log2Range denominator = Log2Bounds(BitLength(b.mantissa), 0, 0);
    if (BelowRange({numerator.low - denominator.high, numerator.high - denominator.low}, range))
        return Zero(negative);
    Big n(a.mantissa);
    Big d(b.mantissa);
    if (exp5 >= 0)
        MultiplyByPowerOfFive(n, exp5);
    else
        MultiplyByPowerOfFive(d, -exp5);
    return Truncate(negative, n, d, exp2);
}

// x's mantissa on the lattice 2^exp2 * 5^exp5 (at or below x's own exponents).
Big OnLattice(const DecimalOperand &x, int exp2, int exp5)
{
    Big scaled(x.mantissa);
    MultiplyByPowerOfFive(scaled, x.exp5 - exp5);
    ShiftLeft(scaled, x.exp2 - exp2);
    return scaled;
}

// Orders two nonzero terms so that a is the larger and replaces a term b far
// below a's last place by a stand-in.
void StandInForFarTerm(DecimalOperand &a, DecimalOperand &b)
{
    Log2Range aBounds = Log2Bounds(a);
    Log2Range bBounds = Log2Bounds(b);
    if (aBounds.low + aBounds.high < bBounds.low + bBounds.high) {
        std::swap(a, b);
        std::swap(aBounds, bBounds);
    }
    // A term far below the larger one's last place would make the exact
    // sum thousands of digits long (1E4000 + 1E-4000). It only tells on
    // which side of a the sum lies, so it is replaced by a stand-in of
    // the same sign, half of the unit u below.
    //
    // Let E <= floor(log2|a|) - 66, so that 2^E is at most half a unit in
    // the last place of a 64-bit significand for every value within
    // |a| / 4 of a, and u = 2^min(a.exp2, E) * 5^min(a.exp5, 0). Both a
    // and 2^E are integral multiples of u, hence so are all values of
    // either format near a and all midpoints between them: every point
    // where rounding to nearest changes its result, the overflow
    // threshold included. If 0 < |b| < u (so |b| < |a| / 4), a + b lies
    // strictly between the neighbouring multiples a and a + sign(b) u,
    // where no such point is, and a + sign(b) u / 2 lies there too: both
    // round alike, in both formats. The stand-in keeps the lattice of a
    // sum at about 2^E, so no term holds more than about 16,000 bits.
    const int grid = static_cast<int>(std::floor(aBounds.low)) - kFinestPrecision - 2;
    const int unit2 = std::min(a.exp2, grid);
    const int unit5 = std::min(a.exp5, 0);
    if (bBounds.high < unit2 + unit5 * kLog2Of5 - 1e-6) {
        b.mantissa = 1;
        b.exp2 = unit2 - 1;
        b.exp5 = unit5;
    }
}

ExactQuotient AddExact(DecimalOperand a, DecimalOperand b)
{
    if (a.mantissa == 0)
        std::swap(a, b);
    if (a.mantissa == 0)
        return Zero(a.negative && b.negative);
    if (b.mantissa == 0) {
        b.exp2 = a.exp2;
        b.exp5 = a.exp5;
    } else {
        StandInForFarTerm(a, b);
    }
    // The common lattice keeps the powers of five in the denominator, so
    // that each term is one small number times a power of five.
    const int exp2 = std::min(a.exp2, b.exp2);
    const int exp5 = std::min({a.exp5, b.exp5, 0});
    Big n = OnLattice(a, exp2, exp5);
    bool negative = a.negative;
    if (b.mantissa != 0) {
        const Big other = OnLattice(b, exp2, exp5);
        if (a.negative == b.negative) {
            AddTo(n, other);
        } else {
            const int order = Compare(n, other);
            if (order == 0)
                return Zero(false); // x - x is +0 under rounding to nearest
            if (order > 0) {
                SubtractFrom(n, other);
            } else {
                Big difference = other;
                SubtractFrom(difference, n);
                n = difference;
                negative = b.negative;
            }
        }
    }
    return Truncate(negative, n, PowerOfFive(-exp5), exp2);
}

// A rounded magnitude: significand * 2^exponent.
struct RoundedValue {
    Limb significand;
    int exponent;
};

// Rounds to nearest, ties to even, with gradual underflow; throws when the
// rounded value is beyond the largest finite number.
template <class T>
RoundedValue Round(const ExactQuotient &exact)
{
    using Format = FormatOf<T>;
    const int length = BitLength(exact.quotient);
    const int top = length - 1 + exact.exponent; // floor(log2 |result|)
    const int unit = std::max(top - Format::kPrecision + 1, Format::kMinExponent);
    const int drop = unit - exact.exponent; // >= 2, as the quotient has 66 bits or more
    U128 significand = 0;
    bool half = false;
    bool rest = exact.inexact;
    if (drop < 128) {
        significand = exact.quotient >> drop;
        half = ((exact.quotient >> (drop - 1)) & 1) != 0;
        rest |= (exact.quotient & ((U128{1} << (drop - 1)) - 1)) != 0;
    }
    if (half && (rest || (significand & 1) != 0))
        ++significand;
    int exponent = unit;
    if (significand == (U128{1} << Format::kPrecision)) {
        significand >>= 1;
        ++exponent;
    }
    if (significand != 0 && exponent + BitLength(significand) - 1 > Format::kMaxExponent)
        Fail(kOverflowMessage);
    return {static_cast<Limb>(significand), exponent};
}

template <class T>
T ToValue(const ExactQuotient &exact)
{
    if (exact.zero)
        return Encode<T>(exact.negative, 0, 0);
    const RoundedValue rounded = Round<T>(exact);
    return Encode<T>(exact.negative, rounded.significand, rounded.exponent);
}

DoubleResult ToDoubleResult(const ExactQuotient &exact)
{
    // The Double first: its overflow is the operation's.
    const Double stored = ToValue<Double>(exact);
    return {ToValue<Extended>(exact), stored};
}

bool Finite(Extended a, Extended b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// A non-finite operand goes to the binary form, which reports it as before;
// a finite result of it is stored the checked way.
template <class Op>
DoubleResult Binary(Double a, Double b, Op op)
{
    const Extended shown = op(a, b);
    return {shown, fp::StoreDouble(shown)};
}

void CheckDivisor(bool dividendZero, bool divisorZero)
{
    if (divisorZero)
        Fail(dividendZero ? kInvalidOperationMessage : kDivisionByZeroMessage);
}

} // namespace

Extended Add(Extended a, Extended b)
{
    if (!Finite(a, b))
        return fp::Add(a, b);
    if (b == 0) {
        if (a == 0)
            return std::signbit(a) && std::signbit(b) ? -Extended{0} : Extended{0};
        return a;
    }
    if (a == 0)
        return b;
    return ToValue<Extended>(AddExact(ToOperand(a), ToOperand(b)));
}

Extended Subtract(Extended a, Extended b)
{
    if (!Finite(a, b))
        return fp::Subtract(a, b);
    return Add(a, -b);
}

Extended Multiply(Extended a, Extended b)
{
    if (!Finite(a, b))
        return fp::Multiply(a, b);
    return ToValue<Extended>(MultiplyExact(ToOperand(a), ToOperand(b), 0, kExtendedRange));
}

Extended Divide(Extended a, Extended b)
{
    if (!Finite(a, b))
        return fp::Divide(a, b);
    CheckDivisor(a == 0, b == 0);
    return ToValue<Extended>(DivideExact(ToOperand(a), ToOperand(b), kExtendedRange));
}

Extended Percent(Extended a, Extended b)
{
    if (!Finite(a, b))
        return fp::Divide(fp::Multiply(a, b), 100);
    return ToValue<Extended>(MultiplyExact(ToOperand(a), ToOperand(b), -2, kExtendedRange));
}

DoubleResult AddDouble(Double a, Double b)
{
    if (!Finite(a, b))
        return Binary(a, b, fp::Add);
    return ToDoubleResult(AddExact(ToOperand(a), ToOperand(b)));
}

DoubleResult SubtractDouble(Double a, Double b)
{
    if (!Finite(a, b))
        return Binary(a, b, fp::Subtract);
    return ToDoubleResult(AddExact(ToOperand(a), Negated(ToOperand(b))));
}

DoubleResult MultiplyDouble(Double a, Double b)
{
    if (!Finite(a, b))
        return Binary(a, b, fp::Multiply);
    return ToDoubleResult(MultiplyExact(ToOperand(a), ToOperand(b), 0, kDoubleRange));
}

DoubleResult DivideDouble(Double a, Double b)
{
    if (!Finite(a, b))
        return Binary(a, b, fp::Divide);
    CheckDivisor(a == 0, b == 0);
    return ToDoubleResult(DivideExact(ToOperand(a), ToOperand(b), kDoubleRange));
}

DoubleResult PercentDouble(Double a, Double b)
{
    if (!Finite(a, b))
        return Binary(a, b, [](Extended x, Extended y) { return fp::Divide(fp::Multiply(x, y), 100); });
    return ToDoubleResult(MultiplyExact(ToOperand(a), ToOperand(b), -2, kDoubleRange));
}

} // namespace vesk::dec
