// Everyday calculations in the scientific window: what a person types for a
// bill, a difference or a share, key by key, with the display and the left
// operand after each key. Each row is the decimal answer of what was typed:
// no binary noise, no operand dropped or kept that the keys do not justify.
#include "core/everyday_walks.h"
#include "core/keyscript.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

class ScientificEverydayWalks : public ::testing::TestWithParam<WalkRow> {};

TEST_P(ScientificEverydayWalks, DisplayAndOperandAfterEachKey) { CheckWalk<SciRun>(GetParam()); }

// The rows that hold in the standard window too are in everyday_walks.h.
const std::vector<WalkRow> kWalks = {
    {"a bracket with nothing waiting outside leaves no left operand", "( 2 + 3 ) BackSpace 4 + 1 =",
     {"[1]", "2", "2", "3", "5", "", "4", "4", "1", "5"}, {"", "", "", "2", "", "", "", "", "4", "4"}},
    {"... and a digit after it extends the bracket's value alone", "( 2 + 3 ) 4 +",
     {"[1]", "2", "2", "3", "5", "54", "54"}, {"", "", "", "2", "", "", ""}},
};
INSTANTIATE_TEST_SUITE_P(Walks, ScientificEverydayWalks, ::testing::ValuesIn(kWalks),
                         [](const auto &info) { return TestName(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BothWindows, ScientificEverydayWalks, ::testing::ValuesIn(kEverydayWalksInBothWindows),
                         [](const auto &info) { return TestName(info.param.name); });

class ScientificEverydayRows : public ::testing::TestWithParam<SciCase> {};

TEST_P(ScientificEverydayRows, ShowsTheRow) { CheckCase(GetParam()); }

const std::vector<SciCase> kRows = {
    {"a product and a difference cancel exactly", "0,1 X 3 - 0,3 =", "0"},
    {"a third is still rounded to 15 digits", "1 / 3 =", "0,333333333333333"},
    {"the display is the number", "1 / 3 X 3 =", "0,999999999999999"},
    {"percent under / is x / 100", "72 / 50 % =", "144"},
    {"percent under x^y is x / 100", "2 x^y 50 % =", "1,4142135623731"},
    {"percent under + adds a share", "50 + 10 % =", "55"},
    {"percent after = is a share of the finished operand", "2 X 3 = %", "0,12"},
    {"percent right after an operator is 0", "50 + 10 + % =", "60"},
    {"a digit after a function right after an operator", "2 + sqrt 5 =", "7"},
    {"+/- on a typed comma", "2 , +/-", "-2,"},
    {"the comma stays refused after +/-", "5 , +/- , 3", "-5,3"},
    {"+/- twice gives the typed text back", "0 , 5 0 +/- +/-", "0,50"},
    {"0 +/- stays 0", "0 +/-", "0"},
    {"+/- on a result negates the value", "9 sqrt +/-", "-3"},
    {"a digit after +/- on a result extends it", "9 sqrt +/- 5", "-35"},
    {"a comma after a whole result extends it", "9 sqrt , 5", "3,5"},
    {"+/- on a coefficient being typed", "View>Quadratic 2 , +/-", "-2,"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ScientificEverydayRows, ::testing::ValuesIn(kRows), SciCaseName);

} // namespace
} // namespace vesk::testing
