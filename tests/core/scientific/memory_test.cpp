// The one-value memory of the scientific core: MC, MR, MS, M+ and the "M"
// indicator, and MR as a number-entering key of the calculation.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

using enum TSciKey;

struct MemoryRow {
    const char *script;
    std::string display;
    std::string indicator;
    std::vector<std::string> boxes;
};

TEST(Memory, KeysAndIndicator)
{
    const std::string enterNumber = InfoBox("Enter number!");
    const MemoryRow rows[] = {
        {"5 MS", "5", "M", {}},
        {"5 MS Clear MR", "5", "M", {}},
        {"5 MS 3 M+ MR", "8", "M", {}},
        {"5 MS 5 +/- M+", "-5", "", {}},
        {"0 MS", "0", "", {}},
        {"5 MS MC MR", "0", "", {}},
        {"MS", "", "", {enterNumber}},
        {"M+", "", "", {enterNumber}},
        {"5 MS Clear MS", "", "M", {enterNumber}},
        {"4 MS 2 + MR =", "6", "M", {}},
        {"4 MS 2 + 3 MR =", "6", "M", {}},
        {"4 MS 2 + 3 = MR =", "4", "M", {}},
        {"4 MS 2 X MR + 1 =", "9", "M", {}},
        {"4 MS MR 7", "7", "M", {}},
        {"1 , 5 M+ M+ MR", "3", "M", {}},
        {"MR", "0", "", {}},
        // Memory survives the error reset and the view switches.
        {"5 MS 0 1/x MR", "5", "M", {ErrorBox("Division by zero is not permitted!")}},
        {"5 MS View>Quadratic View>Scientific MR", "5", "M", {}},
    };
    for (const MemoryRow &row : rows) {
        SCOPED_TRACE(row.script);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.Display(), row.display);
        EXPECT_EQ(run.calc.MemoryText(), row.indicator);
        EXPECT_EQ(run.BoxLines(), row.boxes);
    }
}

TEST(Memory, StoredValueIsTheDisplayedNumber)
{
    SciRun run;
    run.Keys("2 , 5 MS");
    EXPECT_EQ(run.calc.Memory(), 2.5L);
    run.Keys("1 M+");
    EXPECT_EQ(run.calc.Memory(), 3.5L);
    // MS, M+ and MC leave the display, the last key and FHasComma.
    run.Keys("Clear 7 , MS");
    EXPECT_EQ(run.Display(), "7,");
    EXPECT_EQ(run.calc.LastKey(), skComa);
    EXPECT_TRUE(run.calc.HasComma());
    EXPECT_EQ(run.calc.Memory(), 7);
    run.Keys("MC");
    EXPECT_EQ(run.Display(), "7,");
    EXPECT_EQ(run.calc.LastKey(), skComa);
    EXPECT_EQ(run.calc.Memory(), 0);
    EXPECT_EQ(run.RedKeys(), "MC");
}

TEST(Memory, HighlightAndLastKey)
{
    struct Row {
        const char *script;
        TSciKey highlight;
        TSciKey lastKey;
    };
    const Row rows[] = {
        {"5 MS", skMS, sk5},
        {"5 M+", skMPlus, sk5},
        {"5 MC", skMC, sk5},
        {"5 MR", skMR, skMR},
        // An empty display ends MS and M+ before the highlight.
        {"5 BackSpace MS", skBackSpace, skBackSpace},
        {"5 BackSpace M+", skBackSpace, skBackSpace},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.calc.HighlightKey(), row.highlight);
        EXPECT_EQ(run.calc.LastKey(), row.lastKey);
    }
}

// MR starts a new number: right after an operator the display becomes the
// left operand, after anything else the left operand is dropped. It reads no
// value for itself and so works on an empty display.
TEST(Memory, RecallEntersANumber)
{
    SciRun afterOperator;
    afterOperator.Keys("3 MS 8 X MR");
    EXPECT_EQ(afterOperator.calc.OperandText(), "8");
    EXPECT_EQ(afterOperator.calc.Operand(), 8);
    EXPECT_EQ(afterOperator.Display(), "3");

    // Replacing the right operand keeps the left one.
    SciRun afterDigit;
    afterDigit.Keys("3 MS 8 X 2 MR");
    EXPECT_EQ(afterDigit.calc.OperandText(), "8");
    EXPECT_EQ(afterDigit.calc.Operand(), 8);

    SciRun afterEqual;
    afterEqual.Keys("3 MS 8 X 2 = MR");
    EXPECT_EQ(afterEqual.calc.OperandText(), "");
    EXPECT_EQ(afterEqual.calc.Operand(), 0);

    SciRun emptyDisplay;
    emptyDisplay.Keys("3 MS BackSpace MR");
    EXPECT_EQ(emptyDisplay.Display(), "3");
    EXPECT_TRUE(emptyDisplay.BoxLines().empty());
}

TEST(Memory, OverflowingSumIsNotStored)
{
    SciRun run;
    // 10^4932 is in range, twice that is not.
    run.Keys("10 x^y 4932 = MS");
    EXPECT_EQ(run.calc.MemoryText(), "M");
    const Extended before = run.calc.Memory();
    run.Keys("M+");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{RunTimeBox("Floating point overflow.")});
    EXPECT_EQ(run.calc.Memory(), before);
    EXPECT_EQ(run.calc.MemoryText(), "M");
    EXPECT_EQ(run.calc.HighlightKey(), skMS);
    EXPECT_EQ(run.Display(), "1E4932");
}

TEST(Memory, TextThatIsNotANumber)
{
    for (const char *key : {"MS", "M+"}) {
        SCOPED_TRACE(key);
        SciRun run;
        run.Keys("5 MS 2 + (");
        const std::string marker = run.Display();
        run.Key(key);
        ASSERT_EQ(run.BoxLines().size(), 1U);
        EXPECT_EQ(run.BoxLines()[0], RunTimeBox("'" + marker + "' is not a valid floating point value."));
        EXPECT_EQ(run.calc.Memory(), 5);
        EXPECT_EQ(run.calc.MemoryText(), "M");
        EXPECT_EQ(run.Display(), marker);
    }
}

} // namespace
} // namespace vesk::testing
