// The precedence engine of the scientific core: + - X / = and x^y with their
// waiting levels, Inv roots, the empty display and the error endings.
#include "core/keyscript.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

using enum TSciKey;

// The box lines the rows expect. kOverflow and kInvalid come from run-time traps under the guard;
// the others are boxes the core shows itself.
const std::string kEnterNumber = InfoBox("Enter number!");
const std::string kDivision = ErrorBox("Division by zero is not permitted!");
const std::string kEven = ErrorBox("Negative base and even exponent!");
const std::string kFractional = ErrorBox("Negative base and fractional exponent!");
const std::string kOverflow = RunTimeBox("Floating point overflow.");
const std::string kInvalid = RunTimeBox("Invalid floating point operation.");

// One parameterized suite serves every table below, each instantiated under its own prefix, so
// test names only have to be unique within a table.
class ScientificEngineRows : public ::testing::TestWithParam<SciCase> {};

TEST_P(ScientificEngineRows, ShowsTheRow) { CheckCase(GetParam()); }

// Three levels apply: x^y binds tightest, then X and /, then + and -. Within a level, operations
// run left to right. In "all three levels", 4 x^y 2 = 16, 3 X 16 = 48 and 2 + 48 = 50 are folded
// by -, and 50 - 1 = 49. In "X replaces x^y", the X typed over x^y keeps 2 X 3 waiting, so 1 + 2 X
// 3 X 4 = 25.
const std::vector<SciCase> kPrecedenceRows = {
    {"X before +", "2 + 3 X 4 =", "14", {}, "="},
    {"x^y before X", "2 X 3 x^y 2 =", "18"},
    {"x^y before +", "1 + 2 x^y 3 =", "9"},
    {"x^y then X", "2 x^y 3 X 4 =", "32"},
    {"x^y left to right", "2 x^y 3 x^y 2 =", "64"},
    {"all three levels", "2 + 3 X 4 x^y 2 - 1 =", "49"},
    {"/ left to right", "8 / 2 / 2 =", "2"},
    {"- left to right", "2 - 3 - 4 =", "-5"},
    {"X and / mixed", "2 X 6 / 4 X 3 =", "9"},
    {"- then / then +", "9 - 6 / 3 + 1 =", "8"},
    {"+ shows the intermediate sum", "1 + 2 +", "3", {}, "+"},
    {"X keeps the typed operand while + waits", "1 + 2 X", "2"},
    {"X keeps the typed text with its comma", "1 + 2 , X", "2,"},
    {"a second x^y shows the power", "2 x^y 3 x^y", "8"},
    {"= does not repeat", "2 + 3 = =", "5"},
    {"= with nothing pending", "2 + 3 = 4 =", "4"},
    {"a new calculation after =", "5 - 3 = 4 + 1 =", "5"},
    {"X replaces +", "2 + X 3 =", "6"},
    {"+ replaces X", "2 X + 3 =", "5"},
    {"replacing X folds the waiting addition", "1 + 3 X +", "4"},
    {"X replaces x^y, the addition keeps waiting", "1 + 2 X 3 x^y X 4 =", "25"},
    {"+ replaces x^y", "2 X 3 x^y + 1 =", "7"},
    {"= after a dangling +", "2 + 3 X 4 + =", "14"},
    {"= after a dangling X", "2 + 3 X =", "5"},
    {"= after a dangling x^y", "2 + 3 X 4 x^y =", "14"},
    {"x^y after = keeps the text", "2 + 3 = x^y 2 =", "25"},
    {"x^y after + shows the value", "2 + x^y 3 =", "8"},
    {"x^y after X shows the value", "2 X x^y 3 =", "8"},
    {"x^y with X pending after ) lets X wait", "2 X ( 3 ) x^y 2 =", "18"},
    {"negative base, integral exponent", "2 +/- x^y 3 =", "-8"},
    {"0^0 is 1", "0 x^y 0 =", "1"},
    {"= keeps a trailing comma's number", "2 + 5 , =", "7"},
    {"= keeps a trailing comma when nothing is pending", "5 , =", "5,"},
    {"= after a comma", "5 , = 2 =", "2"},
    {"MR is a right operand", "7 MS Clear 2 + MR =", "9"},
};
INSTANTIATE_TEST_SUITE_P(Precedence, ScientificEngineRows, ::testing::ValuesIn(kPrecedenceRows), SciCaseName);

// Inv x^y takes the y-th root, as a power of 1/y. So "negative odd degree" gives (-8)^(1/-3) =
// -0,5, and "fractional degree" gives 4^(1/0,5) = 16. A degree of 0 shows the division box.
const std::vector<SciCase> kInvRootsRows = {
    {"cube root", "8 Inv x^y 3 =", "2"},
    {"cube root of a negative base", "8 +/- Inv x^y 3 =", "-2"},
    {"negative odd degree", "8 +/- Inv x^y 3 +/- =", "-0,5"},
    {"square root by Inv", "9 Inv x^y 2 =", "3"},
    {"fractional degree of a positive base", "4 Inv x^y 0,5 =", "16"},
    // 1/3 rounded to Extended would cost the root of a huge base its
    // last digit (8,09922514561176E672).
    {"cube root of a huge base", "5,312885 X 10 x^y 2018 = Inv x^y 3 =", "8,09922514561175E672"},
    {"even degree of a negative base", "8 +/- Inv x^y 2 =", "", {kEven}, ""},
    {"fractional degree of a negative base", "8 +/- Inv x^y 2,5 =", "", {kFractional}, ""},
    {"degree 0", "8 Inv x^y 0 =", "", {kDivision}, ""},
    {"degree 0 with a negative base", "8 +/- Inv x^y 0 =", "", {kDivision}, ""},
    // The degree is judged by value, not by its display text.
    {"a tiny degree is fractional", "8 +/- Inv x^y 0,00001 =", "", {kFractional}},
    {"3E15 is even", "8 +/- Inv x^y 3000000000000000 =", "", {kEven}},
    {"1,5E20 is even", "8 +/- Inv x^y 150000000000000000000 =", "", {kEven}},
    {"a large odd degree", "1 +/- Inv x^y 100000000000001 =", "-1"},
    {"Inv read by the folding key", "8 x^y Inv 3 =", "2"},
    {"Inv at x^y, unchecked before the folding key", "8 Inv x^y 3 Inv =", "512"},
    {"the root folded by +", "2 + 27 Inv x^y 3 +", "5"},
    {"the root folded by X", "2 X 27 Inv x^y 3 X", "6"},
    {"Inv stays for the next power", "64 Inv x^y 3 x^y 2 =", "2"},
};
// In "Inv stays for the next power", 64 Inv x^y 3 gives 4, and the second x^y, still under Inv,
// gives the square root 2.
INSTANTIATE_TEST_SUITE_P(InvRoots, ScientificEngineRows, ::testing::ValuesIn(kInvRootsRows), SciCaseName);

TEST(ScientificEngine, InvIsUncheckedByEveryKeyButXY)
{
    // Each key gets a fresh run, so each uncheck is seen alone. x^y is the only key that leaves
    // Inv checked, and + after the exponent then unchecks it, while Hyp stays.
    for (const char *key : {"+", "-", "X", "/", "="}) {
        SCOPED_TRACE(key);
        SciRun run;
        run.Keys("2 Inv");
        run.Key(key);
        EXPECT_FALSE(run.calc.InvChecked());
    }
    SciRun run;
    run.Keys("2 Inv Hyp x^y");
    EXPECT_TRUE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());
    run.Keys("3 +");
    EXPECT_FALSE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());
}

// A number that replaces a function result or a recalled value keeps the
// pending operation and its left operand; without a left operand (after "(")
// the number on the display stands for itself.
const std::vector<SciCase> kNoLeftOperandNoOperationRows = {
    {"a number after a function result keeps the pending X", "2 X 3 sqrt 4 =", "8"},
    {"Pi replacing the right operand keeps the left one", "2 X 3 Pi =", "6,28318530717958"},
    {"MR replacing the right operand keeps the left one", "4 MS Clear 2 / 3 MR =", "0,5"},
    {"... and divides by a recalled 0", "2 / 3 MR =", "", {ErrorBox("Division by zero is not permitted!")}},
    {"+ pending", "2 + 3 sqrt 9 +", "11"},
    {"X pending at X", "2 X 3 sqrt 9 X 2 =", "36"},
    {"+ pending at X waits", "2 + 3 sqrt 9 X 2 =", "20"},
    {"x^y pending", "2 x^y 3 sqrt 9 =", "512"},
    {"x^y pending at x^y", "2 x^y 3 sqrt 9 x^y 2 =", "262144"},
    {"X waiting still folds", "2 X 3 x^y 2 sqrt 5 =", "486"},
    {"+ waiting still folds", "1 + 2 X 3 sqrt 4 =", "9"},
    {"a right operand after ) still uses the outer value", "2 X ( 7 ) 5 =", "150"},
    {"no operator before the bracket", "5 ( 4 ) 3 +", "43"},
};
// A function result or a recalled value on the display is replaced by the next number without
// losing the operation. In "x^y pending at x^y", 2 x^y 9 = 512 is folded by the second x^y, and
// 512 x^y 2 = 262144. In "X waiting still folds", 2 X 3 x^y 5 = 486.
INSTANTIATE_TEST_SUITE_P(NoLeftOperandNoOperation, ScientificEngineRows, ::testing::ValuesIn(kNoLeftOperandNoOperationRows),
                         SciCaseName);

// A number ending in its comma is complete: + and X perform the pending
// operation as = does.
const std::vector<SciCase> kTrailingCommaRows = {
    {"+ after a trailing comma", "2 + 5 , +", "7"},
    {"- after a trailing comma", "9 - 5 , -", "4"},
    {"X after a trailing comma", "2 X 5 , X", "10"},
    {"/ after a trailing comma", "9 / 3 , /", "3"},
    {"X after a trailing comma lets + wait", "1 + 2 , X 3 =", "7"},
    {"x^y after a trailing comma", "2 x^y 3 , x^y", "8"},
    {"division by a trailing-comma zero", "2 / 0 , +", "", {kDivision}},
};
// In these rows a comma ending the number acts like a complete number. In "lets + wait", X after
// 2, keeps 1 + waiting, and 1 + 2 X 3 = 7. A 0, as divisor still shows the division box.
INSTANTIATE_TEST_SUITE_P(TrailingComma, ScientificEngineRows, ::testing::ValuesIn(kTrailingCommaRows), SciCaseName);

// "a division by zero waits for the power": x^y binds tighter, so 5 / 0 is not yet performed and
// the display keeps 0. Then 6 / 0 x^y 2 = squares the 0 first and divides at =. The two run-time
// rows keep the display text and the red key of the last digit, as the trap left them.
const std::vector<SciCase> kErrorEndingsRows = {
    {"division by zero at =", "5 / 0 =", "", {kDivision}, "", ""},
    {"a fresh start after the box", "5 / 0 = 3 =", "3", {kDivision}},
    {"division by zero at +", "5 / 0 +", "", {kDivision}, ""},
    {"division by zero at X", "5 / 0 X", "", {kDivision}, ""},
    {"division by zero at /", "5 / 0 /", "", {kDivision}, ""},
    {"a division by zero waits for the power", "5 / 0 x^y", "0", {}, "x^y"},
    {"a waiting division by zero", "6 / 0 x^y 2 =", "", {kDivision}, ""},
    {"the error empties the bracket panel", "( ( 5 / 0 =", "", {kDivision}, "", ""},
    {"an empty display", "+", "", {kEnterNumber}, ""},
    {"an empty display keeps the highlight", "5 BackSpace =", "", {kEnterNumber}, "BackSpace"},
    {"an empty display empties the bracket panel", "( BackSpace BackSpace BackSpace X", "", {kEnterNumber}, "BackSpace", ""},
    {"the bracket marker is no number", "( +", "[1]", {RunTimeBox("'[1]' is not a valid floating point value.")}, "(", "(=1"},
    {"overflow in the power keeps the display", "10 x^y 5000 =", "5000", {kOverflow}, "0"},
    {"negative base, fractional exponent, no Inv", "2 +/- x^y 0,5 =", "0,5", {kInvalid}, "5"},
};
INSTANTIATE_TEST_SUITE_P(ErrorEndings, ScientificEngineRows, ::testing::ValuesIn(kErrorEndingsRows), SciCaseName);

TEST(ScientificEngine, DivisionBoxResetsEverything)
{
    SciRun run;
    run.Keys("1 + ( 2 X 3 x^y Inv Hyp 4 , / 0 =");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{kDivision});
    EXPECT_EQ(run.Display(), "");
    EXPECT_EQ(run.calc.BracketText(), "");
    EXPECT_EQ(run.calc.BracketDepth(), 0);
    EXPECT_EQ(run.calc.BracketFrameCount(), 0);
    EXPECT_EQ(run.calc.LastKey(), skNone);
    EXPECT_EQ(run.calc.PendingOp(), skNone);
    EXPECT_EQ(run.calc.HighlightKey(), skNone);
    EXPECT_FALSE(run.calc.MulPending());
    EXPECT_FALSE(run.calc.AddPending());
    EXPECT_FALSE(run.calc.OuterPending());
    EXPECT_FALSE(run.calc.HasComma());
    EXPECT_EQ(run.calc.OperandText(), "");
    EXPECT_FALSE(run.calc.InvChecked());
    EXPECT_FALSE(run.calc.HypChecked());
}

// A trap ends the key at the failing step: the display keeps its text and
// the fields the key set before stay.
TEST(ScientificEngine, RunTimeErrorStopsAtTheFailingStep)
{
    SciRun run;
    // + tries to fold 10 x^y 5000 and traps there. The waiting X and + and the Hyp check stay as
    // they were before the key. Three BackSpaces leave 5, so = gives 1 + 2 X 100000 = 200001.
    run.Keys("1 + 2 X 10 x^y 5000 Hyp");
    run.Key("+");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{kOverflow});
    EXPECT_EQ(run.Display(), "5000");
    EXPECT_EQ(run.calc.LastKey(), sk5);
    EXPECT_EQ(run.calc.PendingOp(), skXY);
    EXPECT_TRUE(run.calc.MulPending());
    EXPECT_TRUE(run.calc.AddPending());
    EXPECT_TRUE(run.calc.HypChecked());
    EXPECT_EQ(run.calc.DisplayValue(), 5000);

    // The addition waiting outside stays for the next try.
    run.Keys("BackSpace BackSpace BackSpace =");
    EXPECT_EQ(run.Display(), "200001");
}

TEST(ScientificEngine, OverflowInAMultiplication)
{
    SciRun run;
    // MS stores 9^4000 and X MR squares it. The product overflows at =, leaving the display,
    // LastKey skMR and the pending X as they were.
    run.Keys("9 x^y 4000 = MS X MR");
    const std::string before = run.Display();
    run.Keys("=");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{kOverflow});
    EXPECT_EQ(run.Display(), before);
    EXPECT_EQ(run.calc.LastKey(), skMR);
    EXPECT_EQ(run.calc.PendingOp(), skMultiply);
}

TEST(ScientificEngine, EqualKeepsBracketsOpen)
{
    // = inside a bracket performs only what is pending inside it; the bracket stays open until )
    // closes it.
    SciRun run;
    run.Keys("( 2 + 3 =");
    EXPECT_EQ(run.Display(), "5");
    EXPECT_EQ(run.calc.BracketText(), "(=1");
    EXPECT_EQ(run.calc.BracketDepth(), 1);
    run.Keys(")");
    EXPECT_EQ(run.Display(), "5");
    EXPECT_EQ(run.calc.BracketText(), "");
    EXPECT_EQ(run.calc.BracketDepth(), 0);
}

// The worked example, key by key.
TEST(ScientificEngine, WorkedExampleState)
{
    struct Step {
        const char *key;
        const char *display;
        TSciKey lastKey;
        TSciKey pendingOp;
        const char *operandText;
        bool addPending;
    };
    // OperandText stays empty until a second number is typed after an operator. AddPending is true
    // only while X holds the addition back, and then AddValue holds its left operand 2.
    const Step steps[] = {
        {"2", "2", sk2, skNone, "", false},
        {"+", "2", skAdd, skAdd, "", false},
        {"3", "3", sk3, skAdd, "2", false},
        {"X", "3", skMultiply, skMultiply, "2", true},
        {"4", "4", sk4, skMultiply, "3", true},
        {"=", "14", skEqual, skEqual, "3", false},
    };
    SciRun run;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key);
        run.Key(step.key);
        EXPECT_EQ(run.Display(), step.display);
        EXPECT_EQ(run.calc.LastKey(), step.lastKey);
        EXPECT_EQ(run.calc.PendingOp(), step.pendingOp);
        EXPECT_EQ(run.calc.OperandText(), step.operandText);
        EXPECT_EQ(run.calc.AddPending(), step.addPending);
        if (step.addPending) {
            EXPECT_EQ(run.calc.AddValue(), 2);
        }
    }
}

} // namespace
} // namespace vesk::testing
