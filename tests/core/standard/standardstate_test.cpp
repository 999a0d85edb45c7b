// The state the standard core leaves behind: after a run-time error (the key
// stops at the failing store), after the window's own error boxes, the red
// key, and the keyboard map.
#include "core/keyscript.h"

#include "core/floating/checkedfloat.h"
#include "core/display/numbertext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vesk::testing {
namespace {

// Ten to the power 300 on the display, reached by repeating "=" after
// 10000000000 X; "X" then makes it the left operand of the next number.
const std::string kTo1E300 = "1 0 0 0 0 0 0 0 0 0 0 X" + Repeat("=", 30);

// Only given texts within Double range. ValueRead in the random-key test shows that the same
// conversion can raise ERunTimeError, which it catches.
Double ValueOf(const std::string &text) { return fp::StoreDouble(DisplayTextToNumber(text)); }

// After kTo1E300 the repeat operand is 1E10, so the next = would compute 1E300 × 1E10 = 1E310,
// above the largest Double (about 1.8E308). The key must show the overflow box and leave the
// display, the pending X and the repeat operand as they were.
TEST(StandardOverflow, ThirtyFirstEqualKeepsTheDisplay)
{
    StdRun run;
    run.Keys(kTo1E300);
    ASSERT_EQ(run.calc.DisplayText(), "1E300");
    ASSERT_TRUE(run.dialogs.boxes.empty());

    run.Keys("=");
    ASSERT_EQ(run.dialogs.boxes, std::vector<RecordedBox>{kOverflowBox});
    EXPECT_EQ(run.dialogs.boxes[0].title, "VESK Calculator 2");
    EXPECT_EQ(run.calc.DisplayText(), "1E300");
    EXPECT_EQ(run.calc.DisplayValue(), 1E300);
    EXPECT_EQ(run.calc.RepeatOperand(), 1E10);
    EXPECT_EQ(run.calc.LastKey(), TStdKey::stdEqual);
    EXPECT_EQ(run.calc.PendingOp(), TStdKey::stdMultiply);
    EXPECT_EQ(run.calc.HighlightKey(), TStdKey::stdEqual);
    EXPECT_FALSE(run.calc.HasComma());
    EXPECT_TRUE(run.calc.OperandText().empty());

    // Nothing changed, so the same = attempts the same product and fails again.
    run.Keys("=");
    EXPECT_EQ(run.dialogs.boxes.size(), 2u) << "the same key fails again";
    EXPECT_EQ(run.calc.DisplayText(), "1E300");

    // Clear drops the pending X, so 5 = just shows 5 and adds no box.
    run.Keys("Clear 5 =");
    EXPECT_EQ(run.dialogs.boxes.size(), 2u);
    EXPECT_EQ(run.calc.DisplayText(), "5");
}

// A key that overflows stops at the failing store: everything stays as it
// was except FDisplayValue, which holds the value read when the display text
// itself is within Double range, and FRepeatOperand on a first "=".
struct OverflowRow {
    const char *name;
    std::string setup;
    const char *key;
    bool valueRead;             // false: the display text itself is outside Double
    // Set only for a first = after an operator, where the value read becomes the repeat operand.
    bool setsRepeatOperand = false;
};

// Names the row and its key in gtest failure messages.
void PrintTo(const OverflowRow &row, std::ostream *os) { *os << row.name << ", then " << row.key; }

class StandardOverflowRows : public ::testing::TestWithParam<OverflowRow> {};

TEST_P(StandardOverflowRows, StateStaysButTheValueRead)
{
    const OverflowRow &row = GetParam();
    StdRun run;
    run.Keys(row.setup);
    // The streamed box is evaluated only when the assertion fails, that is when a box exists, so
    // boxes[0] is never read from an empty vector.
    ASSERT_TRUE(run.dialogs.boxes.empty()) << run.dialogs.boxes[0];
    const StdSnapshot before = run.State();

    // The expectation is built before the key runs. Rows whose text lies within Double expect
    // FDisplayValue to take the value read, and a first = also copies it into the repeat operand.
    StdSnapshot expected = before;
    if (row.valueRead)
        expected.displayValue = ValueOf(before.display);
    if (row.setsRepeatOperand)
        expected.repeatOperand = expected.displayValue;

    run.Keys(row.key);
    EXPECT_EQ(run.dialogs.boxes, std::vector<RecordedBox>{kOverflowBox});
    EXPECT_EQ(run.State(), expected);

    // A second press meets the same state, so it must fail the same way and change nothing more.
    run.Keys(row.key);
    EXPECT_EQ(run.dialogs.boxes, (std::vector<RecordedBox>{kOverflowBox, kOverflowBox}));
    EXPECT_EQ(run.State(), expected);

    // Clear is the way out: it empties the display and drops the pending operator.
    run.Keys("Clear");
    EXPECT_EQ(run.calc.DisplayText(), "");
    EXPECT_EQ(run.calc.PendingOp(), TStdKey::stdNone);
}

// Typed as a 1 followed by 400 separate 0 keys, since Repeat puts a space before each token.
const std::string kHugeText = "1" + Repeat("0", 400); // 1E400: an Extended, not a Double
// The text itself is within range, so its row reads it. Its reciprocal, 1E310, exceeds the largest
// Double.
const std::string kSubnormal = "0 ," + Repeat("0", 309) + " 1"; // 1E-310

// Example: FirstEqualSetsRepeatOperand multiplies 1E300 by 2000000000 to get 2E309, so the box
// appears and 2E9 becomes the repeat operand. MemoryAddSum adds 1E308 to a memory of 1E308. The
// TextOutside rows fail while reading 1E400, so FDisplayValue stays unchanged too.
const OverflowRow kOverflowRows[] = {
    {"RepeatedEqual", kTo1E300, "=", true},
    {"FirstEqualSetsRepeatOperand", kTo1E300 + " X 2 0 0 0 0 0 0 0 0 0", "=", true, true},
    {"OperatorAfterTrailingComma", kTo1E300 + " X 1 0 0 0 0 0 0 0 0 0 0 ,", "+", true},
    {"OperatorAfterDigit", kTo1E300 + " X 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "-", true},
    {"Percent", kTo1E300 + " + 1 0 0 0 0 0 0 0 0 0 0 0 0", "%", true},
    {"Reciprocal", kSubnormal, "1/x", true},
    {"MemoryAddSum", "1" + Repeat("0", 308) + " MS", "M+", true},
    {"TextOutsideDoubleOperator", kHugeText, "+", false},
    {"TextOutsideDoubleEqual", kHugeText, "=", false},
    {"TextOutsideDoubleSignChange", kHugeText, "+/-", false},
    {"TextOutsideDoublePercent", kHugeText, "%", false},
    {"TextOutsideDoubleSqrt", kHugeText, "sqrt", false},
    {"TextOutsideDoubleReciprocal", kHugeText, "1/x", false},
    {"TextOutsideDoubleStore", "5 MS " + kHugeText, "MS", false},
    {"TextOutsideDoubleAdd", "5 MS " + kHugeText, "M+", false},
};

// Uses each row's name as the test name, so the names must stay unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Overflow, StandardOverflowRows, ::testing::ValuesIn(kOverflowRows),
                         [](const auto &info) { return std::string(info.param.name); });

// After 5 +/- BackSpace the display holds only a minus sign. Each computing key fails while
// reading it, so the box names '-' and the whole state stays, FDisplayValue included.
TEST(StandardRunTimeError, TextThatIsNotANumberChangesNothing)
{
    const RecordedBox box{kApplicationTitle, "'-' is not a valid floating point value."};
    for (const char *key : {"+/-", "+", "-", "X", "/", "=", "%", "sqrt", "1/x", "MS", "M+"}) {
        SCOPED_TRACE(key);
        StdRun run;
        run.Keys("3 MS 2 + 5 +/- BackSpace");
        ASSERT_EQ(run.calc.DisplayText(), "-");
        const StdSnapshot before = run.State();
        run.Keys(key);
        EXPECT_EQ(run.dialogs.boxes, std::vector<RecordedBox>{box});
        EXPECT_EQ(run.State(), before);
    }
}

// Digit keys do not read the display, so 7 extends "-" to "-7" without a box.
TEST(StandardRunTimeError, DigitsStillExtendTheText)
{
    StdRun run;
    run.Keys("5 +/- BackSpace 7");
    EXPECT_EQ(run.calc.DisplayText(), "-7");
    EXPECT_TRUE(run.dialogs.boxes.empty());
}

// The window's own errors reset the calculation; memory, FDisplayValue and
// FRepeatOperand stay, and only an operator key keeps itself pending.
struct ResetRow {
    const char *name;
    const char *setup;
    const char *key;
    RecordedBox box;
    // The operator left pending after the reset; last key and red key are set to it too.
    TStdKey pendingAfter;
};

// Example: 7 MS 2 + 3 = 8 / 0 leaves memory 7, repeat operand 3 and the division pending. + fails
// on the division and stays pending, while = leaves nothing pending; both keep the repeat operand
// at 3.
TEST(StandardResetAfterError, ResetsCalculationKeepsMemory)
{
    const ResetRow rows[] = {
        {"OperatorAfterDivideByZero", "7 MS 2 + 3 = 8 / 0", "+", kDivisionByZeroBox, TStdKey::stdPlus},
        {"EqualDivideByZero", "7 MS 2 + 3 = 8 / 0", "=", kDivisionByZeroBox, TStdKey::stdNone},
        {"ReciprocalOfZero", "7 MS 2 + 3 = 0 , 0", "1/x", kDivisionByZeroBox, TStdKey::stdNone},
        {"SqrtOfNegative", "7 MS 2 + 3 = 4 +/-", "sqrt", kNegativeNumberBox, TStdKey::stdNone},
    };
    for (const ResetRow &row : rows) {
        SCOPED_TRACE(row.name);
        StdRun run;
        run.Keys(row.setup);
        ASSERT_TRUE(run.dialogs.boxes.empty());
        const StdSnapshot before = run.State();

        run.Keys(row.key);
        EXPECT_EQ(run.dialogs.boxes, std::vector<RecordedBox>{row.box});
        StdSnapshot expected = before;
        expected.display = "";
        expected.operand = 0;
        expected.operandText = "";
        expected.hasComma = false;
        // The value read before the failing key, e.g. 0 for 8 / 0 or -4 for the square root row.
        expected.displayValue = ValueOf(before.display);
        expected.lastKey = row.pendingAfter;
        expected.pendingOp = row.pendingAfter;
        expected.highlightKey = row.pendingAfter;
        EXPECT_EQ(run.State(), expected);
        EXPECT_EQ(run.calc.MemoryText(), "M");
        EXPECT_EQ(run.calc.RepeatOperand(), 3);
    }
}

// After each key in the list, exactly the pressed key is red.
TEST(StandardHighlight, OneRedKeyFollowsTheLastKeyPressed)
{
    StdRun run;
    for (const char *key : {"1", "0", ",", "5", "+", "2", "BackSpace", "3", "X", "=", "+/-", "+/-", "%", "sqrt",
                            "1/x", "MS", "M+", "MR", "MC", "-", "9", "/", "Clear"}) {
        SCOPED_TRACE(key);
        run.Keys(key);
        const TStdKey pressed = StdKeyForToken(key);
        for (int i = 0; i < kStdKeyCount; ++i)
            EXPECT_EQ(run.calc.KeyRed(TStdKey(i)), TStdKey(i) == pressed) << kStdControls[i].name;
    }
    EXPECT_TRUE(run.dialogs.boxes.empty());
}

// A key refused before acting keeps the previous red key: = after 5 BackSpace leaves BackSpace
// red, and a refused comma leaves =, 5 or Clear red. An error reset leaves no key red.
TEST(StandardHighlight, KeysThatStopEarlyLeaveIt)
{
    struct Row {
        const char *name, *keys;
        TStdKey red;
    };
    const Row rows[] = {
        {"EnterNumberBox", "5 BackSpace =", TStdKey::stdBackSpace},
        {"RefusedCommaAfterResult", "2 + 3 = ,", TStdKey::stdEqual},
        {"RefusedSecondComma", "2 , 5 ,", TStdKey::std5},
        {"RefusedCommaOnEmpty", "Clear ,", TStdKey::stdClear},
        {"LoneZeroTakesTheDigitsHighlight", "0 7", TStdKey::std7},
        {"ErrorResetNoKeyRed", "8 / 0 =", TStdKey::stdNone},
        {"OperatorAfterDivideByZeroRed", "8 / 0 -", TStdKey::stdMinus},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StdRun run;
        run.Keys(row.keys);
        for (int i = 0; i < kStdKeyCount; ++i)
            EXPECT_EQ(run.calc.KeyRed(TStdKey(i)), TStdKey(i) == row.red) << kStdControls[i].name;
        EXPECT_FALSE(run.calc.KeyRed(TStdKey::stdNone));
    }
}

// LastKey does not always match the red key: 0 0 5 still remembers 0, though the highlight test
// shows 0 7 turning 7 red. Functions and +/- leave both LastKey and the comma flag alone, while
// sqrt clears the comma.
TEST(StandardEntry, RememberedKeysAndCommaFlag)
{
    struct Row {
        const char *name, *keys;
        TStdKey lastKey;
        bool hasComma;
    };
    const Row rows[] = {
        {"LoneZero", "0 0 5", TStdKey::std0, false},
        {"ZeroAfterDigitKeepsDigit", "5 0", TStdKey::std5, false},
        {"ZeroAfterCommaKeepsComma", "5 , 0", TStdKey::stdComa, true},
        {"SignChangeLeavesBoth", "5 , +/-", TStdKey::stdComa, true},
        {"FunctionKeysLeaveLastKey", "5 , 2 % MS M+ MC", TStdKey::std2, true},
        {"SqrtClearsComma", "2 , 2 5 sqrt", TStdKey::std5, false},
        {"BackSpaceRemovingCommaClearsIt", "5 , BackSpace", TStdKey::stdBackSpace, false},
        {"NewNumberKeepsComma", "2 , 5 = 3", TStdKey::std3, false},
        {"RecallBeginsANumberWithoutComma", "2 , MR", TStdKey::stdMR, false},
        {"EnterNumberStopsOperator", "5 BackSpace +", TStdKey::stdBackSpace, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StdRun run;
        run.Keys(row.keys);
        EXPECT_EQ(run.calc.LastKey(), row.lastKey);
        EXPECT_EQ(run.calc.HasComma(), row.hasComma);
    }
}

// Each mapped character must reach the same state and boxes as clicking its key, and turn that key
// red. Case matters: 'c' clears while 'C' stores; ',' and '.' both give the comma.
TEST(StandardKeyboard, EachMappedCharacterRunsItsKey)
{
    struct Row {
        char typed;
        TStdKey key;
    };
    const Row rows[] = {
        {'b', TStdKey::stdBackSpace}, {'c', TStdKey::stdClear}, {'S', TStdKey::stdSqrt},
        {'P', TStdKey::stdPercent},   {'R', TStdKey::std1DivX}, {'1', TStdKey::std1},
        {'2', TStdKey::std2},         {'3', TStdKey::std3},     {'4', TStdKey::std4},
        {'5', TStdKey::std5},         {'6', TStdKey::std6},     {'7', TStdKey::std7},
        {'8', TStdKey::std8},         {'9', TStdKey::std9},     {'0', TStdKey::std0},
        {'s', TStdKey::stdChgSign},   {',', TStdKey::stdComa},  {'.', TStdKey::stdComa},
        {'+', TStdKey::stdPlus},      {'-', TStdKey::stdMinus}, {'*', TStdKey::stdMultiply},
        {'/', TStdKey::stdDivide},    {'\r', TStdKey::stdEqual}, {'Z', TStdKey::stdMC},
        {'X', TStdKey::stdMR},        {'C', TStdKey::stdMS},    {'V', TStdKey::stdMPlus},
    };
    // A state in which every key has a visible effect on some field.
    const char *setup = "6 MS 1 2 + 3";
    for (const Row &row : rows) {
        // Prints the numeric code so that a typed '\r' stays readable.
        SCOPED_TRACE(std::string("typed code ") + std::to_string(static_cast<int>(row.typed)));
        StdRun typed, clicked;
        typed.Keys(setup);
        clicked.Keys(setup);
        const StdSnapshot before = typed.State();
        RunGuarded(typed.dialogs, [&] { typed.calc.FormKeyPress(row.typed); });
        RunGuarded(clicked.dialogs, [&] { clicked.calc.ClickKey(row.key); });
        EXPECT_EQ(typed.State(), clicked.State());
        EXPECT_EQ(typed.dialogs.boxes, clicked.dialogs.boxes);
        EXPECT_EQ(typed.calc.HighlightKey(), row.key);
        EXPECT_NE(typed.State(), before);
    }

    // Every other code from 1 to 255 must change nothing and show no box.
    for (int code = 1; code < 256; ++code) {
        const char c = static_cast<char>(code);
        bool mapped = false;
        for (const Row &row : rows)
            mapped = mapped || row.typed == c;
        if (mapped)
            continue;
        SCOPED_TRACE(code);
        StdRun run;
        run.Keys(setup);
        const StdSnapshot before = run.State();
        RunGuarded(run.dialogs, [&] { run.calc.FormKeyPress(c); });
        EXPECT_EQ(run.State(), before);
        EXPECT_TRUE(run.dialogs.boxes.empty());
    }
}

// After memory use, a repeated = and a half-typed 7,5, Reset must match a fresh run bit for bit.
TEST(StandardReset, IsTheStartUpState)
{
    StdRun fresh;
    StdRun used;
    used.Keys("5 MS 2 + 3 = = 7 , 5");
    used.calc.Reset();
    EXPECT_EQ(used.State(), fresh.State());
}

} // namespace
} // namespace vesk::testing
