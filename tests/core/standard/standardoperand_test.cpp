// The left operand of the standard window is only ever a number the keys
// gave for it: a finished calculation stays finished, "=" right after an
// operator has no left operand, BackSpace leaves an operator's own number
// alone, and percent after an operator has nothing to take a percentage of.
// Each walk checks, after every key, the display, the left operand's text
// and the last key.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

// Maps a key to the token used in key scripts, so expected last keys read like script text.
// stdNone is written as none instead of being looked up.
std::string TokenOf(TStdKey key)
{
    return key == TStdKey::stdNone ? "none" : std::string(StdKeyInfo(key).token);
}

// One key and the state expected right after it. lastKey is the key the calculator remembers,
// which need not be the key just typed. Typing 10 leaves 1, and 1,19 leaves 9. +/- on a result
// leaves =, and BackSpace right after an operator leaves that operator.
struct Step {
    const char *key;
    const char *display;
    const char *operandText; // FOperandText
    const char *lastKey;     // FLastKey as a driver token
};

// The boxes are collected over every step of the walk and compared once, at its end.
struct Walk {
    const char *name;
    std::vector<Step> steps;
    std::vector<RecordedBox> boxes = {};
};

// Trace of the third walk: 1 + 2 + shows 3 and 3 + shows 6. The first = right after that operator
// only repeats 6, and the next = adds 6 to give 12. In the percent walk, 50 + 10 + shows 60, %
// shows 0 because nothing is left to take a share of, and 5 = gives 60 + 5 = 65.
TEST(StandardOperand, WalksThatMustNotUseAnOlderOperand)
{
    const std::vector<Walk> walks = {
        {"BackSpace after = drops the finished left operand",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"BackSpace", "", "", "BackSpace"}, {"1", "1", "", "1"}, {"=", "1", "", "="}}},
        {"a digit after = and +/- drops it",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"+/-", "-5", "2", "="}, {"1", "-51", "", "1"}, {"=", "-51", "", "="}}},
        {"= right after an operator repeats the shown number",
         {{"1", "1", "", "1"}, {"+", "1", "", "+"}, {"2", "2", "1", "2"}, {"+", "3", "1", "+"},
          {"3", "3", "3", "3"}, {"+", "6", "3", "+"}, {"=", "6", "3", "="}, {"=", "12", "3", "="}}},
        {"... also after a finished calculation",
         {{"2", "2", "", "2"}, {"+", "2", "", "+"}, {"3", "3", "2", "3"}, {"=", "5", "2", "="},
          {"+", "5", "2", "+"}, {"=", "5", "2", "="}, {"=", "10", "2", "="}}},
        {"BackSpace right after an operator changes nothing",
         {{"3", "3", "", "3"}, {"+", "3", "", "+"}, {"4", "4", "3", "4"}, {"X", "7", "3", "X"},
          {"BackSpace", "7", "3", "X"}, {"5", "5", "7", "5"}, {"=", "35", "7", "="}}},
        {"a number without left operand divides nothing",
         {{"10", "10", "", "1"}, {"/", "10", "", "/"}, {"4", "4", "10", "4"}, {"=", "2,5", "10", "="},
          {"0", "0", "", "0"}, {"=", "0", "", "="}}},
        {"... and a further = repeats the division by 4, not by the 0 begun after =",
         {{"10", "10", "", "1"}, {"/", "10", "", "/"}, {"4", "4", "10", "4"}, {"=", "2,5", "10", "="},
          {"0", "0", "", "0"}, {"=", "0", "", "="}, {"=", "0", "", "="}}},
        {"a number begun after = leaves the repeated operation as it was",
         {{"100", "100", "", "1"}, {"X", "100", "", "X"}, {"1,19", "1,19", "100", "9"}, {"=", "119", "100", "="},
          {"200", "200", "", "2"}, {"=", "200", "", "="}, {"=", "238", "", "="}}},
        {"= right after an error reset repeats the shown number",
         {{"8", "8", "", "8"}, {"/", "8", "", "/"}, {"0", "0", "8", "0"}, {"+", "", "", "+"}, {"5", "5", "", "5"},
          {"=", "5", "", "="}, {"=", "10", "", "="}},
         {kDivisionByZeroBox}},
        {"percent right after an operator has no left operand",
         {{"50", "50", "", "5"}, {"+", "50", "", "+"}, {"10", "10", "50", "1"}, {"+", "60", "50", "+"},
          {"%", "0", "60", "%"}, {"5", "5", "60", "5"}, {"=", "65", "60", "="}}},
    };
    // One StdRun per walk carries state from step to step. The trace names the walk and the key,
    // so a failure points at the step whose state went wrong.
    for (const Walk &walk : walks) {
        StdRun run;
        for (const Step &step : walk.steps) {
            SCOPED_TRACE(std::string(walk.name) + ", after " + step.key);
            run.Keys(step.key);
            EXPECT_EQ(run.calc.DisplayText(), step.display);
            EXPECT_EQ(run.calc.OperandText(), step.operandText);
            EXPECT_EQ(TokenOf(run.calc.LastKey()), step.lastKey);
        }
        EXPECT_EQ(run.dialogs.boxes, walk.boxes) << walk.name;
    }
}

// Short scripts from fresh runs whose final displays hold alongside the walks: 2 + 3 = % is
// 5·2/100 = 0,1, and 2 + 3 = = +/- = is -8 + 3 = -5.
TEST(StandardOperand, UnchangedCompositions)
{
    struct Row {
        const char *keys;
        const char *display;
        std::vector<RecordedBox> boxes = {};
    };
    const Row rows[] = {
        {"2 + 3 = %", "0,1"},
        {"2 + 3 = = +/- =", "-5"},
        {"2 + =", "2"},
        {"2 + = =", "4"},
        {"0 / =", "", {kDivisionByZeroBox}},
        {"8 / 0 =", "", {kDivisionByZeroBox}},
        {"200 + 10 % =", "220"},
        {"2 + 3 = 7 =", "7"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keys);
        StdRun run;
        run.Keys(row.keys);
        EXPECT_EQ(run.calc.DisplayText(), row.display);
        EXPECT_EQ(run.dialogs.boxes, row.boxes);
    }
}

// Each M+ adds the number as displayed. So 1,1 + 2,2 − 3,3 sums to exactly 0 and the indicator
// clears, where adding their binary values could leave a tiny remainder. Likewise 4,03 + 3,98
// recalls as 8,01.
TEST(StandardOperand, MemorySumsAreKeptAsTheDisplayShowsThem)
{
    struct Row {
        const char *keys;
        const char *recalled;
        const char *indicator;
    };
    const Row rows[] = {
        {"1 , 1 M+ Clear 2 , 2 M+ Clear 3 , 3 +/- M+", "0", ""},
        {"1 , 5 M+ 2 , 5 M+", "4", "M"},
        {"4 , 0 3 MS 3 , 9 8 M+", "8,01", "M"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keys);
        StdRun run;
        run.Keys(row.keys);
        EXPECT_EQ(run.calc.MemoryText(), row.indicator);
        run.Keys("MR");
        EXPECT_EQ(run.calc.DisplayText(), row.recalled);
    }
    // Checks the stored value itself, not only the recalled text, so a remainder too small to
    // display would still fail the test.
    StdRun run;
    run.Keys("1 , 1 M+ Clear 2 , 2 M+ Clear 3 , 3 +/- M+");
    EXPECT_EQ(run.calc.Memory(), 0);
}

} // namespace
} // namespace vesk::testing
