/*
 * Tests the checked floating-point layer: arithmetic, powers, roots and elementary functions,
 * storing into Double, and the reset of the floating-point unit. Most tests are tables of
 * OperationRow. CheckRows resets the environment, runs each row through Run, and compares either
 * the run-time error's message or the value, exactly or within a few units in the last place,
 * together with its sign. The circular functions are checked against MPFR at huge arguments. The
 * last tests follow a run-time error from its message to the one box that RunGuarded and
 * ShowRunTimeError record.
 */
#include "core/floating/checkedfloat.h"
#include "core/dialogs/dialogs.h"
#include "core/display/numbertext.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vesk {
namespace {

class CheckedFloat : public ::testing::Test {
protected:
    // Each test starts from the reset environment, so a rounding mode or flags left by an earlier
    // test cannot change its results.
    void SetUp() override { fp::ResetEnvironment(); }
};

// What an operation gave: its value, or the message of the run-time error.
struct Outcome {
    // Stays 0 when the operation throws. Rows that expect an error therefore never look at the
    // value.
    Extended value = 0;
    std::string error;
};

// Only ERunTimeError is caught. Any other exception leaves Run and fails the test in gtest.
Outcome Run(const std::function<Extended()> &operation)
{
    Outcome outcome;
    try {
        outcome.value = operation();
    } catch (const ERunTimeError &error) {
        outcome.error = error.what();
    }
    return outcome;
}

struct OperationRow {
    const char *name;
    std::function<Extended()> operation;
    Extended expected; // when error is empty
    // An empty string means the operation must succeed. Otherwise it is the exact message the
    // error must carry.
    const char *error;
    // The distance allowed from expected, in units in the last place at
    // expected; 0 asks for expected to the bit. The C library computes
    // powl, exp10l and logl with the x87 instructions f2xm1 and fyl2x,
    // whose last bit differs between processor makers: a result of those
    // that is not exact by their definition gets one unit either side.
    int ulps = 0;
};

void CheckRows(const std::vector<OperationRow> &rows)
{
    for (const OperationRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Reset per row, so a row that threw cannot leave a mode or flags behind for the next one.
        fp::ResetEnvironment();
        const Outcome outcome = Run(row.operation);
        EXPECT_EQ(outcome.error, row.error);
        if (std::string(row.error).empty()) {
            if (row.ulps == 0) {
                EXPECT_EQ(outcome.value, row.expected);
            } else {
                // The spacing of a 64-bit significand at expected. For expected 1000, ilogb gives
                // 9, so the unit is 2^-54 and one ulp allows 2^-54 either side.
                const Extended unit = std::ldexp(1.0L, std::ilogb(row.expected) - 63);
                EXPECT_LE(std::fabs(outcome.value - row.expected), row.ulps * unit)
                    << static_cast<double>(outcome.value - row.expected) << " from the expected value";
            }
            // EXPECT_EQ finds -0 equal to 0, so the sign is checked apart. "negative zero product"
            // and "(-2)^-16445 keeps its sign" rely on this check.
            EXPECT_EQ(std::signbit(outcome.value), std::signbit(row.expected));
        }
    }
}

// The range edges used by the rows: the largest finite value, the smallest normal and the smallest
// subnormal, which the PowerOf test expects as 2^-16445.
constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kMinNormal = std::numeric_limits<Extended>::min();
constexpr Extended kMinSubnormal = std::numeric_limits<Extended>::denorm_min();

TEST_F(CheckedFloat, ArithmeticReportsTheThreeConditionsAndNothingElse)
{
    // Only overflow, division by zero and invalid operations become errors. Underflow, subnormal
    // operands and inexact results pass silently. A NaN operand is reported as invalid rather than
    // returned.
    CheckRows({
        {"sum", [] { return fp::Add(0.5L, 0.25L); }, 0.75L, ""},
        {"difference", [] { return fp::Subtract(1, 3); }, -2, ""},
        {"product", [] { return fp::Multiply(-4, 2.5L); }, -10, ""},
        {"quotient rounds to nearest", [] { return fp::Divide(1, 3); }, 1.0L / 3.0L, ""},
        {"division by zero", [] { return fp::Divide(1, 0); }, 0, kDivisionByZeroMessage},
        {"negative by zero", [] { return fp::Divide(-5, 0); }, 0, kDivisionByZeroMessage},
        {"zero by zero is invalid", [] { return fp::Divide(0, 0); }, 0, kInvalidOperationMessage},
        {"product overflows", [] { return fp::Multiply(1E4000L, 1E4000L); }, 0, kOverflowMessage},
        {"sum overflows", [] { return fp::Add(kMax, kMax); }, 0, kOverflowMessage},
        {"difference overflows", [] { return fp::Subtract(-kMax, kMax); }, 0, kOverflowMessage},
        {"quotient overflows", [] { return fp::Divide(kMax, 0.5L); }, 0, kOverflowMessage},
        {"underflow to a subnormal is silent", [] { return fp::Divide(kMinNormal, 4); },
         kMinNormal / 4, ""},
        {"underflow to 0 is silent", [] { return fp::Multiply(kMinSubnormal, 0.25L); }, 0, ""},
        {"denormal operands are fine", [] { return fp::Add(kMinSubnormal, kMinSubnormal); },
         2 * kMinSubnormal, ""},
        {"negative zero product", [] { return fp::Multiply(-1, 0); }, -0.0L, ""},
        {"NaN operand never escapes",
         [] { return fp::Add(std::numeric_limits<Extended>::quiet_NaN(), 1); }, 0,
         kInvalidOperationMessage},
    });
}

TEST_F(CheckedFloat, StoreDoubleOverflowsOnlyWhenTheRoundedValueIsInfinite)
{
    // DBL_MAX has 53 significant bits and exponent 1023, so its last unit is 2^971. Adding half of
    // that, 2^970, lands exactly halfway to 2^1024. Nearest-even rounding goes up to infinity
    // there, because DBL_MAX's last bit is odd.
    const Extended largestDouble = std::numeric_limits<Double>::max();
    // Halfway between DBL_MAX and 2^1024 rounds to infinity; just below it rounds to DBL_MAX.
    const Extended halfway = largestDouble + std::ldexp(1.0L, 970);
    // "just below" subtracts 2^960 from halfway. The result spans 2^1023 down to 2^960, which fits
    // Extended's 64-bit significand exactly, so the argument really lies below the edge and rounds
    // down to DBL_MAX. 1E-400 is below Double's subnormals and becomes 0 without a message.
    CheckRows({
        {"one third", [] { return static_cast<Extended>(fp::StoreDouble(1.0L / 3)); },
         static_cast<Extended>(1.0 / 3), ""},
        {"1E999 read from the display",
         [] { return static_cast<Extended>(fp::StoreDouble(DisplayTextToNumber("1E999"))); }, 0,
         kOverflowMessage},
        {"negative overflow", [] { return static_cast<Extended>(fp::StoreDouble(-1E400L)); }, 0,
         kOverflowMessage},
        {"largest double", [=] { return static_cast<Extended>(fp::StoreDouble(largestDouble)); },
         largestDouble, ""},
        {"just below the rounding edge",
         [=] { return static_cast<Extended>(fp::StoreDouble(halfway - std::ldexp(1.0L, 960))); },
         largestDouble, ""},
        {"the rounding edge overflows",
         [=] { return static_cast<Extended>(fp::StoreDouble(halfway)); }, 0, kOverflowMessage},
        {"too small for Double becomes 0",
         [] { return static_cast<Extended>(fp::StoreDouble(1E-400L)); }, 0, ""},
        {"subnormal double",
         [] { return static_cast<Extended>(fp::StoreDouble(std::ldexp(1.0L, -1074))); },
         std::ldexp(1.0L, -1074), ""},
    });
}

TEST_F(CheckedFloat, PowerOf)
{
    // 2^40 + 1 is exact in a 64-bit significand. Its parity decides the sign of (-1)^n, so parity
    // must come from the whole value, not from a 32-bit integer.
    const Extended twoTo40 = std::ldexp(1.0L, 40);
    // Rows fix the edge cases: x^0 is 1 for every base, 0 included; 0 to a negative power is
    // division by zero; a negative base with a non-integral exponent is invalid. 1/3 rounds to a
    // non-integer, so (-8)^(1/3) is refused. 1E30 exceeds 2^64, and every Extended that large is
    // even, so (-1)^1E30 is 1.
    CheckRows({
        {"0^0", [] { return fp::PowerOf(0, 0); }, 1, ""},
        {"-3^0", [] { return fp::PowerOf(-3, 0); }, 1, ""},
        {"huge base ^0", [] { return fp::PowerOf(kMax, 0); }, 1, ""},
        {"0^2", [] { return fp::PowerOf(0, 2); }, 0, ""},
        {"0^0,5", [] { return fp::PowerOf(0, 0.5L); }, 0, ""},
        {"0^-1", [] { return fp::PowerOf(0, -1); }, 0, kDivisionByZeroMessage},
        {"0^-0,5", [] { return fp::PowerOf(0, -0.5L); }, 0, kDivisionByZeroMessage},
        {"(-2)^3", [] { return fp::PowerOf(-2, 3); }, -8, ""},
        {"(-2)^2", [] { return fp::PowerOf(-2, 2); }, 4, ""},
        {"(-2)^-3", [] { return fp::PowerOf(-2, -3); }, -0.125L, ""},
        {"(-8)^0,5", [] { return fp::PowerOf(-8, 0.5L); }, 0, kInvalidOperationMessage},
        {"(-8)^(1/3) is fractional", [] { return fp::PowerOf(-8, 1.0L / 3); }, 0,
         kInvalidOperationMessage},
        {"2^0,5", [] { return fp::PowerOf(2, 0.5L); }, std::sqrt(2.0L), "", 1},
        {"10^15 exact", [] { return fp::PowerOf(10, 15); }, 1E15L, ""},
        {"10^27 exact", [] { return fp::PowerOf(10, 27); }, 1E27L, ""},
        {"3^40 exact", [] { return fp::PowerOf(3, 40); }, 12157665459056928801.0L, ""},
        {"(-1)^(2^40+1) odd beyond 32 bits", [=] { return fp::PowerOf(-1, twoTo40 + 1); }, -1, ""},
        {"(-1)^(2^40) even beyond 32 bits", [=] { return fp::PowerOf(-1, twoTo40); }, 1, ""},
        {"(-1)^4294967297", [] { return fp::PowerOf(-1, 4294967297.0L); }, -1, ""},
        {"(-1)^1E30 is even", [] { return fp::PowerOf(-1, 1E30L); }, 1, ""},
        {"(-2)^(2^40+1) overflows", [=] { return fp::PowerOf(-2, twoTo40 + 1); }, 0,
         kOverflowMessage},
        {"10^5000 overflows", [] { return fp::PowerOf(10, 5000); }, 0, kOverflowMessage},
        {"10^-5000 is 0 without a message", [] { return fp::PowerOf(10, -5000); }, 0, ""},
        {"2^-16445 is the smallest subnormal", [] { return fp::PowerOf(2, -16445); },
         kMinSubnormal, ""},
        {"(-2)^-16445 keeps its sign", [] { return fp::PowerOf(-2, -16445); }, -kMinSubnormal,
         ""},
        {"1E2000^2 is in range", [] { return fp::PowerOf(1E2000L, 2); }, 1E2000L * 1E2000L, ""},
        {"NaN base", [] { return fp::PowerOf(std::numeric_limits<Extended>::quiet_NaN(), 2); }, 0,
         kInvalidOperationMessage},
    });
}

// The library's value, not the compiler's folded one.
Extended Log10OfThousand()
{
    // volatile keeps the compiler from folding log10l(1000) to 3 at compile time. The row then
    // demands fp::Log10 equal the library's own result, to the bit.
    volatile Extended thousand = 1000;
    return log10l(thousand);
}

TEST_F(CheckedFloat, FunctionsAreJudgedByTheirResult)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    // exp10(3) and the cube root of 8 may miss by one unit, for the reason given on ulps. 2^-16447
    // is a quarter of the least subnormal, so it rounds to 0 without a message. artanh at ±1 is a
    // pole (division by zero), beyond ±1 invalid.
    CheckRows({
        {"sqrt", [] { return fp::Sqrt(16); }, 4, ""},
        {"sqrt of negative", [] { return fp::Sqrt(-1); }, 0, kInvalidOperationMessage},
        {"cbrt of negative", [] { return fp::Cbrt(-27); }, -3, ""},
        {"exp(0)", [] { return fp::Exp(0); }, 1, ""},
        {"exp overflows", [] { return fp::Exp(12000); }, 0, kOverflowMessage},
        {"exp underflows silently", [] { return fp::Exp(-12000); }, 0, ""},
        {"exp10(3)", [] { return fp::Exp10(3); }, 1000, "", 1},
        {"exp10 overflows", [] { return fp::Exp10(5000); }, 0, kOverflowMessage},
        {"ln(1)", [] { return fp::Ln(1); }, 0, ""},
        {"ln(0) is a pole", [] { return fp::Ln(0); }, 0, kDivisionByZeroMessage},
        {"ln(-0) is a pole", [] { return fp::Ln(-0.0L); }, 0, kDivisionByZeroMessage},
        {"ln of negative", [] { return fp::Ln(-1); }, 0, kInvalidOperationMessage},
        {"log10(1000)", [] { return fp::Log10(1000); }, Log10OfThousand(), ""},
        {"log10(0) is a pole", [] { return fp::Log10(0); }, 0, kDivisionByZeroMessage},
        {"log10 of negative", [] { return fp::Log10(-2); }, 0, kInvalidOperationMessage},
        {"sin(0)", [] { return fp::Sin(0); }, 0, ""},
        {"cos(0)", [] { return fp::Cos(0); }, 1, ""},
        {"tan(0)", [] { return fp::Tan(0); }, 0, ""},
        {"arcsin(1)", [] { return fp::ArcSin(1); }, asinl(1), ""},
        {"arcsin(2)", [] { return fp::ArcSin(2); }, 0, kInvalidOperationMessage},
        {"arccos(-1,5)", [] { return fp::ArcCos(-1.5L); }, 0, kInvalidOperationMessage},
        {"arctan(1)", [] { return fp::ArcTan(1); }, atanl(1), ""},
        {"sinh overflows", [] { return fp::Sinh(20000); }, 0, kOverflowMessage},
        {"sinh(-20000) overflows", [] { return fp::Sinh(-20000); }, 0, kOverflowMessage},
        {"cosh overflows", [] { return fp::Cosh(-20000); }, 0, kOverflowMessage},
        {"tanh saturates", [] { return fp::Tanh(20000); }, 1, ""},
        {"arsinh(0)", [] { return fp::ArSinh(0); }, 0, ""},
        {"arcosh(1)", [] { return fp::ArCosh(1); }, 0, ""},
        {"arcosh(0,5)", [] { return fp::ArCosh(0.5L); }, 0, kInvalidOperationMessage},
        {"artanh(1) is a pole", [] { return fp::ArTanh(1); }, 0, kDivisionByZeroMessage},
        {"artanh(-1) is a pole", [] { return fp::ArTanh(-1); }, 0, kDivisionByZeroMessage},
        {"artanh(2)", [] { return fp::ArTanh(2); }, 0, kInvalidOperationMessage},
        {"fmod", [] { return fp::Fmod(7, 3); }, 1, ""},
        {"2^16383", [] { return fp::ScaleByPowerOfTwo(1, 16383); }, std::ldexp(1.0L, 16383), ""},
        {"2^16384 overflows", [] { return fp::ScaleByPowerOfTwo(1, 16384); }, 0, kOverflowMessage},
        {"2^-16445 is the least subnormal", [] { return fp::ScaleByPowerOfTwo(1, -16445); },
         std::numeric_limits<long double>::denorm_min(), ""},
        {"2^-16447 becomes 0", [] { return fp::ScaleByPowerOfTwo(1, -16447); }, 0, ""},
        {"cube root of 8", [] { return fp::RootOf(8, 3); }, 2, "", 1},
        {"0 to the root of degree -3", [] { return fp::RootOf(0, -3); }, 0, kDivisionByZeroMessage},
        {"root of degree 1E-4000", [] { return fp::RootOf(2, 1e-4000L); }, 0, kOverflowMessage},
        {"fmod by 0", [] { return fp::Fmod(7, 0); }, 0, kInvalidOperationMessage},
        {"NaN argument", [=] { return fp::Sqrt(nan); }, 0, kInvalidOperationMessage},
    });
}

// The x87 fsin instruction reduces by a 66-bit pi and loses every digit for
// huge arguments; the circular functions must reduce exactly. MPFR gives the
// correctly rounded 64-bit reference.
TEST_F(CheckedFloat, CircularFunctionsReduceHugeArgumentsExactly)
{
    using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    // Pairs each checked function with the MPFR function of the same name, which gives the
    // correctly rounded result.
    struct Function {
        const char *name;
        Extended (*checked)(Extended);
        MpfrFunction reference;
    };
    const Function functions[] = {
        {"sin", fp::Sin, mpfr_sin}, {"cos", fp::Cos, mpfr_cos}, {"tan", fp::Tan, mpfr_tan}};
    // 355 lies within about 3E-5 of 113·pi, so its sine is small and any error in the reduction
    // shows up in the relative error. The others are far beyond where fsin reduces correctly.
    const Extended arguments[] = {1E22L, -1E300L, 1E4000L, std::ldexp(1.0L, 16000), 355};
    mpfr_t x;
    mpfr_t y;
    // At 64 bits, MPFR's round-to-nearest result is the correctly rounded Extended value.
    // mpfr_set_ld stores each argument exactly.
    mpfr_init2(x, 64);
    mpfr_init2(y, 64);
    for (const Function &function : functions) {
        for (const Extended argument : arguments) {
            SCOPED_TRACE(std::string(function.name) + "(" + NumberToDisplayText(argument) + ")");
            mpfr_set_ld(x, argument, MPFR_RNDN);
            function.reference(y, x, MPFR_RNDN);
            const Extended expected = mpfr_get_ld(y, MPFR_RNDN);
            const Extended actual = function.checked(argument);
            // |expected|·2^-62 lies between two and four units in the last place of expected,
            // depending on where expected falls in its binade. The bound is relative, so tiny
            // results such as sin(355) get a tiny tolerance.
            EXPECT_LE(std::fabs(actual - expected), std::fabs(expected) * std::ldexp(1.0L, -62))
                << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
        }
    }
    mpfr_clear(x);
    mpfr_clear(y);
}

TEST_F(CheckedFloat, ResetEnvironmentRestoresPrecisionRoundingAndFlags)
{
    // A deliberately wrong state: 53-bit precision, rounding upward. The volatile division
    // afterwards rounds, setting the inexact flag, and the ASSERT confirms the reset has flags to
    // clear.
    std::uint16_t doublePrecisionUpward = 0x0A7F; // 53-bit significand, round up
    asm volatile("fldcw %0" : : "m"(doublePrecisionUpward));
    volatile Extended one = 1;
    volatile Extended three = 3;
    volatile Extended lost = one / three;
    (void)lost;
    ASSERT_NE(std::fetestexcept(FE_INEXACT), 0);

    fp::ResetEnvironment();

    std::uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    // Only the bits under the mask are compared with the expected pattern. Rounding and the
    // exception flags are checked again through <cfenv> below.
    EXPECT_EQ(controlWord & 0x0F3F, 0x033F) << std::hex << controlWord;
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    // A full 64-bit significand again: 1 + 2^-63 is representable.
    EXPECT_NE(fp::Add(1, std::ldexp(1.0L, -63)), 1.0L);
}

TEST_F(CheckedFloat, StaleFlagsDoNotLeakIntoTheNextOperation)
{
    // The division leaves its flags raised and no ResetEnvironment follows. The next three
    // operations must still succeed. The squaring gives 1E4000, inside Extended's range, so a
    // stale overflow flag would be the only reason for it to throw.
    EXPECT_THROW(fp::Divide(1, 0), ERunTimeError);
    EXPECT_EQ(fp::Add(1, 2), 3); // no reset in between: the flags are cleared per operation
    EXPECT_EQ(fp::PowerOf(1E2000L, 2), 1E2000L * 1E2000L);
    EXPECT_EQ(fp::Multiply(2, 3), 6);
}

struct BoxTextRow {
    const char *message;
    const char *boxText;
};

TEST(RunTimeErrorBox, FullStopAppendedWhenTheLastCharacterComesAfterIt)
{
    // ".", ",", "!" and "-" end a text as they are. "/", a digit and plain words get a full stop.
    // An empty message stays empty.
    const BoxTextRow rows[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'-' is not a valid floating point value", "'-' is not a valid floating point value."},
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in a comma,", "Ends in a comma,"},
        {"Ends in a bang!", "Ends in a bang!"},
        {"Ends in a minus -", "Ends in a minus -"},
        {"Ends in a slash /", "Ends in a slash /."},
        {"Ends in a digit 0", "Ends in a digit 0."},
        {"", ""},
    };
    for (const BoxTextRow &row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(RunTimeErrorBoxText(row.message), row.boxText);
    }
}

TEST(RunTimeErrorBox, GuardShowsTheBoxEndsTheWorkAndResetsTheUnit)
{
    struct Row {
        const char *name;
        std::function<void()> failing;
        const char *boxText;
    };
    const Row rows[] = {
        {"overflow", [] { fp::Multiply(1E4000L, 1E4000L); }, "Floating point overflow."},
        {"division by zero", [] { fp::PowerOf(0, -1); }, "Floating point division by zero."},
        {"invalid", [] { fp::PowerOf(-8, 0.5L); }, "Invalid floating point operation."},
        {"store into Double", [] { fp::StoreDouble(DisplayTextToNumber("1E999")); },
         "Floating point overflow."},
        {"minus alone", [] { DisplayTextToNumber("-"); },
         "'-' is not a valid floating point value."},
        {"point", [] { DisplayTextToNumber("1.5"); },
         "'1.5' is not a valid floating point value."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDialogService dialogs;
        int stepsBefore = 0;
        int stepsAfter = 0;
        // Set before each guarded run, so the check at the end shows that the guard itself
        // restored round-to-nearest after the error.
        std::fesetround(FE_DOWNWARD);
        // stepsBefore and stepsAfter show that the failing step ran once and that nothing after
        // the throw ran.
        RunGuarded(dialogs, [&] {
            ++stepsBefore;
            row.failing();
            ++stepsAfter;
        });
        EXPECT_EQ(stepsBefore, 1);
        EXPECT_EQ(stepsAfter, 0);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        // Compares the whole RecordedBox, so both the application title and the text with its full
        // stop must match.
        EXPECT_EQ(dialogs.boxes[0], (RecordedBox{"VESK Calculator 2", row.boxText}));
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    }
}

TEST(RunTimeErrorBox, ShowRunTimeErrorUsesTheApplicationTitle)
{
    RecordingDialogService dialogs;
    // Called directly, without RunGuarded or an exception, with a message constant. It must still
    // give one box under the application title.
    ShowRunTimeError(dialogs, kDivisionByZeroMessage);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "VESK Calculator 2");
    EXPECT_EQ(dialogs.boxes[0].text, "Floating point division by zero.");
}

} // namespace
} // namespace vesk
