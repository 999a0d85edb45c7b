// The decimal forms of + - X / and percent against an exact oracle: each
// operand's shortest decimal (parsed from std::to_chars) or, below the normal
// range, its exact binary value as a GMP rational; the exact result of the
// operation in GMP; and MPFR's correctly rounded conversion of it into the
// target format (exponent range of the type, mpfr_subnormalize for the
// gradual underflow). The examples the calculators are known by sit in
// tables of their own.
#include "core/decimal/decimalarith.h"
#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace vesk {
namespace {

// Each test starts and ends with fp::ResetEnvironment. ResultsIgnoreTheFloatingPointEnvironment
// makes the same call after every change it makes to the rounding direction, precision and flags.
class DecimalArith : public ::testing::Test {
protected:
    void SetUp() override { fp::ResetEnvironment(); }
    void TearDown() override { fp::ResetEnvironment(); }
};

// The enumerator order is load-bearing. FormsOf indexes kForms by static_cast<int>(operation), and
// ExactResult indexes its table of GMP functions the same way. Reordering here without reordering
// both tables pairs an operation with the wrong code.
enum class Operation { opAdd, opSubtract, opMultiply, opDivide, opPercent };
constexpr Operation kOperations[] = {Operation::opAdd, Operation::opSubtract, Operation::opMultiply,
                                      Operation::opDivide, Operation::opPercent};

// Each operation's key and its two forms, in the order of the enum above.
struct OperationForms {
    const char *key;
    Extended (*extended)(Extended, Extended);
    dec::DoubleResult (*twoForms)(Double, Double);
};
// Row i must describe enumerator i of Operation. There is no lookup by key.
constexpr OperationForms kForms[] = {
    {"+", dec::Add, dec::AddDouble},
    {"-", dec::Subtract, dec::SubtractDouble},
    {"X", dec::Multiply, dec::MultiplyDouble},
    {"/", dec::Divide, dec::DivideDouble},
    {"%", dec::Percent, dec::PercentDouble},
};

// There is no bounds check, so only the five enumerators may be passed.
const OperationForms &FormsOf(Operation operation)
{
    return kForms[static_cast<int>(operation)];
}

const char *OperationName(Operation operation)
{
    return FormsOf(operation).key;
}

Extended Calculate(Operation operation, Extended a, Extended b)
{
    return FormsOf(operation).extended(a, b);
}

dec::DoubleResult Calculate(Operation operation, Double a, Double b)
{
    return FormsOf(operation).twoForms(a, b);
}

// The same value with the same sign, zeros included.
template <class T>
bool Identical(T x, T y)
{
    // Plain == treats +0 and -0 as equal, so the signbit comparison is what tells them apart. A
    // NaN is never identical to anything, itself included, because x == y is false.
    return x == y && std::signbit(x) == std::signbit(y);
}

template <class T>
std::string Text(T x)
{
    // The shortest scientific decimal is followed by the hexadecimal form, so a failure message
    // shows both the readable value and its exact bits. Extended goes through %La and Double
    // through %a.
    char text[128];
    const std::to_chars_result printed = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    char hex[64];
    if constexpr (std::is_same_v<T, Extended>)
        std::snprintf(hex, sizeof hex, " (%La)", x);
    else
        std::snprintf(hex, sizeof hex, " (%a)", x);
    return std::string(text, printed.ptr) + hex;
}

// Owns one mpq_t from init to clear. Copying is deleted because two copies would both clear the
// same GMP storage.
struct Rational {
    mpq_t value;
    Rational() { mpq_init(value); }
    ~Rational() { mpq_clear(value); }
    Rational(const Rational &) = delete;
    Rational &operator=(const Rational &) = delete;
};

template <class T>
struct OracleFormat;

template <>
struct OracleFormat<Extended> {
    // The 64-bit significand carries its integer bit explicitly, so all 64 bits are precision.
    static constexpr mpfr_prec_t kPrecision = 64;
    static constexpr mpfr_exp_t kMinExponent = -16444; // MPFR's 0.1b * 2^-16444 = 2^-16445
    static constexpr mpfr_exp_t kMaxExponent = 16384;
    static Extended Get(const mpfr_t x) { return mpfr_get_ld(x, MPFR_RNDN); }
    static void Set(mpfr_t x, Extended value) { mpfr_set_ld(x, value, MPFR_RNDN); }
};

template <>
struct OracleFormat<Double> {
    static constexpr mpfr_prec_t kPrecision = 53;
    // MPFR significands lie in [0.5, 1), so the smallest Double subnormal, 2^-1074, is 0.1b *
    // 2^-1073.
    static constexpr mpfr_exp_t kMinExponent = -1073;
    // Every finite Double is below 2^1024, which is 0.1b * 2^1025. The largest one, 0.11…1b *
    // 2^1024, fits with this maximum.
    static constexpr mpfr_exp_t kMaxExponent = 1024;
    // The value passed in has already been rounded to 53 bits inside this range, so this
    // conversion adds no second rounding.
    static Double Get(const mpfr_t x) { return mpfr_get_d(x, MPFR_RNDN); }
    static void Set(mpfr_t x, Double value) { mpfr_set_d(x, value, MPFR_RNDN); }
};

// The exact value an operand stands for.
template <class T>
void OperandValue(mpq_t out, T x)
{
    // A subnormal operand enters as its exact binary value, not as its shortest decimal. A 64-bit
    // MPFR number holds any subnormal significand of either format without rounding.
    if (std::fpclassify(x) == FP_SUBNORMAL) {
        mpfr_t exact;
        mpfr_init2(exact, 64);
        OracleFormat<T>::Set(exact, x);
        mpfr_get_q(out, exact);
        mpfr_clear(exact);
        return;
    }
    // A normal value or zero is read back from its shortest scientific decimal. For example,
    // "1.25e-03" gives digits "125", three significant digits and exponent -3 - 2 = -5, so the
    // value is 125/10^5. "-4e+02" gives digits "-4" and exponent 2, so the value is -400.
    char text[64];
    const std::to_chars_result printed = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    const std::string printedText(text, printed.ptr);
    const std::size_t e = printedText.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (printedText[i] != '.')
            digits += printedText[i];
    }
    // A leading minus sign is kept in digits for mpz_set_str but is not a significant digit.
    const int significantDigits = static_cast<int>(digits.size()) - (digits[0] == '-' ? 1 : 0);
    const long exponent = std::strtol(printedText.c_str() + e + 1, nullptr, 10) - (significantDigits - 1);
    mpz_t power;
    mpz_init(power);
    // The power 10^|exponent| multiplies the numerator when the exponent is non-negative and
    // becomes the denominator otherwise. mpq_canonicalize then removes the common factors, as GMP
    // requires before further rational arithmetic.
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(std::labs(exponent)));
    mpz_set_str(mpq_numref(out), digits.c_str(), 10);
    mpz_set_ui(mpq_denref(out), 1);
    if (exponent >= 0)
        mpz_mul(mpq_numref(out), mpq_numref(out), power);
    else
        mpz_set(mpq_denref(out), power);
    mpq_canonicalize(out);
    mpz_clear(power);
}

// Computes the exact rational result, so the oracle has no rounding before the final one in
// Rounded. Percent is a * b / 100; for example, 200 % 17.5 is 3500 / 100 = 35, as in the examples
// table.
void ExactResult(mpq_t out, Operation operation, const mpq_t a, const mpq_t b)
{
    // In the order of the enum; the percentage is the product over 100.
    using ExactOperation = void (*)(mpq_ptr, mpq_srcptr, mpq_srcptr);
    const ExactOperation exact[] = {mpq_add, mpq_sub, mpq_mul, mpq_div, mpq_mul};
    exact[static_cast<int>(operation)](out, a, b);
    if (operation == Operation::opPercent) {
        Rational hundred;
        mpq_set_ui(hundred.value, 100, 1);
        mpq_div(out, out, hundred.value);
    }
}

// The sign IEEE gives an exact zero result under rounding to nearest.
template <class T>
bool NegativeZero(Operation operation, T a, T b)
{
    // This is used only when the exact result is zero. A sum is -0 only when both operands are -0,
    // for example -0.7 + 0.7 gives +0. a - b behaves like a + (-b), so it is -0 only for a
    // negative and b positive. Multiply, divide and percent take the exclusive-or of the signs, so
    // 0 / -3 gives -0.
    switch (operation) {
    case Operation::opAdd:
        return std::signbit(a) && std::signbit(b);
    case Operation::opSubtract:
        return std::signbit(a) && !std::signbit(b);
    default:
        return std::signbit(a) != std::signbit(b);
    }
}

// The exact value rounded once to T; nothing when that overflows. An exact
// zero comes out with the sign given.
template <class T>
std::optional<T> Rounded(const mpq_t exact, bool negativeZero)
{
    // An exact zero bypasses MPFR, because an mpq zero carries no sign. The sign comes from
    // NegativeZero instead.
    if (mpq_sgn(exact) == 0)
        return negativeZero ? -T{0} : T{0};
    using Format = OracleFormat<T>;
    // MPFR's exponent range is global state. It is narrowed to the target format for this one
    // rounding and restored afterwards, so other MPFR users keep their range.
    const mpfr_exp_t savedMin = mpfr_get_emin();
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emin(Format::kMinExponent);
    mpfr_set_emax(Format::kMaxExponent);
    mpfr_t rounded;
    mpfr_init2(rounded, Format::kPrecision);
    // mpfr_set_q rounds to the full precision inside the narrowed range. mpfr_subnormalize then
    // uses its ternary value to round again to the bits a subnormal actually has, without the
    // error of rounding twice. A nonzero result that comes out as zero keeps the sign of the exact
    // value.
    const int ternary = mpfr_set_q(rounded, exact, MPFR_RNDN);
    mpfr_subnormalize(rounded, ternary, MPFR_RNDN);
    std::optional<T> result;
    // Under round-to-nearest, an overflow past kMaxExponent gives infinity. That infinity is the
    // only way the optional comes back empty.
    if (!mpfr_inf_p(rounded))
        result = Format::Get(rounded);
    mpfr_clear(rounded);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    return result;
}

// Runs an operation against the oracle and collects a description of every
// disagreement (the first few are kept).
class OracleCheck {
public:
    // The expected result is the exact result of the operands' decimal values, rounded once to
    // Extended. An empty expectation passes only when the operation throws kOverflowMessage. Any
    // other exception, a value on overflow, or a value differing in bits or in the sign of zero is
    // recorded as a failure.
    void Check(Operation operation, Extended a, Extended b)
    {
        Rational x, y, exact;
        OperandValue(x.value, a);
        OperandValue(y.value, b);
        ExactResult(exact.value, operation, x.value, y.value);
        const std::optional<Extended> expected =
            Rounded<Extended>(exact.value, NegativeZero(operation, a, b));
        std::string outcome;
        try {
            const Extended result = Calculate(operation, a, b);
            if (!expected)
                outcome = "gave " + Text(result) + " instead of an overflow";
            else if (!Identical(result, *expected))
                outcome = "gave " + Text(result) + " instead of " + Text(*expected);
        } catch (const ERunTimeError &error) {
            if (expected || error.what() != std::string(kOverflowMessage))
                outcome = std::string("threw '") + error.what() + "'";
        }
        Record(operation, Text(a), Text(b), outcome);
    }

    // Both expectations come from the same exact rational: stored is rounded once to Double, and
    // shown is rounded once to Extended, not through the Double. Extended has the wider range, so
    // shown is set whenever stored is. The shown check runs only when stored already matches.
    void Check(Operation operation, Double a, Double b)
    {
        Rational x, y, exact;
        OperandValue(x.value, a);
        OperandValue(y.value, b);
        ExactResult(exact.value, operation, x.value, y.value);
        const bool negativeZero = NegativeZero(operation, a, b);
        const std::optional<Double> stored = Rounded<Double>(exact.value, negativeZero);
        const std::optional<Extended> shown = Rounded<Extended>(exact.value, negativeZero);
        std::string outcome;
        try {
            // Overflow is decided by the Double range alone. For example, 1E300 X 1E10 must throw
            // even though its Extended form would hold it.
            const dec::DoubleResult result = Calculate(operation, a, b);
            if (!stored)
                outcome = "gave " + Text(result.stored) + " instead of an overflow";
            else if (!Identical(result.stored, *stored))
                outcome = "stored " + Text(result.stored) + " instead of " + Text(*stored);
            else if (!Identical(result.shown, *shown))
                outcome = "showed " + Text(result.shown) + " instead of " + Text(*shown);
        } catch (const ERunTimeError &error) {
            if (stored || error.what() != std::string(kOverflowMessage))
                outcome = std::string("threw '") + error.what() + "'";
        }
        Record(operation, Text(a), Text(b), outcome);
    }

    int Cases() const { return FCases; }
    int Overflows() const { return FOverflows; }
    int Failures() const { return FFailures; }
    std::string Report() const { return FReport; }
    void CountOverflow() { ++FOverflows; }

private:
    // Every call counts as a case. Every failure is counted, but only the first ten failures are
    // written to the report, which keeps the test's output bounded.
    void Record(Operation operation, const std::string &a, const std::string &b, const std::string &outcome)
    {
        ++FCases;
        if (outcome.empty())
            return;
        if (++FFailures <= 10)
            FReport += a + " " + OperationName(operation) + " " + b + " " + outcome + "\n";
    }

    int FCases = 0;
    int FOverflows = 0;
    int FFailures = 0;
    std::string FReport;
};

// Operands for the random comparisons: the fields of either format.
template <class T>
struct BitsOf {
    // With a 64-bit significand and max_exponent 16384, Extended gets bias 16383 and largest
    // finite biased exponent 0x7FFE. Double gets 53, 1023 and 0x7FE, which the static_assert below
    // checks.
    static constexpr int kPrecision = std::numeric_limits<T>::digits;
    static constexpr int kBias = std::numeric_limits<T>::max_exponent - 1;
    static constexpr int kMaxBiased = 2 * kBias;
    static T Make(bool negative, std::uint64_t significand, int biased)
    {
        if constexpr (std::is_same_v<T, Extended>) {
            // The Extended form receives the whole 64-bit significand, integer bit included. The
            // biased exponent and sign go in one 16-bit word, with the sign at 0x8000.
            return ExtendedFromBits(significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)));
        } else {
            // The Double layout is sign in bit 63, exponent from bit 52, and fraction in the low
            // 52 bits. The mask drops the implicit bit. For example, biased 1023 with significand
            // 1 << 52 gives 1.0.
            const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) |
                                       (static_cast<std::uint64_t>(biased) << 52) |
                                       (significand & ((std::uint64_t{1} << 52) - 1));
            return std::bit_cast<Double>(bits);
        }
    }
    // This is valid for normal x only. ilogb(1.0) is 0, so 1.0 reads back as biased 1023. Zero and
    // subnormals are kept away from this function by Near.
    static int Biased(T x) { return std::ilogb(x) + kBias; }
    static T Read(const char *text)
    {
        if constexpr (std::is_same_v<T, Extended>)
            return std::strtold(text, nullptr);
        else
            return std::strtod(text, nullptr);
    }
};

static_assert(BitsOf<Extended>::kMaxBiased == 0x7FFE && BitsOf<Double>::kMaxBiased == 0x7FE);

template <class T>
class Operands {
public:
    using Bits = BitsOf<T>;

    explicit Operands(std::uint64_t seed) : FRandom(seed) {}

    // A normal value with the given biased exponent (clamped to the range).
    T WithExponent(int biased)
    {
        // Clamping to 1..kMaxBiased keeps every result normal and finite. Biased 0 is subnormal or
        // zero, and one above the maximum is infinity or NaN.
        biased = std::clamp(biased, 1, Bits::kMaxBiased);
        // Setting the top bit gives a normalized 64-bit significand for Extended. For Double, the
        // shift by 11 moves that bit to bit 52, which Make masks away as the implicit bit, leaving
        // 52 random fraction bits.
        const std::uint64_t significand = FRandom() | (std::uint64_t{1} << 63);
        return Bits::Make(Sign(), Bits::kPrecision == 64 ? significand : significand >> 11, biased);
    }

    T Subnormal()
    {
        // The first shift leaves 63 bits for Extended (integer bit clear) or 52 for Double
        // (fraction only). A further random shift of 0 to 39 bits spreads values down the
        // subnormal range. A zero significand is replaced by 1, the smallest subnormal, so the
        // result is never zero.
        const std::uint64_t significand = (FRandom() >> (64 - Bits::kPrecision + 1)) >> (FRandom() % 40);
        return Bits::Make(Sign(), significand == 0 ? 1 : significand, 0);
    }

    // A decimal of the given number of significant digits, as typed or as a
    // money amount, read to the nearest value.
    T DecimalOfLength(int digits, int minExponent, int maxExponent)
    {
        // The exponent scales the whole digit string. For example, three digits "472" with
        // exponent -2 give "472e-2", which reads as 4.72. The leading digit is 1 to 9, so the
        // value has exactly the requested number of significant digits.
        std::string text = Sign() ? "-" : "";
        text += static_cast<char>('1' + FRandom() % 9);
        for (int i = 1; i < digits; ++i)
            text += static_cast<char>('0' + FRandom() % 10);
        text += "e" + std::to_string(minExponent + static_cast<int>(FRandom() % (maxExponent - minExponent + 1)));
        return Bits::Read(text.c_str());
    }

    T Decimal(int maxDigits, int minExponent, int maxExponent)
    {
        // The length is uniform over 1..maxDigits, and the exponent is uniform over the given
        // inclusive range.
        return DecimalOfLength(1 + static_cast<int>(FRandom() % maxDigits), minExponent, maxExponent);
    }

    T Any()
    {
        // In sixths: one gives a subnormal, two give a short decimal within 10^±12, one gives a
        // value within 64 binades of 1, and two give a normal value anywhere in the range.
        switch (FRandom() % 6) {
        case 0:
            return Subnormal();
        case 1:
        case 2:
            return Decimal(Bits::kPrecision == 64 ? 19 : 15, -12, 12);
        case 3:
            return WithExponent(Bits::kBias - 64 + static_cast<int>(FRandom() % 128));
        default:
            return WithExponent(1 + static_cast<int>(FRandom() % Bits::kMaxBiased));
        }
    }

    // A second operand near the first in magnitude: up to a few hundred
    // binades away (around the point where a term stops mattering), a few
    // units in the last place away, or the same value.
    T Near(T x)
    {
        // ilogb has no meaningful exponent for zero, and Biased expects normal input. Such
        // operands therefore get an independent second operand instead.
        if (x == 0 || std::fpclassify(x) == FP_SUBNORMAL)
            return Any();
        switch (FRandom() % 4) {
        case 0: {
            T y = x;
            // Zero to three steps of one unit in the last place, each either up or toward zero.
            // The sign is then chosen at random, so this also produces x - y pairs that nearly
            // cancel.
            for (int steps = static_cast<int>(FRandom() % 4); steps > 0; --steps)
                y = std::nextafter(y, FRandom() % 2 ? std::numeric_limits<T>::max() : T{0});
            return Sign() ? y : -y;
        }
        case 1:
            // A quarter of second operands lie within four binades of x.
            return WithExponent(Bits::Biased(x) + static_cast<int>(FRandom() % 9) - 4);
        default:
            // Half of second operands are 0 to 299 binades smaller, covering where a term falls
            // below x's 64-bit last place. RandomPairsReachEveryRegion counts these with a gap of
            // 67 to 299.
            return WithExponent(Bits::Biased(x) - static_cast<int>(FRandom() % 300));
        }
    }

    bool Sign() { return FRandom() % 2 != 0; }
    std::uint64_t Next() { return FRandom(); }

private:
    std::mt19937_64 FRandom;
};

// Pairs of operands of every kind: independent over the whole range (far
// apart), near each other, nearly equal, tiny (subnormal operands and
// results) and huge (results near the overflow threshold).
template <class T>
std::vector<std::pair<T, T>> RandomPairs(std::uint64_t seed, int count)
{
    using Bits = BitsOf<T>;
    Operands<T> operands(seed);
    std::vector<std::pair<T, T>> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        const T a = operands.Any();
        // In sixths: two give independent pairs, one gives a near pair, and one each covers the
        // bottom of the range, products at either end, and sums at the top.
        switch (operands.Next() % 6) {
        case 0:
        case 1:
            pairs.emplace_back(a, operands.Any());
            break;
        case 2:
            pairs.emplace_back(a, operands.Near(a));
            break;
        case 3: {
            // Both near the bottom of the range.
            const T tiny = operands.WithExponent(1 + static_cast<int>(operands.Next() % 80));
            pairs.emplace_back(tiny, operands.Next() % 2 ? operands.Near(tiny) : operands.Subnormal());
            break;
        }
        case 4: {
            // Products around either end of the range (quotients reach both
            // ends from the independent pairs).
            const int biased = static_cast<int>(operands.Next() % Bits::kMaxBiased) + 1;
            // The second exponent is chosen so that the unbiased exponents add to product + noise.
            // For example, for Double, biased 1500 gives 1023 + 2046 - 1500 = 1569, and 477 + 546
            // = 1023, at the overflow threshold. The other target, -bias - precision/2 (-1049 for
            // Double), lies in the subnormal range. Clamping moves the second exponent whenever
            // the target is out of range.
            const int product = operands.Next() % 2 ? Bits::kBias : -Bits::kBias - Bits::kPrecision / 2;
            const int noise = static_cast<int>(operands.Next() % 5) - 2;
            pairs.emplace_back(operands.WithExponent(biased),
                               operands.WithExponent(product + 2 * Bits::kBias - biased + noise));
            break;
        }
        default: {
            // Sums and differences at the top of the range.
            const T huge = operands.WithExponent(Bits::kMaxBiased - static_cast<int>(operands.Next() % 3));
            pairs.emplace_back(huge, operands.Near(huge));
            break;
        }
        }
    }
    return pairs;
}

template <class T>
void CompareWithOracle(const std::vector<std::pair<T, T>> &pairs)
{
    OracleCheck check;
    for (const auto &[a, b] : pairs) {
        for (const Operation operation : kOperations) {
            // mpq_div cannot divide by zero, so those pairs are left out here. The example tables
            // check the division-by-zero and zero-by-zero messages instead.
            if (operation == Operation::opDivide && b == 0)
                continue;
            check.Check(operation, a, b);
        }
    }
    EXPECT_EQ(check.Failures(), 0) << check.Report();
    // Reports the count of every checked case, so a change in coverage shows up in the test log.
    std::printf("%d %s cases against the oracle\n", check.Cases(),
                std::is_same_v<T, Extended> ? "Extended" : "Double");
}

TEST_F(DecimalArith, ExtendedResultsAreTheRoundedExactResultsOfTheShortestDecimals)
{
    // A fixed seed for std::mt19937_64 makes the same 4000 pairs on every run, so a reported
    // failure can be reproduced.
    CompareWithOracle(RandomPairs<Extended>(20240611, 4000));
}

TEST_F(DecimalArith, DoubleResultsAreRoundedOnceToEachType)
{
    CompareWithOracle(RandomPairs<Double>(1789, 4000));
}

// Typed decimals of every length up to 21 digits, around the length where an
// operand's decimal stops being found by trial and is printed instead.
TEST_F(DecimalArith, TypedDecimalsOfEveryLength)
{
    // Each length from 1 to 21 gets 60 pairs per format: 1260 pairs each. The first operand has
    // exactly that length, and the second has 1 to 21 digits, all with exponents within 10^±25.
    Operands<Extended> extended(5);
    Operands<Double> standard(6);
    std::vector<std::pair<Extended, Extended>> extendedPairs;
    std::vector<std::pair<Double, Double>> doublePairs;
    for (int digits = 1; digits <= 21; ++digits) {
        for (int i = 0; i < 60; ++i) {
            extendedPairs.emplace_back(extended.DecimalOfLength(digits, -25, 25), extended.Decimal(21, -25, 25));
            doublePairs.emplace_back(standard.DecimalOfLength(digits, -25, 25), standard.Decimal(21, -25, 25));
        }
    }
    CompareWithOracle(extendedPairs);
    CompareWithOracle(doublePairs);
}

// The random pairs reach overflow, subnormal results and the stand-in of a
// far smaller term often enough to matter; this makes sure they still do.
TEST_F(DecimalArith, RandomPairsReachEveryRegion)
{
    int overflows = 0;
    int subnormals = 0;
    int standIns = 0;
    // The same seed and count as the Extended oracle test, so these are exactly the pairs that
    // test checks.
    for (const auto &[a, b] : RandomPairs<Extended>(20240611, 4000)) {
        try {
            // Any ERunTimeError from Multiply is counted as an overflow. These operands are finite
            // and nonzero, apart from what subnormal generation can yield.
            if (std::fpclassify(dec::Multiply(a, b)) == FP_SUBNORMAL)
                ++subnormals;
        } catch (const ERunTimeError &) {
            ++overflows;
        }
        // A gap above 66 binades puts the smaller term below the larger one's 64-bit last place.
        // The bound of 300 matches the reach of Near. The gap is computed for every pair but used
        // only when both operands are nonzero.
        const int gap = std::ilogb(a) - std::ilogb(b);
        if (a != 0 && b != 0 && std::abs(gap) > 66 && std::abs(gap) < 300)
            ++standIns;
    }
    EXPECT_GT(overflows, 100);
    EXPECT_GT(subnormals, 100);
    EXPECT_GT(standIns, 100);
}

// expected is compared only when error is empty. Otherwise error is the exact message the
// operation must throw.
struct ExtendedRow {
    const char *name;
    std::function<Extended()> operation;
    Extended expected; // when error is empty
    const char *error;
};

// Runs an operation into value; the message of the error it throws, empty
// when it gives a value.
template <class Result, class Operation>
std::string ErrorOfRun(const Operation &operation, Result &value)
{
    // On a throw, value keeps whatever the caller put in it, and the message is returned. An empty
    // string means the operation returned normally.
    try {
        value = operation();
    } catch (const ERunTimeError &caught) {
        return caught.what();
    }
    return {};
}

void CheckRows(const std::vector<ExtendedRow> &rows)
{
    for (const ExtendedRow &row : rows) {
        SCOPED_TRACE(row.name);
        Extended value = 0;
        const std::string error = ErrorOfRun(row.operation, value);
        // An expected error of "" means the row expects no exception, so both mistakes show up
        // here: an unexpected throw, and a missing one.
        EXPECT_EQ(error, row.error);
        if (error.empty()) {
            EXPECT_TRUE(Identical(value, row.expected)) << Text(value) << " instead of " << Text(row.expected);
        }
    }
}

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kMinSubnormal = std::numeric_limits<Extended>::denorm_min();
constexpr Double kDoubleMax = std::numeric_limits<Double>::max();
constexpr Double kDoubleMinSubnormal = std::numeric_limits<Double>::denorm_min();

TEST_F(DecimalArith, ExtendedExamples)
{
    // The first row shows the decimal form at work: the operands stand for 0.1 and 0.3, and 0.1 X
    // 3 - 0.3 is exactly zero. The percent rows follow a * b / 100, for example 19.99 X 7 =
    // 139.93, giving 1.3993.
    CheckRows({
        {"0,1 X 3 - 0,3 is zero", [] { return dec::Subtract(dec::Multiply(0.1L, 3), 0.3L); }, 0, ""},
        {"money difference", [] { return dec::Subtract(8884.6L, 8855.74L); }, 28.86L, ""},
        {"10000,1 - 10000", [] { return dec::Subtract(10000.1L, 10000); }, 0.1L, ""},
        {"0,1 + 0,2", [] { return dec::Add(0.1L, 0.2L); }, 0.3L, ""},
        {"1E4000 + 1", [] { return dec::Add(1E4000L, 1); }, 1E4000L, ""},
        {"1E4000 + 1E-4000", [] { return dec::Add(1E4000L, 1E-4000L); }, 1E4000L, ""},
        {"1 / 3", [] { return dec::Divide(1, 3); }, 1.0L / 3.0L, ""},
        {"percent", [] { return dec::Percent(200, 17.5L); }, 35, ""},
        {"percent of a money amount", [] { return dec::Percent(19.99L, 7); }, 1.3993L, ""},
        {"subnormal operand enters exactly", [] { return dec::Multiply(kMinSubnormal, 10); }, 10 * kMinSubnormal, ""},
        {"the largest number times one", [] { return dec::Multiply(kMax, 1); }, kMax, ""},
        {"sum overflows", [] { return dec::Add(kMax, kMax); }, 0, kOverflowMessage},
        {"product overflows", [] { return dec::Multiply(1E4000L, 1E4000L); }, 0, kOverflowMessage},
        {"quotient overflows", [] { return dec::Divide(1E4000L, 1E-4000L); }, 0, kOverflowMessage},
        {"percent overflows", [] { return dec::Percent(1E4000L, 1E3000L); }, 0, kOverflowMessage},
        {"division by zero", [] { return dec::Divide(5, 0); }, 0, kDivisionByZeroMessage},
        {"zero by zero", [] { return dec::Divide(0, 0); }, 0, kInvalidOperationMessage},
        {"an infinite operand is the binary form's", [] {
             // An infinite operand must end in the overflow message rather than returning
             // infinity.
             return dec::Add(std::numeric_limits<Extended>::infinity(), 1); }, 0, kOverflowMessage},
        {"a NaN operand is the binary form's", [] {
             // A NaN operand must end in the invalid-operation message.
             return dec::Multiply(std::numeric_limits<Extended>::quiet_NaN(), 1); }, 0, kInvalidOperationMessage},
    });
}

TEST_F(DecimalArith, ExactHalfwayResultsRoundToEven)
{
    // Extended values at 2^64 are spaced by 2, so 2^64 + 1 lies midway between 2^64 and 2^64 + 2,
    // and 2^64 + 3 lies midway between 2^64 + 2 and 2^64 + 4. Each goes to the neighbour with the
    // even significand. In the same way, 0.5, 1.5 and 2.5 smallest subnormals go to 0, 2 and 2.
    const Extended twoTo64 = std::ldexp(Extended{1}, 64);
    CheckRows({
        {"2^64 + 1 goes down to the even 2^64", [=] { return dec::Add(twoTo64, 1); }, twoTo64, ""},
        {"2^64 + 3 goes up to the even 2^64 + 4", [=] { return dec::Add(twoTo64, 3); }, twoTo64 + 4, ""},
        {"2^64 + 2 + 1 goes up", [=] { return dec::Add(twoTo64 + 2, 1); }, twoTo64 + 4, ""},
        {"half the smallest subnormal is zero", [] { return dec::Multiply(kMinSubnormal, 0.5L); }, 0, ""},
        {"one and a half of it is two", [] { return dec::Multiply(kMinSubnormal, 1.5L); }, 2 * kMinSubnormal, ""},
        {"two and a half of it is two", [] { return dec::Divide(5 * kMinSubnormal, 2); }, 2 * kMinSubnormal, ""},
        {"negative half is negative zero", [] { return dec::Divide(-kMinSubnormal, 2); }, -Extended{0}, ""},
    });
}

// 2^67 + 64 has an even significand, so both midpoints to its neighbours
// read back as it, and the upper one, 147573952589676413000, is its shortest
// decimal: the operand stands for a halfway value, and a term far below its
// last place decides the side.
TEST_F(DecimalArith, AFarSmallerTermDecidesAHalfwayOperand)
{
    // 2^67 is 147573952589676412928, and Extended spacing there is 16. The neighbours of halfway
    // are therefore ±16, and the midpoints are ±8. The upper midpoint, +72, is
    // 147573952589676413000, so a term above or below it decides between halfway + 16 and halfway.
    const Extended halfway = std::ldexp(Extended{1}, 67) + 64;
    char text[64];
    const std::to_chars_result printed = std::to_chars(text, text + sizeof text, halfway, std::chars_format::scientific);
    // The rows below rely on to_chars printing exactly this decimal. If it does not, the operand
    // would not stand for the midpoint, so the test stops here.
    ASSERT_EQ(std::string(text, printed.ptr), "1.47573952589676413e+20");
    CheckRows({
        {"alone it goes to even", [=] { return dec::Multiply(halfway, 1); }, halfway, ""},
        {"plus a tiny term it goes up", [=] { return dec::Add(halfway, 1E-4000L); }, halfway + 16, ""},
        {"plus a subnormal term it goes up", [=] { return dec::Add(halfway, kMinSubnormal); }, halfway + 16, ""},
        {"minus a tiny term it stays", [=] { return dec::Subtract(halfway, 1E-4000L); }, halfway, ""},
        {"a negative one plus a tiny term stays", [=] { return dec::Add(-halfway, 1E-4000L); }, -halfway, ""},
        {"a negative one minus a tiny term goes down", [=] { return dec::Subtract(-halfway, 1E-4000L); },
         -halfway - 16, ""},
    });
}

// Exact zeros take their sign from the IEEE rules in NegativeZero. For example, 0.7 - 0.7 gives +0
// and -0 - 0 gives -0. The last two rows underflow instead: their results round to zero and keep
// the sign of the exact value.
TEST_F(DecimalArith, ZerosCarryTheIeeeSigns)
{
    CheckRows({
        {"x - x", [] { return dec::Subtract(0.7L, 0.7L); }, 0, ""},
        {"-x + x", [] { return dec::Add(-0.7L, 0.7L); }, 0, ""},
        {"-0 + -0", [] { return dec::Add(-0.0L, -0.0L); }, -0.0L, ""},
        {"-0 - 0", [] { return dec::Subtract(-0.0L, 0.0L); }, -0.0L, ""},
        {"0 - 0", [] { return dec::Subtract(0.0L, 0.0L); }, 0.0L, ""},
        {"x + 0 is x", [] { return dec::Add(1.0L / 3.0L, 0); }, 1.0L / 3.0L, ""},
        {"-0 X 5", [] { return dec::Multiply(-0.0L, 5); }, -0.0L, ""},
        {"0 / -3", [] { return dec::Divide(0, -3); }, -0.0L, ""},
        {"a negative product below the range", [] { return dec::Multiply(-1E-4000L, 1E-4000L); }, -0.0L, ""},
        {"a positive quotient below the range", [] { return dec::Divide(1E-4000L, 1E4000L); }, 0.0L, ""},
    });
}

// shown is the result rounded once to Extended, and stored is the same exact result rounded once
// to Double. Both are compared only when error is empty.
struct DoubleRow {
    const char *name;
    std::function<dec::DoubleResult()> operation;
    Extended shown; // when error is empty
    Double stored;
    const char *error;
};

TEST_F(DecimalArith, DoubleExamples)
{
    // Double values at 2^53 are spaced by 2. 2^53 + 1 is therefore stored as the even 2^53, while
    // Extended's 64 bits show it exactly. Half the smallest Double subnormal is a tie stored as
    // zero, but it is well inside Extended's range and is shown exactly.
    const Double twoTo53 = std::ldexp(1.0, 53);
    const std::vector<DoubleRow> rows = {
        {"10000,1 - 10000", [] { return dec::SubtractDouble(10000.1, 10000); }, 0.1L, 0.1, ""},
        {"money difference", [] { return dec::SubtractDouble(8884.6, 8855.74); }, 28.86L, 28.86, ""},
        {"0,1 + 0,2", [] { return dec::AddDouble(0.1, 0.2); }, 0.3L, 0.3, ""},
        {"a stored value is shown as its decimal", [] { return dec::AddDouble(0.1, 0); }, 0.1L, 0.1, ""},
        {"2^53 + 1: stored to even, shown exactly", [=] { return dec::AddDouble(twoTo53, 1); },
         static_cast<Extended>(twoTo53) + 1, twoTo53, ""},
        {"2^53 + 3: stored up to even", [=] { return dec::AddDouble(twoTo53, 3); },
         static_cast<Extended>(twoTo53) + 3, twoTo53 + 4, ""},
        {"subnormal operand enters exactly", [] { return dec::MultiplyDouble(kDoubleMinSubnormal, 3); },
         3 * static_cast<Extended>(kDoubleMinSubnormal), 3 * kDoubleMinSubnormal, ""},
        {"half the smallest subnormal is stored as zero and shown",
         [] { return dec::MultiplyDouble(kDoubleMinSubnormal, 0.5); },
         static_cast<Extended>(kDoubleMinSubnormal) / 2, 0, ""},
        {"percent", [] { return dec::PercentDouble(19.99, 7); }, 1.3993L, 1.3993, ""},
        {"overflow of the Double though Extended would hold it", [] { return dec::MultiplyDouble(1E300, 1E10); },
         0, 0, kOverflowMessage},
        {"sum overflows", [] { return dec::AddDouble(kDoubleMax, kDoubleMax); }, 0, 0, kOverflowMessage},
        {"quotient overflows", [] { return dec::DivideDouble(1E300, 1E-10); }, 0, 0, kOverflowMessage},
        {"division by zero", [] { return dec::DivideDouble(-5, 0); }, 0, 0, kDivisionByZeroMessage},
        {"zero by zero", [] { return dec::DivideDouble(0, 0); }, 0, 0, kInvalidOperationMessage},
        {"x - x", [] { return dec::SubtractDouble(0.7, 0.7); }, 0.0L, 0.0, ""},
        {"-0 + -0", [] { return dec::AddDouble(-0.0, -0.0); }, -0.0L, -0.0, ""},
        {"-0 X 5", [] { return dec::MultiplyDouble(-0.0, 5); }, -0.0L, -0.0, ""},
    };
    for (const DoubleRow &row : rows) {
        SCOPED_TRACE(row.name);
        dec::DoubleResult result{};
        // result starts value-initialized and stays so when the operation throws.
        const std::string error = ErrorOfRun(row.operation, result);
        EXPECT_EQ(error, row.error);
        if (error.empty()) {
            // Both fields must match, each with its own message, so a correct display over a wrong
            // stored value still fails.
            EXPECT_TRUE(Identical(result.shown, row.shown)) << Text(result.shown) << " instead of " << Text(row.shown);
            EXPECT_TRUE(Identical(result.stored, row.stored)) << Text(result.stored) << " instead of " << Text(row.stored);
        }
    }
}

// What the display shows: the Extended result, not a Double rounded twice.
TEST_F(DecimalArith, DisplayShowsTheOnceRoundedResult)
{
    // NumberToDisplayText is given the shown field here, as the display uses it. The comma in the
    // expected text is the decimal separator it produces.
    EXPECT_EQ(NumberToDisplayText(dec::SubtractDouble(10000.1, 10000).shown), "0,1");
    EXPECT_EQ(NumberToDisplayText(dec::DivideDouble(554.48, 86.6).shown), "6,40277136258661");
    // Displaying the stored Double for the same division gives different text. The expectation
    // above therefore depends on using the shown field.
    EXPECT_NE(NumberToDisplayText(dec::DivideDouble(554.48, 86.6).stored), "6,40277136258661");
    // The smallest Extended subnormal is about 3.645E-4951. Ten of it is shown as this 15-digit
    // text.
    EXPECT_EQ(NumberToDisplayText(dec::Multiply(kMinSubnormal, 10)), "3,64519953188247E-4950");
}

// Neither the rounding direction, nor the x87 precision, nor raised flags
// change a result.
TEST_F(DecimalArith, ResultsIgnoreTheFloatingPointEnvironment)
{
    // Separate seeds give 300 pairs of each format. Divide by zero is not skipped here, so its
    // error message is part of what must stay the same.
    const auto extendedPairs = RandomPairs<Extended>(99, 300);
    const auto doublePairs = RandomPairs<Double>(98, 300);
    // Collects, in a fixed order, either the text of each result (for Double, shown followed by
    // stored) or the error message. Equal vectors then mean every case gave the same outcome, and
    // an index identifies the case.
    const auto results = [&] {
        std::vector<std::string> all;
        for (const Operation operation : kOperations) {
            for (const auto &[a, b] : extendedPairs) {
                try {
                    all.push_back(Text(Calculate(operation, a, b)));
                } catch (const ERunTimeError &error) {
                    all.push_back(error.what());
                }
            }
            for (const auto &[a, b] : doublePairs) {
                try {
                    const dec::DoubleResult result = Calculate(operation, a, b);
                    all.push_back(Text(result.shown) + Text(result.stored));
                } catch (const ERunTimeError &error) {
                    all.push_back(error.what());
                }
            }
        }
        return all;
    };
    const std::vector<std::string> reference = results();
    // Each of the three non-default rounding directions is tried in turn, starting each time from
    // a reset environment so settings do not stack across iterations.
    for (const int direction : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(direction);
        fp::ResetEnvironment();
        std::fesetround(direction);
        std::uint16_t controlWord = 0;
        // Bits 8 and 9 of the x87 control word select the precision, and 10b is a 53-bit
        // significand. These instructions exist only on x86.
        asm volatile("fnstcw %0" : "=m"(controlWord));
        controlWord = static_cast<std::uint16_t>((controlWord & ~0x0300) | 0x0200); // 53-bit significand
        asm volatile("fldcw %0" : : "m"(controlWord));
        // Sticky flags are raised before the calls, so results must not depend on flags being
        // clear.
        std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW);
        const std::vector<std::string> changed = results();
        // The environment is restored before the checks, so the comparisons and their messages run
        // under the default settings.
        fp::ResetEnvironment();
        ASSERT_EQ(changed.size(), reference.size());
        // std::mismatch finds the first differing index. The message gives that case number with
        // both outcomes.
        const auto difference = std::mismatch(reference.begin(), reference.end(), changed.begin());
        EXPECT_TRUE(difference.first == reference.end())
            << "case " << difference.first - reference.begin() << ": " << *difference.second << " instead of "
            << *difference.first;
    }
}

} // namespace
} // namespace vesk
