// Key sequences from a fresh standard window: the display, the memory
// indicator and every box shown on the way.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vesk::testing {
namespace {

// One script run from a fresh standard window. keys is a std::string so rows can build long
// scripts with Repeat. memory is the expected indicator text, empty while memory is zero or unset,
// and boxes defaults to none.
struct KeyRow {
    const char *name;
    std::string keys;
    const char *display;
    std::vector<RecordedBox> boxes = {};
    const char *memory = "";
};

// gtest finds this overload by argument-dependent lookup in the same namespace and uses it to
// print a failing parameter as its name and keys.
void PrintTo(const KeyRow &row, std::ostream *os) { *os << row.name << ": " << row.keys; }

class StandardKeys : public ::testing::TestWithParam<KeyRow> {};

// Each row gets its own StdRun, so no state carries over between rows. The memory indicator and
// the boxes are checked as well as the display.
TEST_P(StandardKeys, DisplayIndicatorAndBoxes)
{
    const KeyRow &row = GetParam();
    StdRun run;
    run.Keys(row.keys);
    EXPECT_EQ(run.calc.DisplayText(), row.display);
    EXPECT_EQ(run.calc.MemoryText(), row.memory);
    EXPECT_EQ(run.dialogs.boxes, row.boxes);
}

// Test names come straight from the rows, so within a suite they must be unique and made of
// letters, digits and underscores, which these CamelCase names are.
std::string RowName(const ::testing::TestParamInfo<KeyRow> &info) { return info.param.name; }

// Worked cases: 10000000000 X = shows the number again, and the second = squares it to 1E20.
// BackSpace then cuts that text to 1E2, and a 5 extends the text to 1E25. Sixteen typed digits are
// kept as typed, but after = the result is rounded to 15 significant digits, so +/- shows
// -1,23456789012346E15.
const KeyRow kEntryRows[] = {
    {"Digit", "5", "5"},
    {"LoneZeroRefusesDigit", "0 5", "0"},
    {"ZeroComma", "0 , 5", "0,5"},
    {"ZerosAfterDigit", "1 0 0", "100"},
    {"SecondLoneZero", "0 0", "0"},
    {"OneCommaOnly", "5 , , 3 ,", "5,3"},
    {"BackSpaceRemovesComma", "5 , BackSpace , 2", "5,2"},
    {"BackSpaceLastChar", "5 BackSpace", ""},
    {"BackSpaceEmpty", "BackSpace", ""},
    {"BackSpaceOnResult", "1 0 0 0 0 0 0 0 0 0 0 X = = BackSpace", "1E2"},
    {"BackSpaceOnResultThenDigit", "1 0 0 0 0 0 0 0 0 0 0 X = = BackSpace 5", "1E25"},
    {"SignChangeEmpty", "+/-", "", {kEnterNumberBox}},
    {"SignChangeZero", "0 +/-", "0"},
    {"SignChangeKeepsTheTypedComma", "5 , +/-", "-5,"},
    {"SignChangeKeepsTypedZeros", "0 , 5 0 +/- +/-", "0,50"},
    {"SignChangeKeepsTypedDigits", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 +/-", "-1234567890123456"},
    {"SignChangeOnAResultRoundsTo15Digits", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 = +/-", "-1,23456789012346E15"},
    {"TypingContinuesAfterSignChange", "1 2 +/- 3", "-123"},
    {"CommaRefusedAfterOperator", "2 + , 5 =", "7"},
    {"NewNumberTakesItsOwnComma", "2 , 5 MS 3 ,", "3,", {}, "M"},
    {"ZeroAppendsAfterBackSpace", "7 BackSpace 0", "0"},
    {"DigitAppendsAfterBackSpaceZero", "7 BackSpace 0 5", "05"},
    {"ClearEmptiesDisplay", "1 2 + 3 Clear", ""},
    {"ClearForgetsPendingOp", "1 2 + 3 Clear 4 =", "4"},
    {"LongNumberNoLimit", "1" + Repeat("0", 24), "1000000000000000000000000"},
    // A refused comma changes nothing: the result keeps the highlight, so a
    // digit after it begins a new number, and a result never gets a second
    // comma.
    {"CommaAfterEqualRefused", "2 + 3 = , 5", "5"},
    {"CommaExtendsResultWithoutComma", "9 sqrt , 5", "3,5"},
    {"CommaRefusedOnResultWithComma", "2 , 2 5 sqrt ,", "1,5"},
    {"ResultWithRefusedCommaStillComputes", "2 , 2 5 sqrt , X 2 =", "3"},
    // The lone zero holds only while the display is exactly "0" under a
    // non-result highlight.
    {"LoneZeroAfterSignChange", "0 +/- 5", "0"},
    {"DigitAfterZeroSqrtBeginsNumber", "0 sqrt 5", "5"},
    {"DigitAfterZeroStoredBeginsNumber", "0 MS 7", "7"},
    {"DigitAfterZeroPercentBeginsNumber", "0 % 7", "7"},
};
INSTANTIATE_TEST_SUITE_P(Entry, StandardKeys, ::testing::ValuesIn(kEntryRows), RowName);

// Operators apply strictly left to right, so 2 + 3 X 4 = is (2 + 3)·4 = 20. A repeated = reapplies
// the last operator and right operand to the shown result: 10 - 2 = = = shows 8, 6, 4. Under + and
// -, percent is a share of the left operand (200 + 10 % shows 20). After =, it is a share of the
// finished left operand: 200 + 10 = % is 210·200/100 = 420. Under X, it is of the right operand
// alone: 33 % gives 0,33. Repeated squaring of 1E-10 ends at 0 without any box.
const KeyRow kArithmeticRows[] = {
    {"LeftToRight", "2 + 3 X 4 =", "20"},
    {"Equal", "2 + 3 =", "5"},
    {"EqualRepeats", "2 + 3 = =", "8"},
    {"MinusRepeats", "1 0 - 2 = = =", "4"},
    {"TimesRepeats", "2 X 3 = =", "18"},
    {"DivideRepeats", "1 0 0 / 5 = =", "4"},
    {"OperatorReplacesOperator", "2 + X 3 =", "6"},
    {"ResultBecomesLeftOperand", "2 + 3 = + 4 =", "9"},
    {"EqualAlone", "5 =", "5"},
    {"EqualWithoutRightNumber", "2 + =", "2"},
    {"EqualWithoutRightNumberRepeats", "2 + = =", "4"},
    {"NewNumberAfterEqualForgetsLeft", "2 + 3 = 7 =", "7"},
    {"RepeatAfterSignChange", "2 + 3 = +/- =", "-2"},
    // A trailing comma completes the number, and with it the pending operation.
    {"TrailingCommaCompletes", "2 + 3 , + 4 =", "9"},
    {"TrailingCommaCompletesTimes", "6 X 2 , / 4 =", "3"},
    {"DisplayRoundingCarriesOn", "1 / 3 X 3 =", "0,999999999999999"},
    {"Percent", "2 0 0 + 1 0 %", "20"},
    {"PercentThenEqualAdds", "2 0 0 + 1 0 % =", "220"},
    {"PercentThenEqualSubtracts", "2 0 0 - 1 0 % =", "180"},
    {"PercentOfResult", "2 0 0 + 1 0 = %", "420"},
    {"PercentWithoutLeftOperand", "1 0 %", "0"},
    {"PercentUnderXIsOfTheRightOperand", "3 X 3 3 %", "0,33"},
    {"Sqrt", "9 sqrt", "3"},
    {"SqrtKeepsPendingOp", "2 + 9 sqrt =", "5"},
    {"SqrtIrrational", "2 sqrt", "1,4142135623731"},
    {"Reciprocal", "4 1/x", "0,25"},
    {"ReciprocalKeepsPendingOp", "2 + 4 1/x =", "2,25"},
    {"SqrtNegative", "4 +/- sqrt", "", {kNegativeNumberBox}},
    {"ReciprocalOfZero", "0 1/x", "", {kDivisionByZeroBox}},
    {"DivideByZeroEqual", "8 / 0 =", "", {kDivisionByZeroBox}},
    {"DivideByZeroOperatorLeavesItPending", "8 / 0 + 5 =", "5", {kDivisionByZeroBox}},
    // "=" tests a zero divisor even without a left operand.
    {"EqualDivideByZeroWithoutLeftOperand", "0 / =", "", {kDivisionByZeroBox}},
    {"EqualOnEmpty", "=", "", {kEnterNumberBox}},
    {"OperatorOnEmpty", "+", "", {kEnterNumberBox}},
    {"PercentOnEmpty", "%", "", {kEnterNumberBox}},
    {"SqrtOnEmpty", "sqrt", "", {kEnterNumberBox}},
    {"ReciprocalOnEmpty", "1/x", "", {kEnterNumberBox}},
    {"TinyResultIsSilent", "0 , 0 0 0 0 0 0 0 0 0 1 X" + Repeat("=", 40), "0"},
    // No left operand, no operation: a number begun after a result drops the
    // left operand, and the pending operator then leaves it as it stands.
    {"NoLeftOperandMinus", "5 - 3 = 4 + 1 =", "5"},
    {"NoLeftOperandTimes", "5 X 3 = 4 X 2 =", "8"},
    {"NoLeftOperandNoZeroTest", "5 / 2 = 0 + 3 =", "3"},
    {"NumberAfterSqrtKeepsThePendingMinus", "5 - 9 sqrt 4 + 1 =", "2"},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, StandardKeys, ::testing::ValuesIn(kArithmeticRows), RowName);

// The indicator shows M only while memory is non-zero: 5 MS 5 +/- M+ sums to 0 and clears it, and
// 0 MS never sets it. MR with nothing stored shows 0. Quoted tokens are typed characters: . acts
// as the comma, * as X, S as sqrt and upper-case C as MS. The other characters in the last two
// rows leave display and memory as they were.
const KeyRow kMemoryRows[] = {
    {"Store", "5 MS", "5", {}, "M"},
    {"StoreSurvivesClear", "5 MS Clear MR", "5", {}, "M"},
    {"AddThenRecall", "5 MS 3 M+ MR", "8", {}, "M"},
    {"SumZeroEmptiesIndicator", "5 MS 5 +/- M+", "-5", {}, ""},
    {"StoreZero", "0 MS", "0", {}, ""},
    {"ClearThenRecall", "5 MS MC MR", "0", {}, ""},
    {"StoreEmpty", "MS", "", {kEnterNumberBox}, ""},
    {"StoreEmptyKeepsMemory", "5 MS Clear MS", "", {kEnterNumberBox}, "M"},
    {"AddEmptyKeepsMemory", "5 MS Clear M+ MR", "5", {kEnterNumberBox}, "M"},
    {"RecallAfterOperator", "4 MS 2 + MR =", "6", {}, "M"},
    {"RecallReplacesTheRightOperand", "4 MS 2 + 3 MR =", "6", {}, "M"},
    {"RecallAfterEqualBeginsANumber", "4 MS 2 + 3 = MR =", "4", {}, "M"},
    {"DigitAfterRecallBeginsNumber", "4 MS MR 7", "7", {}, "M"},
    {"RecallOnEmptyDisplay", "MR", "0", {}, ""},
    {"RecallAfterOperatorThenOperator", "3 MS 4 X MR - 2 =", "10", {}, "M"},
    // The display value enters M+ rounded to Double.
    {"AddRoundsDisplayValue", "0 , 1 MS +/- M+", "-0,1", {}, ""},
    {"TypedKeys", "'1' '2' '+' '3' Enter", "15"},
    {"TypedSqrt", "'9' 'S'", "3"},
    {"TypedPointIsComma", "'1' '.' '5' '*' '2' Enter", "3"},
    {"TypedUpperCIsStore", "'7' 'C' 'c' 'X'", "7", {}, "M"},
    {"UnmappedCharactersDoNothing", "'4' 'T' 'x' '=' 'M' 'B' '2'", "42"},
};
INSTANTIATE_TEST_SUITE_P(Memory, StandardKeys, ::testing::ValuesIn(kMemoryRows), RowName);

} // namespace
} // namespace vesk::testing
