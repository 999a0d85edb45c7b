// A pasted number enters the standard calculation as MR enters the memory
// value, rounded once to Double; a refusal changes nothing but shows its box.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

// Each row pastes between two key scripts. After the paste, both the red key and the remembered
// last key are MR, and the keys typed afterwards must treat the pasted number as a recalled one.
TEST(StandardPaste, EntersAsMemoryRecallDoes)
{
    struct Row {
        const char *before;
        const char *clipboard;
        const char *after;
        const char *display;
    };
    // Example: 2 + with 1,234.5 pasted, then =, shows 1236,5, so in that text the comma groups
    // thousands and the dot marks the decimals; 2 X with -0,5 pasted gives -1.
    const Row rows[] = {
        {"2 +", "1,234.5", "=", "1236,5"},
        {"2 + 3 =", "7", "+ 1 =", "8"},
        {"", "0.1", "+ 0 , 2 =", "0,3"},
        {"2 X", "-0,5", "=", "-1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.before) + " [" + row.clipboard + "] " + row.after);
        StdRun run;
        run.Keys(row.before);
        RunGuarded(run.dialogs, [&] { run.calc.PasteNumber(row.clipboard, false); });
        EXPECT_EQ(run.calc.HighlightKey(), TStdKey::stdMR);
        EXPECT_EQ(run.calc.LastKey(), TStdKey::stdMR);
        run.Keys(row.after);
        EXPECT_EQ(run.calc.DisplayText(), row.display);
    }
}

TEST(StandardPaste, SetsTheStateOfMemoryRecall)
{
    StdRun pasted;
    StdRun recalled;
    // Both runs hold 2,5 in memory and have 7 X 3,1 in progress, so the only difference is the
    // paste or MR.
    for (StdRun *run : {&pasted, &recalled})
        run->Keys("2 , 5 MS Clear 7 X 3 , 1");
    RunGuarded(pasted.dialogs, [&] { pasted.calc.PasteNumber("2,5", false); });
    recalled.Keys("MR");
    EXPECT_EQ(pasted.State(), recalled.State());
}

TEST(StandardPaste, RefusalChangesNothing)
{
    // Each text is refused with exactly one Information box and a bit-identical state; 1E400 lies
    // beyond Double.
    const char *texts[] = {"abc", "1.000", "1E400", ""};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        StdRun run;
        run.Keys("4 MS 2 + 3");
        const StdSnapshot before = run.State();
        RunGuarded(run.dialogs, [&] { run.calc.PasteNumber(text, false); });
        ASSERT_EQ(run.dialogs.boxes.size(), 1u);
        EXPECT_EQ(run.dialogs.boxes[0].title, "Information");
        EXPECT_EQ(run.State(), before);
    }
}

} // namespace
} // namespace vesk::testing
