#include "core/display/numbertext.h"

#include "core/floating/checkedfloat.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <vector>

namespace vesk {

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

constexpr u64 kTen17 = 100000000000000000ULL;
constexpr u64 kTen18 = 1000000000000000000ULL;
constexpr u64 kTen15 = 1000000000000000ULL;

// ---------------------------------------------------------------------------
// Number to text
//
// The value is m * 2^e with a 64-bit m. Its 18 significant digits are
// N = round(m * 2^e * 10^q) for q = 17 - floor(log10(value)). A table holds
// 10^q as a 128-bit significand P (truncated) with a binary exponent, so that
// m * P gives N and 64 bits of its fraction with an error of a few units in
// the last fraction bit. Only when that fraction lies next to one half does
// the rounding direction need the exact value; then a big-integer comparison
// decides, which also settles exact ties (to even).

constexpr int kMinPower = -4960; // 10^q for q from kMinPower ...
constexpr int kMaxPower = 4990;  // ... up to kMaxPower

struct PowerOfTen {
    u128 significand; // top bit set
    int exponent;     // 10^q ~ significand * 2^exponent
};

// 256-bit significands carried from 10^0 by repeated multiplication and
// division by ten; each step truncates one unit of 2^-255, far below the
// 128 bits kept.
class PowerTable {
public:
    PowerTable() : FPowers(kMaxPower - kMinPower + 1)
    {
        std::array<u64, 4> up{0, 0, 0, u64{1} << 63};
        int upExponent = -255;
        std::array<u64, 4> down = up;
        int downExponent = upExponent;
        Store(0, up, upExponent);
        for (int q = 1; q <= kMaxPower; ++q) {
            MultiplyByTen(up, upExponent);
            Store(q, up, upExponent);
        }
        for (int q = -1; q >= kMinPower; --q) {
            DivideByTen(down, downExponent);
            Store(q, down, downExponent);
        }
    }

    const PowerOfTen &operator[](int q) const { return FPowers[q - kMinPower]; }

private:
    void Store(int q, const std::array<u64, 4> &limbs, int exponent)
    {
        FPowers[q - kMinPower] = {(u128(limbs[3]) << 64) | limbs[2], exponent + 128};
    }

    static void MultiplyByTen(std::array<u64, 4> &limbs, int &exponent)
    {
        u64 carry = 0;
        for (u64 &limb : limbs) {
            const u128 product = u128(limb) * 10 + carry;
            limb = static_cast<u64>(product);
            carry = static_cast<u64>(product >> 64);
        }
        // The carry is 5 to 9: shift it in from the top.
        const int shift = 64 - std::countl_zero(carry);
        for (int i = 0; i < 3; ++i)
            limbs[i] = (limbs[i] >> shift) | (limbs[i + 1] << (64 - shift));
        limbs[3] = (limbs[3] >> shift) | (carry << (64 - shift));
        exponent += shift;
    }

    static void DivideByTen(std::array<u64, 4> &limbs, int &exponent)
    {
        // Five limbs of quotient: the 256-bit significand times 2^64, over 10.
        std::array<u64, 5> quotient{};
        u64 remainder = 0;
        for (int i = 4; i >= 0; --i) {
            const u64 limb = i == 0 ? 0 : limbs[i - 1];
            const u128 part = (u128(remainder) << 64) | limb;
            quotient[i] = static_cast<u64>(part / 10);
            remainder = static_cast<u64>(part % 10);
        }
        // The top bit sits in quotient[4] at bit 59 or 60; keep 256 bits.
        const int shift = std::countl_zero(quotient[4]);
        for (int i = 3; i >= 0; --i)
            limbs[i] = (quotient[i + 1] << shift) | (quotient[i] >> (64 - shift));
        exponent -= shift;
    }

    std::vector<PowerOfTen> FPowers;
};

const PowerTable &Powers()
{
    static const PowerTable table;
    return table;
}

// Just enough of a big unsigned integer for the exact comparison.
class BigInt {
public:
    explicit BigInt(u64 value) { FLimbs[0] = value, FSize = 1; }

    void MultiplyByPowerOfFive(int n)
    {
        while (n > 0) {
            const int step = n < 27 ? n : 27; // 5^27 < 2^63
            u64 factor = 1;
            for (int i = 0; i < step; ++i)
                factor *= 5;
            MultiplySmall(factor);
            n -= step;
        }
    }

    void ShiftLeft(int bits)
    {
        const int limbShift = bits / 64;
        const int bitShift = bits % 64;
        if (bitShift != 0) {
            u64 carry = 0;
            for (int i = 0; i < FSize; ++i) {
                const u64 limb = FLimbs[i];
                FLimbs[i] = (limb << bitShift) | carry;
                carry = limb >> (64 - bitShift);
            }
            if (carry != 0)
                Push(carry);
        }
        if (limbShift != 0) {
            Require(FSize + limbShift);
            for (int i = FSize - 1; i >= 0; --i)
                FLimbs[i + limbShift] = FLimbs[i];
            for (int i = 0; i < limbShift; ++i)
                FLimbs[i] = 0;
            FSize += limbShift;
        }
    }

    friend int Compare(const BigInt &a, const BigInt &b)
    {
        if (a.FSize != b.FSize)
            return a.FSize < b.FSize ? -1 : 1;
        for (int i = a.FSize - 1; i >= 0; --i) {
            if (a.FLimbs[i] != b.FLimbs[i])
                return a.FLimbs[i] < b.FLimbs[i] ? -1 : 1;
        }
        return 0;
    }

private:
    static constexpr int kCapacity = 256; // 16384 bits; the operands need < 12000

    void MultiplySmall(u64 factor)
    {
        u64 carry = 0;
        for (int i = 0; i < FSize; ++i) {
            const u128 product = u128(FLimbs[i]) * factor + carry;
            FLimbs[i] = static_cast<u64>(product);
            carry = static_cast<u64>(product >> 64);
        }
        if (carry != 0)
            Push(carry);
    }

    void Push(u64 limb)
    {
        Require(FSize + 1);
        FLimbs[FSize++] = limb;
    }

    static void Require(int size)
    {
        if (size > kCapacity)
            std::abort(); // cannot happen for the operands of one comparison
    }

    std::array<u64, kCapacity> FLimbs{};
    int FSize = 0;
};

// Sign of m * 2^e * 10^q - (I + 1/2), exactly.
int CompareWithHalf(u64 m, int e, int q, u64 integer)
{
    BigInt left(m);
    BigInt right(2 * integer + 1);
    if (q >= 0)
        left.MultiplyByPowerOfFive(q);
    else
        right.MultiplyByPowerOfFive(-q);
    const int shift = e + q + 1;
    if (shift >= 0)
        left.ShiftLeft(shift);
    else
        right.ShiftLeft(-shift);
    return Compare(left, right);
}

// floor(log10(m * 2^e)) or one less, for m with its top bit set.
int EstimateDecimalExponent(int e)
{
    // 1292913986 / 2^32 is log10(2) to within 3E-11.
    return static_cast<int>((static_cast<std::int64_t>(e + 63) * 1292913986) >> 32);
}

// The 18 significant digits of m * 2^e rounded to nearest (ties to even),
// 10^17 <= digits < 10^18, and k with value ~ digits * 10^(k - 17).
struct Digits18 {
    u64 digits;
    int k;
};

Digits18 EighteenDigits(u64 m, int e)
{
    const PowerTable &powers = Powers();
    int k = EstimateDecimalExponent(e);
    for (;;) {
        const int q = 17 - k;
        const PowerOfTen &power = powers[q];
        // m * P as a 192-bit number hi:mid:lo.
        const u128 low = u128(m) * static_cast<u64>(power.significand);
        const u128 high = u128(m) * static_cast<u64>(power.significand >> 64);
        const u64 lo = static_cast<u64>(low);
        const u128 upper = (low >> 64) + high; // bits 64..191, no overflow
        // The value is (upper:lo) * 2^(e + exponent); keep 64 fraction bits.
        const int shift = -(e + power.exponent) - 64; // about 64..72
        u128 scaled;
        if (shift >= 64) {
            scaled = upper >> (shift - 64);
        } else {
            scaled = (upper << (64 - shift)) | (lo >> shift);
        }
        const u64 integer = static_cast<u64>(scaled >> 64);
        const u64 fraction = static_cast<u64>(scaled);

        if (integer >= kTen18) { // the estimate of k was one too small
            ++k;
            continue;
        }
        // The error of scaled is a few units of 2^-64; keep well clear of
        // one half before trusting the fraction.
        constexpr u64 kHalf = u64{1} << 63;
        constexpr u64 kMargin = 1 << 12;
        bool up;
        if (fraction > kHalf + kMargin) {
            up = true;
        } else if (fraction + kMargin < kHalf) {
            up = false;
        } else {
            const int sign = CompareWithHalf(m, e, q, integer);
            up = sign > 0 || (sign == 0 && (integer & 1) != 0);
        }
        const u64 digits = integer + (up ? 1 : 0);
        if (digits < kTen17) { // one too big
            --k;
            continue;
        }
        if (digits == kTen18) // the rounding carried into a nineteenth digit
            return {kTen17, k + 1};
        return {digits, k};
    }
}

char *WriteDigits(char *out, u64 value)
{
    char buffer[24];
    int length = 0;
    do {
        buffer[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (length > 0)
        *out++ = buffer[--length];
    return out;
}

// ---------------------------------------------------------------------------
// Text to number

constexpr Extended kExactPowers[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};
// 10^27 = 2^27 * 5^27 and 5^27 < 2^64: every entry is exact in Extended.

// w * 10^s rounded to nearest from a 128-bit approximation of 10^s, when
// that approximation decides the rounding: the table entries are truncated,
// so the exact product lies less than 2^65 units of its last bit above the
// computed one, and only a remainder that close below one half leaves the
// direction open; then, and for results beyond the range, the exact reader
// decides.
bool ScaleByPowerOfTen(u64 w, std::int64_t s, Extended &result)
{
    if (w == 0 || s < kMinPower || s > kMaxPower)
        return false;
    const PowerOfTen &power = Powers()[static_cast<int>(s)];
    const int zeros = std::countl_zero(w);
    w <<= zeros;
    // X = w * P = hi:mid:lo; the value is X * 2^(exponent - zeros).
    const u128 low = u128(w) * static_cast<u64>(power.significand);
    const u128 high = u128(w) * static_cast<u64>(power.significand >> 64);
    const u128 middle = (low >> 64) + static_cast<u64>(high);
    const u64 limbs[3] = {static_cast<u64>(low), static_cast<u64>(middle),
                          static_cast<u64>(high >> 64) + static_cast<u64>(middle >> 64)};
    // 64 bits of X from bit `at` upwards (bits below 0 and above 191 are 0).
    auto bits = [&limbs](int at) -> u64 {
        u64 value = 0;
        for (int i = 0; i < 3; ++i) {
            const int offset = i * 64 - at; // where limb i lands
            if (offset >= 64 || offset <= -64)
                continue;
            value |= offset >= 0 ? limbs[i] << offset : limbs[i] >> -offset;
        }
        return value;
    };

    // Keep 64 bits below the top bit, or fewer for a subnormal result.
    int cut = (limbs[2] >> 63) != 0 ? 128 : 127;
    std::int64_t binary = power.exponent - zeros + cut; // the kept value's unit
    constexpr std::int64_t kSubnormalUnit = -16445;
    if (binary < kSubnormalUnit) {
        if (kSubnormalUnit - binary > 64)
            return false; // far below the smallest subnormal
        cut += static_cast<int>(kSubnormalUnit - binary);
        binary = kSubnormalUnit;
    }
    u64 significand = bits(cut);
    const u128 rest = (u128(bits(cut - 64)) << 64) | bits(cut - 128); // below the cut
    constexpr u128 kHalf = u128(1) << 127;
    constexpr u128 kError = u128(1) << 67;
    if (rest <= kHalf && rest + kError >= kHalf)
        return false;
    if (rest > kHalf && ++significand == 0) {
        significand = u64{1} << 63;
        ++binary;
    }
    // A significand without its top bit is subnormal (biased exponent 0).
    const std::int64_t biased = (significand >> 63) != 0 ? binary + 63 + 16383 : 0;
    if (biased >= 0x7FFF)
        return false;
    unsigned char bytes[sizeof(Extended)] = {};
    const auto signAndExponent = static_cast<std::uint16_t>(biased);
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    std::memcpy(&result, bytes, sizeof result);
    return true;
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

[[noreturn]] void NotANumber(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw ERunTimeError(message);
}

// Enough significant digits to place any decimal value correctly among the
// midpoints between Extended numbers: those have fewer than 12000
// significant digits. Digits beyond are replaced by a single 1 when any of
// them is not 0, which keeps the value on the same side of every midpoint.
constexpr std::size_t kMaxSignificantDigits = 12500;

} // namespace

std::string NumberToDisplayText(Extended value)
{
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof value);
    u64 m;
    std::uint16_t signAndExponent;
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int biased = signAndExponent & 0x7FFF;

    if (biased == 0x7FFF) { // never reaches the display; do not crash on it
        if ((m << 1) == 0 && (m >> 63) != 0)
            return negative ? "-INF" : "INF";
        return "NAN";
    }
    if (m == 0)
        return "0";
    // value = m * 2^e; subnormals (biased 0) have the exponent of biased 1.
    int e = (biased == 0 ? 1 : biased) - 16383 - 63;
    const int zeros = std::countl_zero(m);
    m <<= zeros;
    e -= zeros;

    const Digits18 eighteen = EighteenDigits(m, e);
    // Half-up to 15 digits from the 18.
    u64 digits = eighteen.digits / 1000;
    int exponent = eighteen.k + 1; // digits in front of the decimal point
    if (eighteen.digits % 1000 >= 500)
        ++digits;
    if (digits == kTen15) {
        digits = 1;
        ++exponent;
    }
    while (digits % 10 == 0)
        digits /= 10;

    char text[48];
    char digitText[24];
    const int count = static_cast<int>(WriteDigits(digitText, digits) - digitText);
    char *out = text;
    if (negative)
        *out++ = '-';
    if (exponent > 15 || exponent < -3) {
        *out++ = digitText[0];
        if (count > 1) {
            *out++ = ',';
            std::memcpy(out, digitText + 1, count - 1);
            out += count - 1;
        }
        *out++ = 'E';
        int power = exponent - 1;
        if (power < 0) {
            *out++ = '-';
            power = -power;
        }
        out = WriteDigits(out, static_cast<u64>(power));
    } else if (exponent <= 0) {
        *out++ = '0';
        *out++ = ',';
        for (int i = 0; i < -exponent; ++i)
            *out++ = '0';
        std::memcpy(out, digitText, count);
        out += count;
    } else {
        for (int i = 0; i < exponent; ++i)
            *out++ = i < count ? digitText[i] : '0';
        if (count > exponent) {
            *out++ = ',';
            std::memcpy(out, digitText + exponent, count - exponent);
            out += count - exponent;
        }
    }
    return std::string(text, out);
}

TextReading ReadDisplayText(std::string_view text, Extended &value)
{
    const char *p = text.data();
    const char *const end = p + text.size();

    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char *const integerBegin = p;
    while (p != end && *p >= '0' && *p <= '9')
        ++p;
    const char *const integerEnd = p;
    const char *fractionBegin = p;
    const char *fractionEnd = p;
    bool comma = false;
    if (p != end && *p == ',') {
        comma = true;
        fractionBegin = ++p;
        while (p != end && *p >= '0' && *p <= '9')
            ++p;
        fractionEnd = p;
    }
    if (integerBegin == integerEnd && !comma)
        return TextReading::trNotANumber;
    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // Reading stops once the exponent reaches 500; any further digit is
        // left over and makes the text invalid below.
        while (p != end && *p >= '0' && *p <= '9' && exponent < 500) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (p != end && *p == ' ')
        ++p;
    if (p != end)
        return TextReading::trNotANumber;

    // The digits run from integerBegin to fractionEnd with at most the one
    // comma at integerEnd between them. Their significant part lies between
    // the first and the last digit that is not 0; the value is
    // 0,d1d2d3... * 10^pointPosition.
    const char *first = integerBegin;
    while (first != fractionEnd && (*first == '0' || *first == ','))
        ++first;
    if (first == fractionEnd) {
        value = negative ? -0.0L : 0.0L;
        return TextReading::trNumber;
    }
    const char *last = fractionEnd; // one past the last significant digit
    while (last[-1] == '0' || last[-1] == ',')
        --last;
    std::size_t count = static_cast<std::size_t>(last - first);
    std::int64_t pointPosition;
    if (first < integerEnd) {
        pointPosition = integerEnd - first;
        if (comma && last > integerEnd)
            --count; // the comma lies between first and last
    } else {
        pointPosition = -(first - fractionBegin);
    }
    pointPosition += exponent;

    // Far outside the range: overflow, or a value that is 0 in Extended.
    if (pointPosition > 5000)
        return TextReading::trOutOfRange;
    if (pointPosition < -5000) {
        value = negative ? -0.0L : 0.0L;
        return TextReading::trNumber;
    }

    // Exact fast path: up to 19 digits form an exact integer, and a power of
    // ten up to 10^27 is exact, so one multiplication or division rounds the
    // exact value once.
    if (count <= 19) {
        u64 digits = 0;
        for (const char *d = first; d != last; ++d) {
            if (*d != ',')
                digits = digits * 10 + static_cast<u64>(*d - '0');
        }
        const std::int64_t scale = pointPosition - static_cast<std::int64_t>(count);
        if (scale >= -27 && scale <= 27) {
            volatile Extended integer = static_cast<Extended>(digits);
            volatile Extended result = scale >= 0 ? integer * kExactPowers[scale]
                                                  : integer / kExactPowers[-scale];
            value = negative ? -result : result;
            return TextReading::trNumber;
        }
        Extended result;
        if (ScaleByPowerOfTen(digits, scale, result)) {
            value = negative ? -result : result;
            return TextReading::trNumber;
        }
    }

    // General path: a C-locale text "0.dddd...e<pointPosition>" read by
    // strtold_l, which rounds the exact value correctly.
    std::string buffer;
    const std::size_t kept = count < kMaxSignificantDigits ? count : kMaxSignificantDigits;
    buffer.reserve(kept + 32);
    buffer += negative ? "-0." : "0.";
    std::size_t taken = 0;
    const char *d = first;
    for (; d != last && taken < kept; ++d) {
        if (*d != ',') {
            buffer += *d;
            ++taken;
        }
    }
    if (taken < count) {
        // Trailing zeros were removed, so the digits left over are not all 0.
        buffer += '1';
    }
    buffer += 'e';
    char exponentText[24];
    char *exponentEnd = exponentText;
    std::int64_t magnitude = pointPosition;
    if (magnitude < 0) {
        *exponentEnd++ = '-';
        magnitude = -magnitude;
    }
    exponentEnd = WriteDigits(exponentEnd, static_cast<u64>(magnitude));
    buffer.append(exponentText, exponentEnd);

    const Extended result = strtold_l(buffer.c_str(), nullptr, CLocale());
    if (std::isinf(result) || std::isnan(result))
        return TextReading::trOutOfRange;
    value = result;
    return TextReading::trNumber;
}


Extended DisplayTextToNumber(std::string_view text)
{
    Extended value = 0;
    if (ReadDisplayText(text, value) != TextReading::trNumber)
        NotANumber(text);
    return value;
}
} // namespace vesk
