#include "core/display/numbertext.h"

#include "core/floating/checkedfloat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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
// the rounding direction need the exact value; then the library's exact
// conversion decides, which also settles exact ties (to even).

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

// The same digits from the library: to_chars expands the exact value and
// rounds it to nearest, ties to even, whatever the rounding mode. It takes
// 15 to 200 times as long as the table (more the larger the exponent), so it
// only settles the fractions that lie next to one half.
Digits18 LibraryEighteenDigits(Extended magnitude)
{
    char text[32]; // d.ddddddddddddddddde+k
    const char *const end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17).ptr;
    u64 lead = 0, rest = 0;
    std::from_chars(text, text + 1, lead);
    std::from_chars(text + 2, text + 19, rest);
    int k = 0;
    std::from_chars(text + (text[20] == '+' ? 21 : 20), end, k);
    return {lead * kTen17 + rest, k};
}

// m * 2^e * 10^q, for 10^q ~ P * 2^exponent, as a 64.64 fixed-point number
// with an error of a few units of 2^-64.
u128 ScaleSignificand(u64 m, int e, const PowerOfTen &power)
{
    // m * P as a 192-bit number hi:mid:lo.
    const u128 low = u128(m) * static_cast<u64>(power.significand);
    const u128 high = u128(m) * static_cast<u64>(power.significand >> 64);
    const u64 lo = static_cast<u64>(low);
    const u128 upper = (low >> 64) + high; // bits 64..191, no overflow
    // The value is (upper:lo) * 2^(e + exponent); keep 64 fraction bits.
    const int shift = -(e + power.exponent) - 64; // about 64..72
    if (shift >= 64)
        return upper >> (shift - 64);
    return (upper << (64 - shift)) | (lo >> shift);
}

// magnitude = m * 2^e with the top bit of m set.
Digits18 EighteenDigits(u64 m, int e, Extended magnitude)
{
    const PowerTable &powers = Powers();
    int k = EstimateDecimalExponent(e);
    for (;;) {
        const u128 scaled = ScaleSignificand(m, e, powers[17 - k]);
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
        if (fraction <= kHalf + kMargin && fraction + kMargin >= kHalf)
            return LibraryEighteenDigits(magnitude);
        const u64 digits = integer + (fraction > kHalf ? 1 : 0);
        if (digits < kTen17) { // one too big
            --k;
            continue;
        }
        if (digits == kTen18) // the rounding carried into a nineteenth digit
            return {kTen17, k + 1};
        return {digits, k};
    }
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
    result = ExtendedFromBits(significand, static_cast<std::uint16_t>(biased));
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

// The fields of an Extended: value = (-1)^negative * m * 2^(biased - 16446),
// subnormal numbers (biased 0) having the exponent of biased 1.
struct ExtendedFields {
    bool negative;
    int biased;
    u64 m;
};

ExtendedFields Unpack(Extended value)
{
    const ExtendedBits bits = BitsOfExtended(value);
    return {(bits.signAndExponent & 0x8000) != 0, bits.signAndExponent & 0x7FFF, bits.significand};
}

// The digits the display shows: half-up to 15 digits from the 18, without
// trailing zeros, and how many of them stand in front of the decimal point.
struct DisplayDigits {
    u64 digits;
    int exponent;
};

DisplayDigits FifteenDigits(const ExtendedFields &fields, Extended magnitude)
{
    int e = (fields.biased == 0 ? 1 : fields.biased) - 16383 - 63;
    const int zeros = std::countl_zero(fields.m);
    const Digits18 eighteen = EighteenDigits(fields.m << zeros, e - zeros, magnitude);
    DisplayDigits shown{eighteen.digits / 1000, eighteen.k + 1};
    if (eighteen.digits % 1000 >= 500)
        ++shown.digits;
    if (shown.digits == kTen15) {
        shown.digits = 1;
        ++shown.exponent;
    }
    while (shown.digits % 10 == 0)
        shown.digits /= 10;
    return shown;
}

char *Append(char *out, const char *from, std::ptrdiff_t count)
{
    std::memcpy(out, from, static_cast<std::size_t>(count));
    return out + count;
}

// d,dddE-x: the first digit, the others after the comma, the power of ten.
char *WriteExponentForm(char *out, char *end, std::string_view digits, int exponent)
{
    *out++ = digits[0];
    if (digits.size() > 1) {
        *out++ = ',';
        out = Append(out, digits.data() + 1, static_cast<std::ptrdiff_t>(digits.size() - 1));
    }
    *out++ = 'E';
    return std::to_chars(out, end, exponent - 1).ptr;
}

// 0,000ddd or ddd000 or ddd,ddd for exponent digits in front of the comma.
char *WriteFixedForm(char *out, std::string_view digits, int exponent)
{
    const auto count = static_cast<int>(digits.size());
    if (exponent <= 0) {
        *out++ = '0';
        *out++ = ',';
        out = std::fill_n(out, -exponent, '0');
        return Append(out, digits.data(), count);
    }
    out = Append(out, digits.data(), std::min(count, exponent));
    out = std::fill_n(out, std::max(exponent - count, 0), '0');
    if (count > exponent) {
        *out++ = ',';
        out = Append(out, digits.data() + exponent, count - exponent);
    }
    return out;
}

// A display text taken apart: the sign, the significant digits (first to
// last, with at most the one comma between them: count digits) and the
// value 0,d1d2d3... * 10^pointPosition. count is 0 for a zero.
struct DisplayNumber {
    bool negative = false;
    const char *first = nullptr;
    const char *last = nullptr;
    std::size_t count = 0;
    std::int64_t pointPosition = 0;
};

// The digits of a display text and where its comma stands.
struct DigitRun {
    const char *integerBegin;
    const char *integerEnd;
    const char *fractionBegin;
    const char *fractionEnd;
    bool comma;
};

const char *SkipDigits(const char *p, const char *end)
{
    while (p != end && *p >= '0' && *p <= '9')
        ++p;
    return p;
}

const char *SkipBlanks(const char *p, const char *end)
{
    while (p != end && *p == ' ')
        ++p;
    return p;
}

bool ReadSign(const char *&p, const char *end)
{
    if (p == end || (*p != '+' && *p != '-'))
        return false;
    return *p++ == '-';
}

// The exponent after "E" or "e": reading stops once it reaches 500, and any
// further digit is left over and makes the text invalid.
int ReadExponent(const char *&p, const char *end)
{
    if (p == end || (*p != 'E' && *p != 'e'))
        return 0;
    ++p;
    const bool negative = ReadSign(p, end);
    int exponent = 0;
    while (p != end && *p >= '0' && *p <= '9' && exponent < 500) {
        exponent = exponent * 10 + (*p - '0');
        ++p;
    }
    return negative ? -exponent : exponent;
}

// The significant part of the digits lies between the first and the last
// digit that is not 0.
void FindSignificantDigits(const DigitRun &run, int exponent, DisplayNumber &number)
{
    const char *first = run.integerBegin;
    while (first != run.fractionEnd && (*first == '0' || *first == ','))
        ++first;
    if (first == run.fractionEnd)
        return; // a zero
    const char *last = run.fractionEnd; // one past the last significant digit
    while (last[-1] == '0' || last[-1] == ',')
        --last;
    number.first = first;
    number.last = last;
    number.count = static_cast<std::size_t>(last - first);
    if (first < run.integerEnd) {
        number.pointPosition = run.integerEnd - first;
        if (run.comma && last > run.integerEnd)
            --number.count; // the comma lies between first and last
    } else {
        number.pointPosition = -(first - run.fractionBegin);
    }
    number.pointPosition += exponent;
}

// Blanks, sign, digits, comma, digits, exponent, blanks; false for any other
// text.
bool ScanDisplayText(std::string_view text, DisplayNumber &number)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    p = SkipBlanks(p, end);
    number.negative = ReadSign(p, end);
    DigitRun run{p, SkipDigits(p, end), nullptr, nullptr, false};
    p = run.fractionBegin = run.fractionEnd = run.integerEnd;
    if (p != end && *p == ',') {
        run.comma = true;
        run.fractionBegin = ++p;
        p = run.fractionEnd = SkipDigits(p, end);
    }
    if (run.integerBegin == run.integerEnd && !run.comma)
        return false;
    const int exponent = ReadExponent(p, end);
    if (SkipBlanks(p, end) != end)
        return false;
    FindSignificantDigits(run, exponent, number);
    return true;
}

Extended Signed(const DisplayNumber &number, Extended magnitude)
{
    return number.negative ? -magnitude : magnitude;
}

// Up to 19 digits form an exact integer, and a power of ten up to 10^27 is
// exact, so one multiplication or division rounds the exact value once;
// further out the table of powers decides when it can.
bool ReadFewDigits(const DisplayNumber &number, Extended &value)
{
    u64 digits = 0;
    for (const char *d = number.first; d != number.last; ++d) {
        if (*d != ',')
            digits = digits * 10 + static_cast<u64>(*d - '0');
    }
    const std::int64_t scale = number.pointPosition - static_cast<std::int64_t>(number.count);
    if (scale >= -27 && scale <= 27) {
        volatile Extended integer = static_cast<Extended>(digits);
        volatile Extended result = scale >= 0 ? integer * kExactPowers[scale] : integer / kExactPowers[-scale];
        value = Signed(number, result);
        return true;
    }
    Extended result;
    if (!ScaleByPowerOfTen(digits, scale, result))
        return false;
    value = Signed(number, result);
    return true;
}

// A C-locale text "0.dddd...e<pointPosition>" read by strtold_l, which rounds
// the exact value correctly.
TextReading ReadManyDigits(const DisplayNumber &number, Extended &value)
{
    std::string buffer;
    const std::size_t kept = std::min(number.count, kMaxSignificantDigits);
    buffer.reserve(kept + 32);
    buffer += number.negative ? "-0." : "0.";
    std::size_t taken = 0;
    for (const char *d = number.first; d != number.last && taken < kept; ++d) {
        if (*d != ',') {
            buffer += *d;
            ++taken;
        }
    }
    if (taken < number.count) {
        // Trailing zeros were removed, so the digits left over are not all 0.
        buffer += '1';
    }
    buffer += 'e';
    char exponent[24];
    buffer.append(exponent, std::to_chars(exponent, exponent + sizeof exponent, number.pointPosition).ptr);

    const Extended result = strtold_l(buffer.c_str(), nullptr, CLocale());
    if (std::isinf(result) || std::isnan(result))
        return TextReading::trOutOfRange;
    value = result;
    return TextReading::trNumber;
}

} // namespace

std::string NumberToDisplayText(Extended value)
{
    const ExtendedFields fields = Unpack(value);
    if (fields.biased == 0x7FFF) { // never reaches the display; do not crash on it
        if ((fields.m << 1) == 0 && (fields.m >> 63) != 0)
            return fields.negative ? "-INF" : "INF";
        return "NAN";
    }
    if (fields.m == 0)
        return "0";
    const DisplayDigits shown = FifteenDigits(fields, std::fabs(value));
    char digits[24];
    const std::string_view digitText(digits, std::to_chars(digits, digits + sizeof digits, shown.digits).ptr);

    char text[48];
    char *out = text;
    if (fields.negative)
        *out++ = '-';
    if (shown.exponent > 15 || shown.exponent < -3)
        out = WriteExponentForm(out, text + sizeof text, digitText, shown.exponent);
    else
        out = WriteFixedForm(out, digitText, shown.exponent);
    return std::string(text, out);
}

TextReading ReadDisplayText(std::string_view text, Extended &value)
{
    DisplayNumber number;
    if (!ScanDisplayText(text, number))
        return TextReading::trNotANumber;
    // Far outside the range: overflow, or a value that is 0 in Extended.
    if (number.count == 0 || number.pointPosition < -5000) {
        value = number.negative ? -0.0L : 0.0L;
        return TextReading::trNumber;
    }
    if (number.pointPosition > 5000)
        return TextReading::trOutOfRange;
    if (number.count <= 19 && ReadFewDigits(number, value))
        return TextReading::trNumber;
    return ReadManyDigits(number, value);
}

Extended DisplayTextToNumber(std::string_view text)
{
    Extended value = 0;
    if (ReadDisplayText(text, value) != TextReading::trNumber)
        NotANumber(text);
    return value;
}

} // namespace vesk
