// The left operand of the scientific engine is only ever a number the keys
// gave for it: a finished calculation stays finished, a number typed before
// a bracket or after an operator's own number does not slip into another
// operation, and a view switch in between changes nothing. Each walk checks,
// after every key, the display, the left operand's text and the last key.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

// Names a key as its driver token so a failing step prints a readable name. skNone, >> and << are
// named here directly and are never passed to SciKeyInfo.
std::string TokenOf(TSciKey key)
{
    if (key == TSciKey::skNone)
        return "none";
    if (key == TSciKey::skNext)
        return ">>";
    if (key == TSciKey::skPrev)
        return "<<";
    return std::string(SciKeyInfo(key).token);
}

// Holds one key of a walk and the state expected right after it. An empty operandText means the
// engine holds no left operand.
struct Step {
    const char *key;
    const char *display;
    const char *operandText; // FOperandText
    const char *lastKey;     // FLastKey as a driver token
};

struct Walk {
    const char *name;
    std::vector<Step> steps;
};

// Runs every step on the same run, so state carries from key to key. It checks after each key
// rather than only at the end. EXPECT_EQ lets a walk go on past a mismatch and report every
// differing step, and the trace names the walk and the key.
void RunWalk(const Walk &walk, SciRun &run)
{
    for (const Step &step : walk.steps) {
        SCOPED_TRACE(std::string(walk.name) + ", after " + step.key);
        run.Key(step.key);
        EXPECT_EQ(run.Display(), step.display);
        EXPECT_EQ(run.calc.OperandText(), step.operandText);
        EXPECT_EQ(TokenOf(run.calc.LastKey()), step.lastKey);
    }
}

TEST(ScientificOperand, WalksThatMustNotUseAnOlderOperand)
{
    // As one worked row: 2 + 3 X leaves 3 shown with 2 as operand text. View>Scientific moves the
    // shown 3 into the operand. 4 = then gives 2 + 3·4 = 14, since the multiplication binds first.
    // In the percent walk, 50 + 10 + shows 60. % right after the operator gives 0, which counts as
    // the entered number, so 5 = gives 60 + 5 = 65.
    const std::vector<Walk> walks = {
        {"BackSpace after = drops the finished left operand",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"BackSpace", "", "", "BackSpace"}, {"1", "1", "", "1"}, {"+", "1", "", "+"}}},
        {"... and the next operation has the new number only",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"BackSpace", "", "", "BackSpace"}, {"1", "1", "", "1"}, {"X", "1", "", "X"}, {"4", "4", "1", "4"},
          {"=", "4", "1", "="}}},
        {"a digit after = and +/- drops it",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"+/-", "-5", "2", "="}, {"1", "-51", "", "1"}, {"+", "-51", "", "+"}}},
        {"a digit after = and a view switch drops it",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"View>Scientific", "", "2", "="}, {"1", "1", "", "1"}, {"0", "10", "", "1"}, {"+", "10", "", "+"}}},
        {"View > Scientific after an operator takes the shown number as left operand",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"X", "3", "2", "X"},
          {"View>Scientific", "", "3", "X"}, {"4", "4", "3", "4"}, {"=", "14", "3", "="}}},
        {"so does the quadratic view, and View > Scientific puts the entry state back",
         {{"2", "2", "", "2"}, {"X", "2", "", "X"}, {"3", "3", "2", "3"}, {"+", "6", "2", "+"},
          {"View>Quadratic", "", "6", "+"}, {"View>Scientific", "", "6", "+"}, {"4", "4", "6", "4"}, {"=", "10", "6", "="}}},
        {"BackSpace right after an operator changes nothing",
         {{"3", "3", "", "3"}, {"+", "3", "", "+"}, {"4", "4", "3", "4"}, {"X", "4", "3", "X"},
          {"BackSpace", "4", "3", "X"}, {"5", "5", "4", "5"}, {"=", "23", "4", "="}}},
        {"a number typed right before ( is dropped",
         {{"2", "2", "", "2"}, {"X", "2", "", "X"}, {"3", "3", "2", "3"}, {"(", "[1]", "2", "("},
          {"4", "4", "", "4"}, {"+", "4", "", "+"}, {"1", "1", "4", "1"}, {")", "5", "2", ")"},
          {"=", "10", "2", "="}}},
        {"( on a display emptied after the operator keeps the waiting operation",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"X", "3", "2", "X"},
          {"5", "5", "3", "5"}, {"BackSpace", "", "3", "BackSpace"}, {"(", "[1]", "3", "("}, {"4", "4", "", "4"},
          {")", "4", "3", ")"}, {"=", "14", "3", "="}}},
        {"the coefficients of the quadratic view leave the calculation as it was",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"X", "3", "2", "X"},
          {"View>Quadratic", "", "3", "X"}, {"1", "1", "3", "1"}, {">>", "", "3", "1"}, {"5", "5", "3", "5"},
          {">>", "", "3", "5"}, {"6", "6", "3", "6"}, {">>", "-2", "3", "6"}, {">>", "-3", "3", "6"},
          {"MS", "-3", "3", "6"}, {"View>Scientific", "", "3", "X"}, {"MR", "-3", "3", "MR"}, {"=", "-7", "3", "="}}},
        {"percent right after an operator has no left operand, and its 0 is the number entered",
         {{"50", "50", "", "5"}, {"+", "50", "", "+"}, {"10", "10", "50", "1"}, {"+", "60", "50", "+"},
          {"%", "0", "60", "%"}, {"5", "5", "60", "5"}, {"=", "65", "60", "="}}},
    };
    // Each walk starts from a fresh run. None of them may show a box.
    for (const Walk &walk : walks) {
        SciRun run;
        RunWalk(walk, run);
        EXPECT_EQ(run.BoxLines(), std::vector<std::string>{}) << walk.name;
    }
}

// What stays as it was: percent after = uses the finished calculation's
// operand, an edited function result keeps the pending calculation, and the
// listed bracket compositions.
class ScientificOperandRows : public ::testing::TestWithParam<SciCase> {};

// Each row gets its own fresh run through CheckCase. It compares the display and the boxes, and
// the red keys and brackets only where the row sets them.
TEST_P(ScientificOperandRows, ShowsTheRow) { CheckCase(GetParam()); }

// Worked rows: in 200 + 10 % =, 10 % of 200 is 20, giving 220. In 2 X ( 7 ) 5 =, the 5 extends the
// bracket's 7 to 75, giving 150. In 5 ( 4 ) =, the 5 typed before the bracket with nothing pending
// is dropped, leaving 4.
const std::vector<SciCase> kUnchangedCompositionsRows = {
    {"percent after =", "2 + 3 = %", "0,1"},
    {"an edited function result before =", "2 + 3 sqrt BackSpace =", "3,7320508075688"},
    {"a bracket after an operator", "2 X ( 7 ) 5 =", "150"},
    {"a bracket after =", "2 + 3 = ( 4 ) 5 +", "45"},
    {"a number before a bracket with nothing pending", "5 ( 4 ) =", "4"},
    {"percent of a typed number", "200 + 10 % =", "220"},
    {"( on the marker of an empty bracket", "2 + ( ( 3 ) ) =", "5"},
};
// The last argument is gtest's name generator, so each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(UnchangedCompositions, ScientificOperandRows, ::testing::ValuesIn(kUnchangedCompositionsRows),
                         SciCaseName);

TEST(ScientificOperand, BracketOnATextThatIsNoNumberStops)
{
    // 2 + 5 +/- BackSpace leaves only "-", which does not parse as a number. The ( key must read
    // it, so it stops with the run-time box. No bracket is opened and no outer operation is saved.
    SciRun run;
    run.Keys("2 + 5 +/- BackSpace");
    ASSERT_EQ(run.Display(), "-");
    run.Keys("(");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{RunTimeBox("'-' is not a valid floating point value.")});
    EXPECT_EQ(run.Display(), "-");
    EXPECT_EQ(run.calc.BracketDepth(), 0);
    EXPECT_FALSE(run.calc.OuterPending());
}

// A key of the calculation typed in the quadratic-equation view, or an error
// reset there, moves the calculation on: View > Scientific then puts nothing
// back.
TEST(ScientificOperand, CalculationKeysInTheQuadraticViewMoveTheCalculationOn)
{
    // The '/' typed in the quadratic view acts on the calculation and stays pending across the
    // switch back. So 0 Enter divides 5 by zero.
    SciRun run;
    run.Keys("View>Quadratic 5 '/' 2 View>Scientific 0 Enter");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{ErrorBox("Division by zero is not permitted!")});

    // An error reset inside the quadratic view is final. View>Scientific restores no last key and
    // no operand, so 4 = shows just 4, without the earlier 7 +.
    SciRun reset;
    reset.Keys("7 + View>Quadratic 5 '/' 0 Enter");
    ASSERT_EQ(reset.BoxLines(), std::vector<std::string>{ErrorBox("Division by zero is not permitted!")});
    reset.Keys("View>Scientific");
    EXPECT_EQ(reset.calc.LastKey(), TSciKey::skNone);
    EXPECT_EQ(reset.calc.OperandText(), "");
    reset.Keys("4 =");
    EXPECT_EQ(reset.Display(), "4");
}

TEST(ScientificOperand, MemorySumsAreKeptAsTheDisplayShowsThem)
{
    // Each row holds the keys that feed the memory, the display after MR and the memory indicator.
    struct Row {
        const char *keys;
        const char *recalled;
        const char *indicator;
    };
    // Sums are expected as the display would write them. 4,03 + 3,98 recalls as 8,01, and 1,1 +
    // 2,2 − 3,3 comes to 0 with the indicator off.
    const Row rows[] = {
        {"1,1 M+ Clear 2,2 M+ Clear 3,3 +/- M+", "0", ""},
        {"1,5 M+ 2,5 M+", "4", "M"},
        {"4,03 MS 3,98 M+", "8,01", "M"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keys);
        SciRun run;
        run.Keys(row.keys);
        EXPECT_EQ(run.calc.MemoryText(), row.indicator);
        run.Keys("MR");
        EXPECT_EQ(run.Display(), row.recalled);
    }
    // Checks the stored value itself, not only its shown text, is exactly zero for the sum that
    // cancels out.
    SciRun run;
    run.Keys("1,1 M+ Clear 2,2 M+ Clear 3,3 +/- M+");
    EXPECT_EQ(run.calc.Memory(), 0);
}

} // namespace
} // namespace vesk::testing
