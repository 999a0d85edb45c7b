// A pasted number enters the scientific calculation as MR enters the memory
// value: after an operator it begins the right operand, otherwise a new
// number; MR is highlighted and the memory is untouched. In the
// quadratic-equation view it is the coefficient being entered. A refusal
// changes nothing but shows its box.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

using enum TSciKey;

struct PasteRow {
    const char *name;
    const char *before;    // keys before the paste
    const char *clipboard; // another program's text
    const char *after;     // keys after the paste
    const char *display;
};

TEST(ScientificPaste, EntersAsMemoryRecallDoes)
{
    const PasteRow rows[] = {
        {"as the right operand", "2 +", "1,234.5", "=", "1236,5"},
        {"as a new number after a result", "2 + 3 =", "7", "+ 1 =", "8"},
        {"replacing the right operand, as MR does", "2 + 3", "4", "=", "6"},
        {"shown in the display format", "", "3.14159265358979323846", "", "3,14159265358979"},
        {"as a coefficient of the quadratic view", "View>Quadratic 1 >>", "-3", ">> 2 >>", "2"},
        {"inside a bracket", "2 X (", "5", "+ 1 ) =", "12"},
    };
    for (const PasteRow &row : rows) {
        SCOPED_TRACE(row.name);
        SciRun run;
        run.Keys("5 MS Clear");
        run.Keys(row.before);
        RunGuarded(run.dialogs, [&] { run.calc.PasteNumber(row.clipboard, false); });
        EXPECT_EQ(run.calc.HighlightKey(), skMR);
        EXPECT_EQ(run.calc.Memory(), 5);
        run.Keys(row.after);
        EXPECT_EQ(run.Display(), row.display);
        EXPECT_EQ(run.BoxLines(), std::vector<std::string>{});
    }
}

TEST(ScientificPaste, SetsTheEntryStateOfMemoryRecall)
{
    SciRun pasted;
    SciRun recalled;
    for (SciRun *run : {&pasted, &recalled})
        run->Keys("2 , 5 MS Clear 7 X ( 3 +");
    RunGuarded(pasted.dialogs, [&] { pasted.calc.PasteNumber("2.5", false); });
    recalled.Keys("MR");
    EXPECT_EQ(pasted.Display(), recalled.Display());
    EXPECT_EQ(pasted.calc.LastKey(), recalled.calc.LastKey());
    EXPECT_EQ(pasted.calc.OperandText(), recalled.calc.OperandText());
    EXPECT_EQ(pasted.calc.HasComma(), recalled.calc.HasComma());
    EXPECT_EQ(pasted.RedKeys(), "MR");
}

TEST(ScientificPaste, RefusalChangesNothing)
{
    const char *texts[] = {"abc", "1,000", "1E5000", ""};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        SciRun run;
        run.Keys("4 MS 2 + 3");
        const std::string display = run.Display();
        const TSciKey lastKey = run.calc.LastKey();
        const std::string red = run.RedKeys();
        RunGuarded(run.dialogs, [&] { run.calc.PasteNumber(text, false); });
        ASSERT_EQ(run.dialogs.boxes.size(), 1u);
        EXPECT_EQ(run.dialogs.boxes[0].title, "Information");
        EXPECT_EQ(run.Display(), display);
        EXPECT_EQ(run.calc.LastKey(), lastKey);
        EXPECT_EQ(run.RedKeys(), red);
        EXPECT_EQ(run.calc.Memory(), 4);
        run.Keys("=");
        EXPECT_EQ(run.Display(), "5") << "the pending calculation stays";
    }
}

TEST(ScientificPaste, OwnCopyRoundTrip)
{
    SciRun run;
    run.Keys("1 / 3 =");
    const std::string copied = run.Display();
    run.Keys("Clear");
    RunGuarded(run.dialogs, [&] { run.calc.PasteNumber(copied, true); });
    EXPECT_EQ(run.Display(), copied);
    // "1,000" copied by the calculator itself is one, never ambiguous.
    RunGuarded(run.dialogs, [&] { run.calc.PasteNumber("1,000", true); });
    EXPECT_EQ(run.Display(), "1");
    EXPECT_TRUE(run.dialogs.boxes.empty());
}

} // namespace
} // namespace vesk::testing
