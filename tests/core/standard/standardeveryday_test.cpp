// Everyday calculations in the standard window: bills, differences, shares
// and memory totals, key by key, with the display and the left operand after
// each key. Each row is the decimal answer of what was typed: no binary
// noise, no operand dropped or kept that the keys do not justify.
#include "core/everyday_walks.h"
#include "core/keyscript.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

class StandardEverydayWalks : public ::testing::TestWithParam<WalkRow> {};

TEST_P(StandardEverydayWalks, DisplayAndOperandAfterEachKey) { CheckWalk<StdRun>(GetParam()); }

// The rows that hold in the scientific window too are in everyday_walks.h.
const std::vector<WalkRow> kWalks = {
    {"a memory total of two amounts", "86251,76 M+ 86250,82 +/- M+ MR",
     {"86251,76", "86251,76", "86250,82", "-86250,82", "-86250,82", "0,94"}, {"", "", "", "", "", ""}},
    {"a number begun after = is no operand of the repeated =", "100 X 1,19 = 200 = =",
     {"100", "100", "1,19", "119", "200", "200", "238"}, {"", "", "100", "100", "", "", ""}},
    {"a function right after an operator works on the shown sum", "1 + 8 + sqrt =",
     {"1", "1", "8", "9", "3", "12"}, {"", "", "1", "1", "9", "9"}},
};
INSTANTIATE_TEST_SUITE_P(Walks, StandardEverydayWalks, ::testing::ValuesIn(kWalks),
                         [](const auto &info) { return TestName(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BothWindows, StandardEverydayWalks, ::testing::ValuesIn(kEverydayWalksInBothWindows),
                         [](const auto &info) { return TestName(info.param.name); });

struct Row {
    const char *name;
    const char *keys;
    const char *display;
    std::vector<RecordedBox> boxes = {};
};

TEST(StandardEveryday, Rows)
{
    const RecordedBox divisionByZero{"Error", "Division by zero is not permitted!"};
    const std::vector<Row> rows = {
        {"a product and a difference cancel exactly", "0,1 X 3 - 0,3 =", "0"},
        {"the display is the number", "1 / 3 X 3 =", "0,999999999999999"},
        {"15 digits of the exact quotient, not of its Double", "554,48 / 86,6 =", "6,40277136258661"},
        {"percent under / is x / 100", "72 / 50 % =", "144"},
        {"percent under + adds a share", "50 + 10 % =", "55"},
        {"percent after = is a share of the finished operand", "2 X 3 = %", "0,12"},
        {"percent right after an operator is 0", "50 + 10 + % =", "60"},
        {"a 0 begun after = repeats nothing of its own", "10 / 4 = 0 = =", "0"},
        {"a typed number after = stands", "2 + 3 = 7 =", "7"},
        {"= after an error reset repeats the shown number", "8 / 0 + 5 = =", "10", {divisionByZero}},
        {"+/- twice gives the typed text back", "5 , +/- , 3 +/-", "5,3"},
        {"0 +/- stays 0", "0 +/-", "0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StdRun run;
        run.Keys(row.keys);
        EXPECT_EQ(run.calc.DisplayText(), row.display);
        EXPECT_EQ(run.dialogs.boxes, row.boxes);
    }
}

} // namespace
} // namespace vesk::testing
