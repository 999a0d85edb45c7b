// The quadratic-equation view: the view switches, the step machine held by
// the two labels, Next, Prev and Clear, the solving and its errors, and Next
// and Prev typed in the scientific view.
#include "core/keyscript.h"

#include "core/accuracy/comparison.h"
#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"
#include "core/scientific/quadraticroots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vesk::testing {
namespace {

using enum TSciKey;

// The keys each view enables, apart from the entry keys and those no switch
// touches.
constexpr TSciKey kScientificOnly[] = {
    skSqrt, skPercent, sk1DivX, skAdd, skSubtract, skMultiply, skDivide, skEqual,
    skE, skEX, skSin, skCos, skTan, skPi, skLBracket, skRBracket,
    skXY, skX3, skX2, skLn, skLg, skNFact,
};
constexpr TSciKey kEntryKeys[] = {sk1, sk2, sk3, sk4, sk5, sk6, sk7, sk8, sk9, sk0, skBackSpace, skChgSign, skComa};
constexpr TSciKey kAlwaysEnabled[] = {skClear, skMC, skMR, skMS, skMPlus};

bool EntryKeysEnabled(const SciRun &run, bool enabled)
{
    for (TSciKey key : kEntryKeys)
        if (run.calc.ButtonEnabled(key) != enabled)
            return false;
    return true;
}

bool PrevEnabled(const SciRun &run) { return run.calc.ButtonEnabled(TSciKey::skPrev); }

// "Step Phase Display", e.g. "X1: Result 2".
std::string State(const SciRun &run)
{
    return run.calc.StepText() + " " + run.calc.PhaseText() + " " + run.Display();
}

// Enters A, B and C (each a key script) in the quadratic-equation view.
std::string Equation(const std::string &a, const std::string &b, const std::string &c)
{
    return "View>Quadratic " + a + " >> " + b + " >> " + c + " >>";
}

TEST(QuadraticView, SwitchesEnableAndShowTheirControls)
{
    SciRun run;
    run.Keys("1 2");
    run.Keys("View>Quadratic");
    EXPECT_TRUE(run.calc.QEquationViewChecked());
    EXPECT_FALSE(run.calc.ScientificViewChecked());
    EXPECT_TRUE(run.calc.QuadControlsShown());
    EXPECT_EQ(State(run), "A: Input Value ");
    EXPECT_FALSE(PrevEnabled(run));
    EXPECT_TRUE(run.calc.ButtonEnabled(TSciKey::skNext));
    EXPECT_TRUE(EntryKeysEnabled(run, true));
    for (TSciKey key : kScientificOnly)
        EXPECT_FALSE(run.calc.ButtonEnabled(key)) << SciKeyInfo(key).name;
    for (TSciKey key : kAlwaysEnabled)
        EXPECT_TRUE(run.calc.ButtonEnabled(key)) << SciKeyInfo(key).name;
    EXPECT_FALSE(run.calc.BracketPanelEnabled());
    EXPECT_FALSE(run.calc.ModeControlsEnabled());
    EXPECT_EQ(run.calc.HighlightKey(), skNone);
    EXPECT_EQ(run.RedKeys(), "");

    // Disabled keys no longer react to clicks.
    run.Keys("5 + sqrt Pi");
    EXPECT_EQ(run.Display(), "5");

    run.Keys("View>Scientific");
    EXPECT_TRUE(run.calc.ScientificViewChecked());
    EXPECT_FALSE(run.calc.QEquationViewChecked());
    EXPECT_FALSE(run.calc.QuadControlsShown());
    EXPECT_EQ(run.Display(), "");
    EXPECT_TRUE(EntryKeysEnabled(run, true));
    for (TSciKey key : kScientificOnly)
        EXPECT_TRUE(run.calc.ButtonEnabled(key)) << SciKeyInfo(key).name;
    EXPECT_TRUE(run.calc.BracketPanelEnabled());
    EXPECT_TRUE(run.calc.ModeControlsEnabled());
    // The labels keep their texts while hidden.
    EXPECT_EQ(run.calc.StepText(), "A:");
}

TEST(QuadraticView, SwitchesLeaveTheCalculation)
{
    SciRun run;
    run.Keys("Rad 7 MS 5 + ( 2 , Inv Hyp");
    const std::string bracket = run.calc.BracketText();
    run.Keys("View>Quadratic");
    EXPECT_FALSE(run.calc.HasComma());
    EXPECT_EQ(run.calc.BracketText(), bracket);
    EXPECT_EQ(run.calc.MemoryText(), "M");
    run.Keys("View>Scientific");
    EXPECT_EQ(run.calc.BracketDepth(), 1);
    EXPECT_EQ(run.calc.BracketText(), bracket);
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amRadians);
    EXPECT_TRUE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());
    EXPECT_EQ(run.calc.Memory(), 7);
    // The open bracket and the addition before it still wait.
    run.Keys("Inv Hyp 3 ) =");
    EXPECT_EQ(run.Display(), "8");
}

struct SolveRow {
    const char *name;
    const char *a;
    const char *b;
    const char *c;
    std::string x1;
    std::string x2;
};

TEST(QuadraticView, Roots)
{
    const SolveRow rows[] = {
        {"two roots", "1", "3 +/-", "2", "2", "1"},
        {"a double root", "1", "2", "1", "-1", "-1"},
        {"negative A", "1 +/-", "0", "4", "-2", "2"},
        {"a comma in A, zero B and C", "2 , 5", "0", "0", "0", "0"},
        {"fractions", "2", "1", "1 +/-", "0,5", "-1"},
        // No cancellation when B*B dwarfs 4AC.
        {"large positive B", "1", "100000000", "1", "-1E-8", "-100000000"},
        {"large negative B", "1", "100000000 +/-", "1", "100000000", "1E-8"},
        {"large B, negative A", "1 +/-", "100000000", "1", "-1E-8", "100000000"},
        {"very large B", "1", "1000000000000", "1", "-1E-12", "-1000000000000"},
        {"C zero", "1", "5", "0", "0", "-5"},
        {"C zero, negative B", "1", "5 +/-", "0", "5", "0"},
    };
    for (const SolveRow &row : rows) {
        SCOPED_TRACE(row.name);
        SciRun run;
        run.Keys(Equation(row.a, row.b, row.c));
        EXPECT_EQ(State(run), "X1: Result " + row.x1);
        EXPECT_TRUE(PrevEnabled(run));
        EXPECT_TRUE(EntryKeysEnabled(run, false));
        EXPECT_EQ(run.RedKeys(), ">>");
        run.Keys(">>");
        EXPECT_EQ(State(run), "X2: Result " + row.x2);
        EXPECT_TRUE(run.BoxLines().empty());
    }
}

// Within how many units in the last place of Extended each root must lie
// of the exact root of the stored coefficients. Two are promised; the
// computation gives half a unit and a little, so a loss shows here first.
constexpr double kRootUlps = 0.51;

// The roots shown against the exact roots of the stored coefficients.
void ExpectExactRoots(const SciRun &run)
{
    accuracy::ExactQuadratic exact;
    accuracy::SolveExactly(run.calc.QEA(), run.calc.QEB(), run.calc.QEC(), exact);
    ASSERT_GE(exact.discriminantSign, 0);
    EXPECT_LE(accuracy::UlpError(run.calc.QEX1(), exact.x1), kRootUlps) << accuracy::ReferenceText(exact.x1);
    EXPECT_LE(accuracy::UlpError(run.calc.QEX2(), exact.x2), kRootUlps) << accuracy::ReferenceText(exact.x2);
}

// The exact discriminant decides, and the roots are those of the stored
// coefficients to the last digit: nearly equal roots (Kahan's triples), B*B
// beyond the range or below it, roots on either side of 0, D exactly 0, and
// discriminants too small for B*B - 4*A*C in Extended to see.
TEST(QuadraticView, RootsOfTheStoredCoefficients)
{
    struct Row {
        const char *name;
        std::string setup; // keys in the scientific view first (MS for MR)
        const char *a;
        const char *b;
        const char *c;
        std::string x1; // or the box
        std::string x2;
    };
    const std::string negative = InfoBox("The discriminant is negative!");
    const Row rows[] = {
        {"nearly equal roots", "", "3", "6,000000002 +/-", "3,000000002", "1,00000000053039", "1,00000000013628"},
        {"nearly equal roots 1E-6 apart", "", "1", "2,000002 +/-", "1,000002000001", "1,00000100006321",
         "1,00000099993679"},
        {"B*B beyond the range", "1 0 x^y 2500 = MS", "1", "MR", "1", "-1E-2500", "-1E2500"},
        {"B*B below the range", "2 / 1 0 x^y 3000 = MS", "1", "MR", "0", "0", "-2E-3000"},
        {"roots on either side of 0", "", "1", "1", "6 +/-", "2", "-3"},
        {"roots on either side of 0, negative A", "", "2 +/-", "2", "12", "-2", "3"},
        {"D exactly 0", "", "0,25", "3", "9", "-6", "-6"},
        // B = 2 + 2^-62, C = 1 + 2^-62: D = 2^-124, the roots -1 and
        // -(1 + 2^-62), where B*B rounded leaves D = 0.
        {"a positive D below the rounding of B*B", "", "1", "2,00000000000000000021684043449710088680149",
         "1,00000000000000000021684043449710088680149", "-1", "-1"},
        // C = 1 + 2^-63: D = -2^-61.
        {"a tiny negative D", "", "1", "2 +/-", "1,00000000000000000010842", negative, ""},
        {"a negative D from a negative A", "", "1 +/-", "0", "1 +/-", negative, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SciRun run;
        run.Keys(row.setup);
        run.Keys(Equation(row.a, row.b, row.c));
        if (row.x2.empty()) {
            EXPECT_EQ(run.BoxLines(), std::vector<std::string>{row.x1});
            EXPECT_EQ(State(run), "A: Input Value ");
            continue;
        }
        EXPECT_TRUE(run.BoxLines().empty());
        EXPECT_EQ(State(run), "X1: Result " + row.x1);
        run.Keys(">>");
        EXPECT_EQ(State(run), "X2: Result " + row.x2);
        ExpectExactRoots(run);
    }

    // The stored roots of the discriminant 2^-124 are exact.
    SciRun tiny;
    tiny.Keys(Equation("1", "2,00000000000000000021684043449710088680149", "1,00000000000000000021684043449710088680149"));
    EXPECT_EQ(tiny.calc.QEX1(), -1);
    EXPECT_EQ(tiny.calc.QEX2(), -(1 + std::ldexp(1.0L, -62)));
}

// The digits that type x > 0 in fixed form with 21 significant digits,
// enough to give back every Extended value.
std::string Typed(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.20Le", x); // d.dddde+XX
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 20);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::string fixed;
    if (exponent < 0) {
        fixed = "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent < 20) {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "," + digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        fixed = digits + std::string(static_cast<std::size_t>(exponent) - 20, '0');
    }
    return fixed;
}

// Equations with roots r and r(1 + d) for d from 2^-20 down to 2^-64, the
// coefficients A, -A(r1 + r2) and A r1 r2 rounded to Extended and typed in
// full: the stored equation's discriminant is tiny, of either sign, and
// B*B - 4*A*C in Extended would have lost all of it. The roots are
// negative, so that every coefficient is positive: +/- would round a typed
// number to the display's 15 digits.
TEST(QuadraticView, NearlyEqualRootsAgainstMpfr)
{
    std::mt19937_64 random(20240616);
    auto uniform = [&](long double low, long double high) {
        return std::uniform_real_distribution<long double>(low, high)(random);
    };
    int negatives = 0;
    for (int i = 0; i < 300; ++i) {
        const long double r1 = -std::ldexp(uniform(1, 2), static_cast<int>(uniform(-20, 20)));
        const long double r2 = r1 * (1 + std::ldexp(uniform(-1, 1), -static_cast<int>(uniform(20, 64))));
        const long double a = uniform(1, 10);
        const long double b = -a * (r1 + r2);
        const long double c = a * r1 * r2;
        SCOPED_TRACE(Typed(a) + " >> " + Typed(b) + " >> " + Typed(c));
        SciRun run;
        run.Keys(Equation(Typed(a), Typed(b), Typed(c)));
        ASSERT_EQ(run.calc.QEA(), a);
        ASSERT_EQ(run.calc.QEB(), b);
        ASSERT_EQ(run.calc.QEC(), c);
    accuracy::ExactQuadratic exact;
        accuracy::SolveExactly(a, b, c, exact);
        if (exact.discriminantSign < 0) {
            ++negatives;
            EXPECT_EQ(run.BoxLines(), std::vector<std::string>{InfoBox("The discriminant is negative!")});
            continue;
        }
        EXPECT_TRUE(run.BoxLines().empty());
        EXPECT_EQ(run.calc.StepText(), "X1:");
        ExpectExactRoots(run);
    }
    // Both signs of D occur.
    EXPECT_GT(negatives, 30);
    EXPECT_LT(negatives, 270);
}

// The solver over the whole range: coefficients of any exponent, subnormal
// ones too, B*B and 4*A*C far beyond the range or below it, and nearly
// equal roots at every scale. A root beyond the range is the overflow error
// (the caller rounds with ScaleByPowerOfTwo), a root below it a subnormal
// number or 0 within three quarters of the subnormal spacing.
TEST(QuadraticRoots, WholeRangeAgainstMpfr)
{
    std::mt19937_64 random(20240617);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto significand = [&] {
        return std::ldexp(static_cast<long double>(random() | (std::uint64_t{1} << 63)), -64) * (uniform(0, 1) ? -1 : 1);
    };
    auto rounded = [](const ScaledValue &root, long double &value) {
        try {
            value = fp::ScaleByPowerOfTwo(root.m, root.exponent);
            return true;
        } catch (const ERunTimeError &error) {
            EXPECT_STREQ(error.what(), kOverflowMessage);
            return false;
        }
    };
    int overflows = 0;
    int subnormals = 0;
    for (int i = 0; i < 4000; ++i) {
        long double a = 0;
        long double b = 0;
        long double c = 0;
        if (i % 3 == 0) {
            // Independent coefficients of any size.
            a = std::ldexp(significand(), uniform(-16440, 16383));
            b = uniform(0, 9) == 0 ? 0 : std::ldexp(significand(), uniform(-16440, 16383));
            c = uniform(0, 9) == 0 ? 0 : std::ldexp(significand(), uniform(-16440, 16383));
        } else {
            // Nearly equal roots r and r(1 + d) of any size, scaled by A; or
            // a root near or below the normal range beside an ordinary one.
            const bool tiny = i % 3 == 2;
            const long double r1 = std::ldexp(significand(), tiny ? uniform(-100, 100) : uniform(-8000, 8000));
            const long double r2 = tiny ? std::ldexp(significand(), uniform(-16445, -16300))
                                        : r1 * (1 + std::ldexp(significand(), -uniform(10, 64)));
            a = std::ldexp(significand(), tiny ? uniform(0, 300) : uniform(-8000, 8000));
            b = -a * (r1 + r2);
            c = a * r1 * r2;
            if (!std::isfinite(b) || !std::isfinite(c))
                continue;
        }
        if (a == 0)
            continue;
        SCOPED_TRACE(::testing::Message() << std::hexfloat << "a " << a << ", b " << b << ", c " << c);
        accuracy::ExactQuadratic exact;
        accuracy::SolveExactly(a, b, c, exact);
        const QuadraticSolution roots = QuadraticRoots(a, b, c);
        ASSERT_EQ(roots.discriminantSign, exact.discriminantSign);
        if (roots.discriminantSign < 0)
            continue;
        const std::pair<const ScaledValue *, mpfr_srcptr> pairs[] = {{&roots.x1, exact.x1}, {&roots.x2, exact.x2}};
        for (const auto &[root, want] : pairs) {
            long double value = 0;
            if (!rounded(*root, value)) {
                ++overflows;
                EXPECT_TRUE(accuracy::BeyondExtended(want)) << accuracy::ReferenceText(want);
                continue;
            }
            EXPECT_FALSE(accuracy::BeyondExtended(want));
            // Below the normal range the root is rounded twice, to 64 bits
            // and then to the subnormal spacing.
            const bool subnormal = std::fabs(value) < std::numeric_limits<long double>::min();
            subnormals += subnormal && value != 0 ? 1 : 0;
            EXPECT_LE(accuracy::UlpError(value, want), subnormal ? 0.76 : kRootUlps) << accuracy::ReferenceText(want);
        }
    }
    EXPECT_GT(overflows, 100);
    EXPECT_GT(subnormals, 10);
}

TEST(QuadraticView, NegativeDiscriminant)
{
    SciRun run;
    run.Keys(Equation("1", "2", "1") + " << <<"); // roots -1 and -1, then back to B shown
    run.Keys("Clear 1 >> 0 >> 1 >>");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{InfoBox("The discriminant is negative!")});
    EXPECT_EQ(State(run), "A: Input Value ");
    EXPECT_EQ(run.RedKeys(), "");
    EXPECT_TRUE(EntryKeysEnabled(run, true));
    EXPECT_FALSE(run.calc.HasComma());
    EXPECT_FALSE(PrevEnabled(run)); // Clear disabled it; the box leaves it
    EXPECT_EQ(run.calc.QEA(), 1);
    EXPECT_EQ(run.calc.QEB(), 0);
    EXPECT_EQ(run.calc.QEC(), 1);
    // The roots of the earlier equation stay stored.
    EXPECT_EQ(run.calc.QEX1(), -1);
}

TEST(QuadraticView, RunTimeErrorsKeepCInput)
{
    struct Row {
        const char *name;
        std::string script;
        std::string box;
        std::string display;
        TSciKey highlight;
    };
    // A = 1E-4000 and B = 1E1000, typed out: X1 = C/q, about -1E-1000, is
    // stored before X2 = q/A, about -1E5000, overflows.
    std::string tinyA = "0 ,";
    for (int i = 0; i < 3999; ++i)
        tinyA += " 0";
    tinyA += " 1";
    std::string hugeB = "1";
    for (int i = 0; i < 1000; ++i)
        hugeB += " 0";
    const Row rows[] = {
        {"A = 0, B >= 0 divides 0 by 0", Equation("0", "2", "3"), "Invalid floating point operation.", "3", sk3},
        {"A = 0, B = 0", Equation("0", "0", "3 +/-"), "Invalid floating point operation.", "-3", skChgSign},
        {"A = 0, B < 0 divides by zero", Equation("0", "2 +/-", "3"), "Floating point division by zero.", "3", sk3},
        {"X2 beyond the range", Equation(tinyA, hugeB, "1"), "Floating point overflow.", "1", sk1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.BoxLines(), std::vector<std::string>{RunTimeBox(row.box)});
        EXPECT_EQ(State(run), "C: Input Value " + row.display);
        EXPECT_FALSE(PrevEnabled(run));
        EXPECT_TRUE(EntryKeysEnabled(run, true));
        EXPECT_EQ(run.calc.HighlightKey(), row.highlight);
    }

    SciRun partial;
    partial.Keys(Equation(tinyA, hugeB, "1"));
    EXPECT_EQ(partial.calc.QEC(), 1);
    EXPECT_EQ(NumberToDisplayText(partial.calc.QEX1()), "-1E-1000");
    EXPECT_EQ(partial.calc.QEX2(), 0);
}

TEST(QuadraticView, WalksWithNextAndPrev)
{
    SciRun run;
    run.Keys(Equation("1", "3 +/-", "2"));
    const char *const walk[][2] = {
        {">>", "X2: Result 1"},
        {">>", "X2: Result 1"},
        {"<<", "X1: Result 2"},
        {"<<", "C: Inputed Value 2"},
        {"<<", "B: Inputed Value -3"},
        {"<<", "A: Inputed Value 1"},
        {"<<", "A: Inputed Value 1"},
        {">>", "B: Inputed Value -3"},
        {">>", "C: Inputed Value 2"},
        {">>", "X1: Result 2"},
        {"<<", "C: Inputed Value 2"},
        {">>", "X1: Result 2"},
    };
    for (const auto &step : walk) {
        SCOPED_TRACE(step[1]);
        run.Keys(step[0]);
        EXPECT_EQ(State(run), step[1]);
        EXPECT_EQ(run.RedKeys(), step[0]);
        EXPECT_TRUE(EntryKeysEnabled(run, false));
        EXPECT_TRUE(PrevEnabled(run));
    }
    EXPECT_TRUE(run.BoxLines().empty());
}

TEST(QuadraticView, NextOnAnEmptyDisplay)
{
    SciRun run;
    run.Keys("View>Quadratic >>");
    EXPECT_EQ(State(run), "A: Input Value ");
    EXPECT_EQ(run.RedKeys(), ">>");
    run.Keys("4 >> >>");
    EXPECT_EQ(State(run), "B: Input Value ");
    run.Keys("4 >> >>");
    EXPECT_EQ(State(run), "C: Input Value ");
    EXPECT_TRUE(EntryKeysEnabled(run, true));
    EXPECT_TRUE(run.BoxLines().empty());
    EXPECT_EQ(run.calc.QEA(), 4);
}

TEST(QuadraticView, EntryClearsTheCommaFlag)
{
    SciRun run;
    run.Keys("View>Quadratic 1 , 5 >> 2 , 5");
    EXPECT_EQ(State(run), "B: Input Value 2,5");
    EXPECT_EQ(run.calc.QEA(), 1.5L);
}

TEST(QuadraticView, Clear)
{
    SciRun run;
    run.Keys("5 + 2 " + Equation("1", "3 +/-", "2") + " >> Clear");
    EXPECT_EQ(State(run), "A: Input Value ");
    EXPECT_TRUE(EntryKeysEnabled(run, true));
    EXPECT_FALSE(PrevEnabled(run));
    EXPECT_EQ(run.RedKeys(), "Clear");
    // The calculation of the scientific view is left alone.
    EXPECT_EQ(run.calc.OperandText(), "5");
    EXPECT_EQ(run.calc.PendingOp(), skAdd);
    // A later Prev, typed while "<<" is disabled, shows the A just entered.
    run.Keys("7 >> 'n'");
    EXPECT_EQ(State(run), "A: Inputed Value 7");
    EXPECT_EQ(run.RedKeys(), "<<");
}

TEST(QuadraticView, ViewSwitchRestartsAtA)
{
    SciRun run;
    run.Keys(Equation("1", "3 +/-", "2") + " >> View>Quadratic");
    EXPECT_EQ(State(run), "A: Input Value ");
    EXPECT_FALSE(PrevEnabled(run));
    EXPECT_TRUE(EntryKeysEnabled(run, true));
    EXPECT_EQ(run.calc.QEX2(), 1);

    SciRun back;
    back.Keys(Equation("1", "3 +/-", "2") + " View>Scientific");
    EXPECT_EQ(back.Display(), "");
    EXPECT_TRUE(EntryKeysEnabled(back, true));
    EXPECT_FALSE(back.calc.QuadControlsShown());
    EXPECT_EQ(back.calc.StepText(), "X1:");
}

// Prev in B input loses the typed B; "C shown" then solves anew from the
// stored coefficients instead of showing roots of another equation.
TEST(QuadraticView, CShownSolvesAnew)
{
    SciRun run;
    run.Keys("View>Quadratic 5 >> 7 'n'");
    EXPECT_EQ(State(run), "A: Inputed Value 5");
    run.Keys(">>");
    EXPECT_EQ(State(run), "B: Inputed Value 0");
    run.Keys(">>");
    EXPECT_EQ(State(run), "C: Inputed Value 0");
    run.Keys(">>");
    EXPECT_EQ(State(run), "X1: Result 0");
    EXPECT_TRUE(PrevEnabled(run));
    EXPECT_TRUE(EntryKeysEnabled(run, false));

    // Solved 1, -3, 2; then a negative discriminant for 1, 0, 1 leaves the
    // old roots stored. Reaching "C shown" again must not show them.
    SciRun stale;
    stale.Keys(Equation("1", "3 +/-", "2") + " Clear 1 >> 0 >> 1 >>");
    ASSERT_EQ(stale.BoxLines().size(), 1U);
    stale.Keys("5 >> 'n' >> >>");
    EXPECT_EQ(State(stale), "C: Inputed Value 1");
    EXPECT_EQ(stale.calc.QEB(), 0);
    stale.Keys(">>");
    EXPECT_EQ(stale.BoxLines().size(), 2U);
    EXPECT_EQ(stale.BoxLines().back(), InfoBox("The discriminant is negative!"));
    EXPECT_EQ(State(stale), "A: Input Value ");
    EXPECT_EQ(stale.RedKeys(), "");
    EXPECT_TRUE(EntryKeysEnabled(stale, true));

    // A run-time error leaves "C shown".
    SciRun error;
    error.Keys("View>Quadratic 0 >> 2 >> 3 'n' >>");
    EXPECT_EQ(State(error), "C: Inputed Value 0");
    error.Keys(">>");
    EXPECT_EQ(error.BoxLines(), std::vector<std::string>{RunTimeBox("Invalid floating point operation.")});
    EXPECT_EQ(State(error), "C: Inputed Value 0");
    EXPECT_EQ(error.RedKeys(), ">>");
}

TEST(QuadraticView, MemorySuppliesACoefficient)
{
    SciRun run;
    run.Keys("4 MS View>Quadratic MR >> 4 +/- >> 1 >>");
    EXPECT_EQ(State(run), "X1: Result 0,5");
    EXPECT_EQ(run.calc.QEA(), 4);
}

TEST(QuadraticView, TextThatIsNotANumberStoresNothing)
{
    SciRun run;
    run.Keys("View>Quadratic 5 +/- BackSpace >>");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{RunTimeBox("'-' is not a valid floating point value.")});
    EXPECT_EQ(State(run), "A: Input Value -");
    EXPECT_EQ(run.calc.QEA(), 0);
    EXPECT_EQ(run.calc.HighlightKey(), skBackSpace);
}

// "m" and "n" run Next and Prev in the scientific view on the hidden labels.
TEST(QuadraticView, NextAndPrevTypedInTheScientificView)
{
    SciRun run;
    run.Keys("1 'm'");
    EXPECT_EQ(run.calc.QEA(), 1);
    EXPECT_EQ(State(run), "B: Input Value ");
    EXPECT_EQ(run.calc.HighlightKey(), skNext);
    EXPECT_EQ(run.RedKeys(), ">>");

    run.Keys("3 +/- 'm' 2 'm'");
    EXPECT_EQ(State(run), "X1: Result 2");
    EXPECT_TRUE(run.calc.ScientificViewChecked());
    EXPECT_TRUE(EntryKeysEnabled(run, false));
    EXPECT_TRUE(run.calc.ButtonEnabled(skAdd));
    // Clicks on the disabled digits do nothing; View > Scientific enables them.
    run.Keys("7");
    EXPECT_EQ(run.Display(), "2");
    run.Keys("'n'");
    EXPECT_EQ(State(run), "C: Inputed Value 2");
    EXPECT_EQ(run.calc.HighlightKey(), skPrev);
    run.Keys("View>Scientific 7");
    EXPECT_EQ(run.Display(), "7");

    // The keyboard reaches the disabled digits in X1 shown.
    SciRun typed;
    typed.Keys(Equation("1", "3 +/-", "2") + " '7'");
    EXPECT_EQ(State(typed), "X1: Result 27");
    typed.Keys(">>");
    EXPECT_EQ(State(typed), "X2: Result 1");
}

} // namespace
} // namespace vesk::testing
