// Randomized checks of both conversions against exact references built on
// GMP and MPFR, independent of the code under test: the display text of a
// value from its exact decimal expansion, and the value of a text as MPFR
// rounds it. VESK_RANDOM_SCALE scales the number of cases (default 1, or 0.2
// in a sanitizer build).
#include "core/display/numbertext.h"

#include "core/floating/checkedfloat.h"

#include <gtest/gtest.h>
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include <random>
#include <string>

namespace vesk {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kDefaultScale = 0.2; // instrumented builds look for memory errors, not numbers
#else
constexpr double kDefaultScale = 1.0;
#endif

long Scaled(long count)
{
    const char *scale = std::getenv("VESK_RANDOM_SCALE");
    const double factor = scale ? std::atof(scale) : kDefaultScale;
    const long scaled = static_cast<long>(static_cast<double>(count) * factor);
    return scaled < 1 ? 1 : scaled;
}

// Exact reference for the display text ---------------------------------------

// 10^n, computed once per n.
class PowersOfTen {
public:
    PowersOfTen() : FPowers(6000) {}
    ~PowersOfTen()
    {
        for (std::unique_ptr<__mpz_struct> &power : FPowers) {
            if (power)
                mpz_clear(power.get());
        }
    }
    mpz_srcptr Get(unsigned long n)
    {
        std::unique_ptr<__mpz_struct> &power = FPowers.at(n);
        if (!power) {
            power = std::make_unique<__mpz_struct>();
            mpz_init(power.get());
            mpz_ui_pow_ui(power.get(), 10, n);
        }
        return power.get();
    }

private:
    std::vector<std::unique_ptr<__mpz_struct>> FPowers;
};

// The decimal digit string of an exact, non-zero value |v| = num / den rounded to 18
// significant digits (to nearest, ties to even), then half-up to 15, then
// laid out by the display rules, all on strings and GMP integers.
std::string ReferenceText(Extended value, PowersOfTen &powers)
{
    if (value == 0)
        return "0";
    const bool negative = std::signbit(value);
    int binaryExponent = 0;
    const Extended fraction = std::frexp(std::fabs(value), &binaryExponent); // [0,5; 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int e = binaryExponent - 64; // |value| = significand * 2^e

    mpz_t num, den, scaledNum, scaledDen, quotient, remainder, bound;
    mpz_inits(num, den, scaledNum, scaledDen, quotient, remainder, bound, nullptr);
    mpz_import(num, 1, 1, sizeof significand, 0, 0, &significand);
    mpz_set_ui(den, 1);
    if (e >= 0)
        mpz_mul_2exp(num, num, static_cast<unsigned long>(e));
    else
        mpz_mul_2exp(den, den, static_cast<unsigned long>(-e));

    // value * 10^q scaled as num' / den'.
    auto scale = [&](long q) {
        mpz_set(scaledNum, num);
        mpz_set(scaledDen, den);
        if (q >= 0)
            mpz_mul(scaledNum, scaledNum, powers.Get(static_cast<unsigned long>(q)));
        else
            mpz_mul(scaledDen, scaledDen, powers.Get(static_cast<unsigned long>(-q)));
    };
    // k = floor(log10 |value|), exactly: 10^k <= value < 10^(k+1).
    long k = static_cast<long>(std::floor(std::log10(std::fabs(value))));
    for (;;) {
        scale(-k);
        if (mpz_cmp(scaledNum, scaledDen) < 0) {
            --k;
            continue;
        }
        mpz_mul_ui(bound, scaledDen, 10);
        if (mpz_cmp(scaledNum, bound) >= 0) {
            ++k;
            continue;
        }
        break;
    }
    scale(17 - k);
    mpz_fdiv_qr(quotient, remainder, scaledNum, scaledDen);
    mpz_mul_2exp(remainder, remainder, 1);
    const int half = mpz_cmp(remainder, scaledDen);
    if (half > 0 || (half == 0 && mpz_odd_p(quotient)))
        mpz_add_ui(quotient, quotient, 1);
    char buffer[32];
    mpz_get_str(buffer, 10, quotient);
    std::string digits = buffer;
    mpz_clears(num, den, scaledNum, scaledDen, quotient, remainder, bound, nullptr);

    int exponent = static_cast<int>(k) + 1; // digits in front of the point
    if (digits.size() == 19) {               // 10^18: drop a digit
        digits.pop_back();
        ++exponent;
    }
    // Half-up to 15 digits on the digit string.
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent > 15 || exponent < -3) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "," + digits.substr(1);
        text += "E" + std::to_string(exponent - 1);
    } else if (exponent <= 0) {
        text += "0," + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    } else {
        const auto front = static_cast<std::size_t>(exponent);
        std::string integer = digits.substr(0, std::min(front, digits.size()));
        integer.resize(front, '0');
        text += integer;
        if (digits.size() > front)
            text += "," + digits.substr(front);
    }
    return text;
}

// A valid Extended from random bits: a normal number with its explicit
// integer bit set, or a subnormal one with it clear.
Extended RandomExtended(std::mt19937_64 &random, int biasedLow, int biasedHigh)
{
    std::uniform_int_distribution<int> biased(biasedLow, biasedHigh);
    const auto signAndExponent =
        static_cast<std::uint16_t>(biased(random) | ((random() & 1) << 15));
    std::uint64_t significand = random();
    if ((signAndExponent & 0x7FFF) == 0)
        significand &= ~(std::uint64_t{1} << 63);
    else
        significand |= std::uint64_t{1} << 63;
    return ExtendedFromBits(significand, signAndExponent);
}

void CheckAgainstReference(Extended value, PowersOfTen &powers, long &failures)
{
    const std::string text = NumberToDisplayText(value);
    const std::string expected = ReferenceText(value, powers);
    bool readsBack = false;
    try {
        readsBack = NumberToDisplayText(DisplayTextToNumber(text)) == text;
    } catch (const ERunTimeError &) {
    }
    if ((text != expected || !readsBack) && ++failures <= 10) {
        char hex[64];
        std::snprintf(hex, sizeof hex, "%La", value);
        ADD_FAILURE() << hex << ": " << text << ", expected " << expected
                      << (readsBack ? "" : " (does not read back)");
    }
}

TEST(NumberTextReference, RandomBitPatternsMatchTheExactDecimalExpansion)
{
    fp::ResetEnvironment();
    PowersOfTen powers;
    std::mt19937_64 random(20240601);
    long failures = 0;
    const long count = Scaled(1000000);
    for (long i = 0; i < count; ++i) {
        Extended value;
        switch (i % 4) {
        case 0: // any normal or subnormal number
        case 1:
            value = RandomExtended(random, 0, 0x7FFE);
            break;
        case 2: // the calculators' everyday range, about 1E-60 to 1E60
            value = RandomExtended(random, 16383 - 200, 16383 + 200);
            break;
        default: // subnormal numbers
            value = RandomExtended(random, 0, 0);
            break;
        }
        CheckAgainstReference(value, powers, failures);
    }
    EXPECT_EQ(failures, 0);
}

// Values whose 19th significant digit is an exact 5 (or next to it), where
// rounding to 18 digits must go to the even neighbour, and values that sit
// on the 15-digit half-up boundary.
TEST(NumberTextReference, TiesAndRoundingBoundaries)
{
    fp::ResetEnvironment();
    PowersOfTen powers;
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> eighteen(100000000000000000ULL,
                                                          999999999999999999ULL);
    long failures = 0;
    const long count = Scaled(100000);
    for (long i = 0; i < count; ++i) {
        const std::uint64_t n = eighteen(random);
        const Extended tie = static_cast<Extended>(n) + 0.5L; // exact: n < 2^60
        const int shift = static_cast<int>(random() % 41) - 20;
        CheckAgainstReference(std::ldexp(tie, shift), powers, failures);
        CheckAgainstReference(std::nextafter(tie, 0.0L), powers, failures);
        CheckAgainstReference(std::nextafter(tie, 1E30L), powers, failures);
        // 15-digit boundary: d...d5 at the sixteenth digit, scaled by ten.
        const std::uint64_t fifteen = n / 1000 * 1000 + 500;
        const Extended boundary = static_cast<Extended>(fifteen) / 1E20L;
        CheckAgainstReference(boundary, powers, failures);
        CheckAgainstReference(-std::nextafter(boundary, 0.0L), powers, failures);
    }
    EXPECT_EQ(failures, 0);
}

// Exact reference for the value of a text ----------------------------------

// The value MPFR gives for the decimal number (correctly rounded to the
// 64-bit significand with the Extended exponent range and subnormals), or
// nothing when it overflows.
bool ReferenceValue(const std::string &decimal, Extended &value)
{
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(-16444); // 2^-16445, the smallest subnormal, is 0,5 * 2^-16444
    mpfr_set_emax(16384);
    mpfr_t x;
    mpfr_init2(x, 64);
    const int inexact = mpfr_strtofr(x, decimal.c_str(), nullptr, 10, MPFR_RNDN);
    const int adjusted = mpfr_subnormalize(x, mpfr_check_range(x, inexact, MPFR_RNDN), MPFR_RNDN);
    (void)adjusted;
    const bool finite = mpfr_number_p(x) != 0;
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    if (finite)
        value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return finite;
}

std::string RandomDigits(std::mt19937_64 &random, std::size_t count)
{
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random() % 10);
    return digits;
}

// Texts of the grammar with every part varied: the value must be the MPFR
// value, or the conversion error exactly when that overflows.
TEST(NumberTextReference, ValidTextsRoundOnceLikeMpfr)
{
    fp::ResetEnvironment();
    std::mt19937_64 random(99);
    long failures = 0;
    const long count = Scaled(200000);
    for (long i = 0; i < count; ++i) {
        const std::size_t lengths[] = {0, 1, 2, 15, 18, 19, 20, 25, 40, 80};
        std::string integer = RandomDigits(random, lengths[random() % 10]);
        std::string fraction = RandomDigits(random, lengths[random() % 10]);
        if (random() % 4 == 0)
            integer = std::string(random() % 30, '0') + integer;
        if (random() % 4 == 0)
            fraction = std::string(random() % 30, '0') + fraction;
        if (integer.empty() && fraction.empty())
            integer = "1";
        const bool comma = !fraction.empty() || random() % 2 == 0;
        const int exponent = static_cast<int>(random() % 9999) - 4999;
        const char *sign = random() % 3 == 0 ? "-" : (random() % 2 ? "+" : "");

        std::string text = std::string(random() % 3, ' ') + sign + integer;
        if (comma)
            text += "," + fraction;
        if (exponent != 0 || random() % 2)
            text += (random() % 2 ? "E" : "e") + std::to_string(exponent);
        text += std::string(random() % 3, ' ');

        const std::string decimal = std::string(sign) + (integer.empty() ? "0" : integer) + "." +
                                    fraction + "e" + std::to_string(exponent);
        Extended expected = 0;
        const bool finite = ReferenceValue(decimal, expected);
        try {
            const Extended actual = DisplayTextToNumber(text);
            if ((!finite || actual != expected || std::signbit(actual) != std::signbit(expected)) &&
                ++failures <= 10)
                ADD_FAILURE() << "'" << text << "' gave " << static_cast<double>(actual);
        } catch (const ERunTimeError &error) {
            if (finite && ++failures <= 10)
                ADD_FAILURE() << "'" << text << "': " << error.what();
        }
    }
    EXPECT_EQ(failures, 0);
}

// Writes 0,<digits> * 10^exponent10 as a display text without an exponent.
std::string PlainText(const std::string &digits, long exponent10)
{
    if (exponent10 <= 0)
        return "0," + std::string(static_cast<std::size_t>(-exponent10), '0') + digits;
    const auto point = static_cast<std::size_t>(exponent10);
    if (point >= digits.size())
        return digits + std::string(point - digits.size(), '0');
    return digits.substr(0, point) + "," + digits.substr(point);
}

// Midpoints between neighbouring Extended numbers written out exactly, and
// nudged by one unit in a far digit: only an exact reading rounds all three
// correctly.
TEST(NumberTextReference, ExactMidpointsRoundToEven)
{
    fp::ResetEnvironment();
    std::mt19937_64 random(5);
    long failures = 0;
    const long count = Scaled(2000);
    mpfr_t midpoint, upper, check;
    mpfr_inits2(80, midpoint, upper, check, nullptr);
    for (long i = 0; i < count; ++i) {
        const int biasedHigh = i % 3 == 0 ? 0 : 0x7FFE; // a third subnormal
        const Extended low = std::fabs(RandomExtended(random, 0, biasedHigh));
        const Extended high = std::nextafter(low, std::numeric_limits<Extended>::infinity());
        if (!std::isfinite(high))
            continue;
        mpfr_set_ld(midpoint, low, MPFR_RNDN);
        mpfr_set_ld(upper, high, MPFR_RNDN);
        mpfr_add(midpoint, midpoint, upper, MPFR_RNDN); // exact with 80 bits
        mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
        // Every binary fraction is a finite decimal one: with its last bit
        // worth 2^-f it has f digits after the point, and about
        // 0,30103 * (binary exponent) in front of it.
        const long lastBit = mpfr_get_exp(midpoint) - 66;
        const long front = static_cast<long>(mpfr_get_exp(midpoint) * 0.30103) + 2;
        const long needed = std::max(2L, front + std::max(0L, -lastBit) + 2);
        mpfr_exp_t exponent10 = 0;
        char *digits = mpfr_get_str(nullptr, &exponent10, 10, static_cast<std::size_t>(needed),
                                    midpoint, MPFR_RNDN);
        std::string exact = digits;
        mpfr_free_str(digits);
        while (exact.back() == '0')
            exact.pop_back();
        const std::string back = "0." + exact + "e" + std::to_string(exponent10);
        ASSERT_EQ(mpfr_strtofr(check, back.c_str(), nullptr, 10, MPFR_RNDN), 0);
        ASSERT_TRUE(mpfr_equal_p(check, midpoint));

        std::string belowDigits = exact; // less one unit in the last digit, then 9s
        --belowDigits.back();
        std::uint64_t lowBits;
        std::memcpy(&lowBits, &low, sizeof lowBits);
        const Extended even = (lowBits & 1) == 0 ? low : high;
        const struct {
            std::string text;
            Extended expected;
        } cases[] = {
            {PlainText(exact, exponent10), even},
            {PlainText(exact + std::string(300, '0') + "1", exponent10), high},
            {PlainText(belowDigits + std::string(300, '9'), exponent10), low},
        };
        for (const auto &row : cases) {
            Extended actual = -1;
            try {
                actual = DisplayTextToNumber(row.text);
            } catch (const ERunTimeError &) {
            }
            if (actual != row.expected && ++failures <= 10)
                ADD_FAILURE() << row.text.substr(0, 60) << "... (" << row.text.size()
                              << " characters) gave " << static_cast<double>(actual);
        }
    }
    mpfr_clears(midpoint, upper, check, nullptr);
    EXPECT_EQ(failures, 0);
}

// Any string at all: a finite number or exactly the conversion error, never
// a crash, a hang, an infinity or a NaN.
TEST(NumberTextReference, HostileTextsGiveANumberOrTheConversionError)
{
    fp::ResetEnvironment();
    std::mt19937_64 random(1234);
    const std::string alphabet = " +-0123456789,,eE.xX\t\n";
    long failures = 0;
    const long count = Scaled(300000);
    for (long i = 0; i < count; ++i) {
        std::size_t length = random() % 24;
        if (i % 1000 == 0)
            length = random() % 20000;
        std::string text;
        for (std::size_t j = 0; j < length; ++j) {
            if (random() % 8 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += alphabet[random() % alphabet.size()];
        }
        try {
            const Extended value = DisplayTextToNumber(text);
            if (!std::isfinite(value) && ++failures <= 10)
                ADD_FAILURE() << "'" << text << "' gave a non-finite value";
        } catch (const ERunTimeError &error) {
            const std::string message = "'" + text + "' is not a valid floating point value";
            if (message.c_str() != std::string(error.what()) &&
                ++failures <= 10)
                ADD_FAILURE() << "'" << text << "': " << error.what();
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace vesk
