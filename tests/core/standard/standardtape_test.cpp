// The lines the standard core writes on the calculation tape: one per "="
// that shows a result computed since the last line (each repeated "=" too)
// and one per key that ends in an error box. The window computes left to
// right, and its lines read as typed. Each row also runs without a tape and
// must show and keep the same: the tape only observes.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

StdSnapshot StdState(const StdRun &run) { return run.State(); }

class StdTapeRows : public ::testing::TestWithParam<TapeRow> {};

TEST_P(StdTapeRows, AddsTheLines) { CheckTapeRow<StdRun>(GetParam(), StdState); }

std::string RowName(const ::testing::TestParamInfo<TapeRow> &info) { return TestName(info.param.name); }

const std::vector<TapeRow> kEqualRows = {
    {"left to right as typed", "2 + 3 X 4 =", {"2 + 3 X 4 = 20"}},
    {"Enter is =", "10 / 4 + 1 Enter", {"10 / 4 + 1 = 3,5"}},
    {"a repeated = writes each step", "14 + 3 = =", {"14 + 3 = 17", "17 + 3 = 20"}},
    {"= after an operator repeats the shown number", "2 X = =", {"2 X 2 = 4"}},
    {"a number after = keeps the repeated operand", "100 X 1,19 = 200 = =", {"100 X 1,19 = 119", "200 X 1,19 = 238"}},
    {"a lone number computes nothing", "5 = =", {}},
    {"an operator replaced", "2 + X 3 =", {"2 X 3 = 6"}},
    {"an operator after = goes on from the result", "2 + 3 = X 4 =", {"2 + 3 = 5", "5 X 4 = 20"}},
    {"a number after = begins a new line", "2 + 3 = 4 - 1 =", {"2 + 3 = 5", "4 - 1 = 3"}},
    {"numbers as shown", "2,5 X 2 +/- =", {"2,5 X -2 = -5"}},
    {"+/- after an operator negates all so far", "2 + 3 X +/- 4 =", {"-5 X 4 = -20"}},
    {"+/- twice after an operator", "5 X +/- +/- 3 =", {"5 X 3 = 15"}},
};
INSTANTIATE_TEST_SUITE_P(Equal, StdTapeRows, ::testing::ValuesIn(kEqualRows), RowName);

const std::vector<TapeRow> kFunctionRows = {
    {"square root", "16 sqrt =", {"sqrt(16) = 4"}},
    {"nested square roots", "16 sqrt sqrt =", {"sqrt(sqrt(16)) = 2"}},
    {"reciprocal", "4 1/x =", {"1/(4) = 0,25"}},
    {"a function of the right operand", "2 + 9 sqrt =", {"2 + sqrt(9) = 5"}},
    {"a digit replaces a function result", "16 sqrt 9 + 1 =", {"9 + 1 = 10"}},
    {"a function right after an operator takes the shown number", "4 + sqrt =", {"4 + sqrt(4) = 6"}},
    {"an empty display computes nothing", "Clear sqrt 4 =", {}},
    {"a repeated = after a function", "6 + 3 = sqrt =", {"6 + 3 = 9", "sqrt(9) + 3 = 6"}},
    {"percent under X", "200 X 10 % =", {"200 X 10 % = 20"}},
    {"percent of the left operand", "50 + 10 % =", {"50 + 10 % = 55"}},
    {"percent right after an operator shows 0", "2 + % =", {"2 + 0 = 2"}},
    {"percent after = as a number", "2 X 3 = % + 1 =", {"2 X 3 = 6", "0,12 + 1 = 1,12"}},
    {"memory keys add nothing, MR as shown", "5 MS MC MS 'c' 2 + MR =", {"2 + 5 = 7"}},
    {"a pasted number as shown", "2 X", {"2 X 1,5 = 3"}, "1,5", "="},
};
INSTANTIATE_TEST_SUITE_P(Functions, StdTapeRows, ::testing::ValuesIn(kFunctionRows), RowName);

const std::vector<TapeRow> kErrorRows = {
    {"division by zero", "1 / 0 =", {"1 / 0 = Division by zero is not permitted!"}},
    {"division by zero at an operator", "2 + 1 / 0 X", {"2 + 1 / 0 = Division by zero is not permitted!"}},
    {"the shown zero divides itself", "0 / =", {"0 / 0 = Division by zero is not permitted!"}},
    {"negative square root", "9 +/- sqrt", {"sqrt(-9) = Negative number!"}},
    {"reciprocal of 0", "2 + 0 1/x", {"2 + 1/(0) = Division by zero is not permitted!"}},
    {"the error reset drops the calculation", "1 / 0 = 3 + 4 =",
     {"1 / 0 = Division by zero is not permitted!", "3 + 4 = 7"}},
    {"Clear drops the calculation", "2 + 3 Clear 4 - 1 =", {"4 - 1 = 3"}},
    {"an empty display adds nothing", "Clear + 2 =", {}},
    {"overflow", "", {"1E308 X 10 = Floating point overflow."}, "1E308", "X 10 ="},
};
INSTANTIATE_TEST_SUITE_P(Errors, StdTapeRows, ::testing::ValuesIn(kErrorRows), RowName);

// A recalled line's result enters as a number, as MR does.
TEST(StdTape, RecalledResultAsShown)
{
    TapedRun<StdRun> run;
    run.Keys("2 + 3 = X");
    run.calc.RecallTapeLine(run.tape.Lines().front());
    run.Keys("=");
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{"2 + 3 = 5", "5 X 5 = 25"}));
}

} // namespace
} // namespace vesk::testing
