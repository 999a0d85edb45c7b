// The lines the scientific core writes on the calculation tape: one per "="
// that shows a result computed since the last line, one per key that ends in
// an error box, one per solved quadratic equation. Each row also runs without
// a tape and must show and keep the same: the tape only observes.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace vesk::testing {
namespace {

// What the window shows and the calculation keeps.
auto SciState(const SciRun &run)
{
    // Returns a tuple so that the taped and untaped runs compare in one equality. DisplayValue and
    // Operand sit beside the texts, so a difference hidden by the display's rounding still shows.
    const ScientificCalculator &c = run.calc;
    return std::tuple(c.DisplayText(), c.BracketText(), c.MemoryText(), run.RedKeys(), c.OperandText(),
                      c.LastKey(), c.PendingOp(), c.InvChecked(), c.HypChecked(), c.BracketDepth(), c.StepText(),
                      c.PhaseText(), c.DisplayValue(), c.Operand());
}

// Each INSTANTIATE_TEST_SUITE_P below feeds one group of TapeRow values through the single test
// AddsTheLines, with the group's name as a prefix.
class SciTapeRows : public ::testing::TestWithParam<TapeRow> {};

// SciState is handed over so that CheckTapeRow can compare what each run shows and keeps.
TEST_P(SciTapeRows, AddsTheLines) { CheckTapeRow<SciRun>(GetParam(), SciState); }

// GoogleTest accepts only letters, digits and underscores in a parameter name, so each row's prose
// name goes through TestName. Two rows with the same name in one group would clash.
std::string RowName(const ::testing::TestParamInfo<TapeRow> &info) { return TestName(info.param.name); }

// Each row holds a name, a key script and the tape lines it must write. A line records the
// operators as they finally stand: "2 + X 3" keeps only X. In "2 + 3 X 4 =", X binds first, so 2 +
// 12 gives 14. In "2 + 3 + +/- 1", the second + folds 5 and +/- turns it to -5, so the line
// restarts as "-5 + 1".
const std::vector<TapeRow> kPrecedenceRows = {
    {"precedence as typed", "2 + 3 X 4 =", {"2 + 3 X 4 = 14"}},
    {"Enter is =", "2 + 3 X 4 Enter", {"2 + 3 X 4 = 14"}},
    {"a chain", "1 + 2 - 3 + 4 =", {"1 + 2 - 3 + 4 = 4"}},
    {"power", "2 x^y 10 =", {"2 x^y 10 = 1024"}},
    {"root by Inv x^y", "8 Inv x^y 3 =", {"8 Inv x^y 3 = 2"}},
    {"root by Inv checked after x^y", "8 x^y Inv 3 =", {"8 Inv x^y 3 = 2"}},
    {"Inv after x^y of a bracket", "8 x^y ( 1 + 2 ) Inv =", {"8 Inv x^y ( 1 + 2 ) = 2"}},
    {"power under X", "3 X 2 x^y 3 =", {"3 X 2 x^y 3 = 24"}},
    {"a lone number computes nothing", "5 =", {}},
    {"a second = adds nothing", "2 + 3 = =", {"2 + 3 = 5"}},
    {"an operator replaced", "2 + X 3 =", {"2 X 3 = 6"}},
    {"a dangling operator is dropped", "2 + 3 X =", {"2 + 3 = 5"}},
    {"a dangling operator alone computes nothing", "2 + =", {}},
    {"an operator after = goes on from the result", "2 + 3 = X 4 =", {"2 + 3 = 5", "5 X 4 = 20"}},
    {"a number after = begins a new line", "2 + 3 = 4 X 5 =", {"2 + 3 = 5", "4 X 5 = 20"}},
    {"numbers as shown", "2,5 X 2 , =", {"2,5 X 2, = 5"}},
    {"an edited number as shown", "2 + 57 BackSpace =", {"2 + 5 = 7"}},
    {"a negated number as shown", "2 X 3 +/- =", {"2 X -3 = -6"}},
    {"+/- after X negates the left operand", "5 X +/- 3 =", {"-5 X 3 = -15"}},
    {"+/- after X negates only the product's operand", "1 + 2 X +/- 3 =", {"1 + -2 X 3 = -5"}},
    {"+/- after x^y negates only the base", "2 X 3 x^y +/- 2 =", {"2 X -3 x^y 2 = 18"}},
    {"+/- after + negates what was folded", "2 + 3 + +/- 1 =", {"-5 + 1 = -4"}},
    {"+/- then an operator replaced", "2 + 3 + +/- X 4 =", {"-5 X 4 = -20"}},
    {"+/- after an operator in a bracket", "10 - ( 2 X +/- 3 ) =", {"10 - ( -2 X 3 ) = 16"}},
};
INSTANTIATE_TEST_SUITE_P(Precedence, SciTapeRows, ::testing::ValuesIn(kPrecedenceRows), RowName);

// "5 X ( 1 + 2 = ) =" writes the open part up to the inner result 3. The outer line then shows the
// bracket as "( 3 )", and 5 X 3 gives 15. An empty bracket drops the "1 + 2 X" that waited before
// it, leaving "3 X 4 = 12". A failing bracket writes its line at the error, with no "=" key typed.
const std::vector<TapeRow> kBracketRows = {
    {"brackets and a function", "( 1 + 2 ) X 16 sqrt =", {"( 1 + 2 ) X sqrt(16) = 12"}},
    {"a bracket after an operator", "2 X ( 3 + 4 ) =", {"2 X ( 3 + 4 ) = 14"}},
    {"nested brackets", "( ( 1 + 2 ) X 3 ) - 1 =", {"( ( 1 + 2 ) X 3 ) - 1 = 8"}},
    {"a dangling operator in a bracket", "( 1 + ) X 3 =", {"( 1 ) X 3 = 3"}},
    {"a number before ( is dropped as the calculator drops it", "2 ( 3 + 4 ) =", {"( 3 + 4 ) = 7"}},
    {"a bracket alone computes nothing", "( 5 ) =", {}},
    {"= inside a bracket, then the rest", "5 X ( 1 + 2 = ) =", {"5 X ( 1 + 2 = 3", "5 X ( 3 ) = 15"}},
    {"an empty bracket drops what waited before it", "1 + 2 X ( ) 3 X 4 =", {"3 X 4 = 12"}},
    {"an empty inner bracket", "( 1 + 2 X ( ) 3 ) X 4 =", {"( 3 ) X 4 = 12"}},
    {"a function of a bracket takes the bracket", "( 1 + 3 ) sqrt =", {"sqrt(( 1 + 3 )) = 2"}},
    {"a bracket failing closes on the line", "( 1 / 0 )", {"( 1 / 0 ) = Division by zero is not permitted!"}},
};
INSTANTIATE_TEST_SUITE_P(Brackets, SciTapeRows, ::testing::ValuesIn(kBracketRows), RowName);

// A function wraps its operand as name(argument), and Inv or Hyp choose the name, e.g. "16 Inv
// x^2" writes sqrt(16). A digit typed after a function result replaces it, so "16 sqrt 9" starts
// the line at 9. The % key stays on the line as typed: "50 + 10 %" writes "50 + 10 % = 55".
const std::vector<TapeRow> kFunctionRows = {
    {"a function alone", "16 sqrt =", {"sqrt(16) = 4"}},
    {"nested functions", "16 sqrt sqrt =", {"sqrt(sqrt(16)) = 2"}},
    {"a function of the right operand", "2 + 9 sqrt =", {"2 + sqrt(9) = 5"}},
    {"a function right after an operator takes the shown number", "4 + sqrt =", {"4 + sqrt(4) = 6"}},
    {"a digit replaces a function result", "16 sqrt 9 + 1 =", {"9 + 1 = 10"}},
    {"a negated function result as shown", "16 sqrt +/- + 1 =", {"-4 + 1 = -3"}},
    {"an empty display computes nothing", "Clear sqrt 4 =", {}},
    {"a function after = begins a line", "2 X 8 = sqrt =", {"2 X 8 = 16", "sqrt(16) = 4"}},
    {"square", "3 x^2 =", {"sqr(3) = 9"}},
    {"square root by Inv x^2", "16 Inv x^2 =", {"sqrt(16) = 4"}},
    {"cube", "3 x^3 =", {"cube(3) = 27"}},
    {"cube root", "8 Inv x^3 =", {"cuberoot(8) = 2"}},
    {"reciprocal", "4 1/x =", {"1/(4) = 0,25"}},
    {"ln", "1 Ln =", {"ln(1) = 0"}},
    {"exp by Inv Ln", "0 Inv Ln =", {"exp(0) = 1"}},
    {"e^x", "0 e^x =", {"exp(0) = 1"}},
    {"lg", "100 Lg =", {"lg(100) = 2"}},
    {"10^ by Inv Lg", "2 Inv Lg =", {"10^(2) = 100"}},
    {"factorial", "5 n! =", {"fact(5) = 120"}},
    {"sin cos tan in degrees", "90 sin + 0 cos + 45 tan =", {"sin(90) + cos(0) + tan(45) = 3"}},
    {"arcsin", "0,5 Inv sin =", {"asin(0,5) = 30"}},
    {"arccos and arctan", "1 Inv cos + 1 Inv tan =", {"acos(1) + atan(1) = 45"}},
    {"hyperbolic", "0 Hyp sin + 0 Hyp cos + 0 Hyp tan =", {"sinh(0) + cosh(0) + tanh(0) = 1"}},
    {"inverse hyperbolic", "0 Inv Hyp sin + 1 Inv Hyp cos + 0 Inv Hyp tan =",
     {"asinh(0) + acosh(1) + atanh(0) = 0"}},
    {"percent under X", "200 X 10 % =", {"200 X 10 % = 20"}},
    {"percent of the left operand", "50 + 10 % =", {"50 + 10 % = 55"}},
    {"percent without a left operand shows 0", "10 % + 1 =", {"0 + 1 = 1"}},
    {"percent right after an operator shows 0", "2 + % =", {"2 + 0 = 2"}},
    {"percent after = waits for a calculation", "2 X 3 = % =", {"2 X 3 = 6"}},
    {"percent after = as a number", "2 X 3 = % + 1 =", {"2 X 3 = 6", "0,12 + 1 = 1,12"}},
};
INSTANTIATE_TEST_SUITE_P(Functions, SciTapeRows, ::testing::ValuesIn(kFunctionRows), RowName);

// Pi and e appear with the display's 15 significant digits, not with every digit of the stored
// value. In the pasted row, 1,5 enters between "2 X" and "=", which gives "2 X 1,5 = 3".
const std::vector<TapeRow> kValueRows = {
    {"Pi as shown", "2 X Pi =", {"2 X 3,14159265358979 = 6,28318530717958"}},
    {"e as shown", "e X 1 =", {"2,71828182845905 X 1 = 2,71828182845905"}},
    {"memory keys add nothing, MR as shown", "5 MS MC MS Clear 2 + MR =", {"2 + 5 = 7"}},
    {"M+ adds nothing", "2 + 3 M+ =", {"2 + 3 = 5"}},
    {"a pasted number as shown", "2 X", {"2 X 1,5 = 3"}, "1,5", "="},
};
INSTANTIATE_TEST_SUITE_P(Values, SciTapeRows, ::testing::ValuesIn(kValueRows), RowName);

// An error line puts the box's message where the result would be. Keys such as sqrt, Ln, n! or an
// operator write it without any "=". After overflow the calculation stays, so a second "=" writes
// the same line again. This differs from the single line of "2 + 3 = =".
const std::vector<TapeRow> kErrorRows = {
    {"division by zero", "1 / 0 =", {"1 / 0 = Division by zero is not permitted!"}},
    {"division by zero at an operator", "2 + 1 / 0 +", {"2 + 1 / 0 = Division by zero is not permitted!"}},
    {"negative square root", "9 +/- sqrt", {"sqrt(-9) = Negative number!"}},
    {"negative square root of the right operand", "2 + 9 +/- sqrt", {"2 + sqrt(-9) = Negative number!"}},
    {"ln of 0", "0 Ln", {"ln(0) = Negative number!"}},
    {"factorial of a fraction", "2,5 n!", {"fact(2,5) = Enter integer!"}},
    {"root of a negative base", "8 +/- Inv x^y 2 =", {"-8 Inv x^y 2 = Negative base and even exponent!"}},
    {"root of a negative base by Inv after x^y", "8 +/- x^y 3 sqrt Inv =",
     {"-8 Inv x^y sqrt(3) = Negative base and fractional exponent!"}},
    {"the error reset drops the calculation", "2 + 1 / 0 = 3 + 4 =",
     {"2 + 1 / 0 = Division by zero is not permitted!", "3 + 4 = 7"}},
    {"Clear drops the calculation", "2 + 3 Clear 4 X 5 =", {"4 X 5 = 20"}},
    {"an empty display adds nothing", "Clear + 2 =", {}},
    {"overflow of a power", "9 x^y 9999 =", {"9 x^y 9999 = Floating point overflow."}},
    {"overflow keeps the calculation", "9 x^y 9999 = =",
     {"9 x^y 9999 = Floating point overflow.", "9 x^y 9999 = Floating point overflow."}},
    {"overflow of a factorial", "1755 n!", {"fact(1755) = Floating point overflow."}},
    {"tangent of 90 degrees", "2 + 90 tan", {"2 + tan(90) = Floating point division by zero."}},
};
INSTANTIATE_TEST_SUITE_P(Errors, SciTapeRows, ::testing::ValuesIn(kErrorRows), RowName);

// One line per solved equation, with the coefficients as stored, so "2,0" shows as 2. Moving on to
// X2 and back writes nothing. A negative discriminant or A = 0 puts the box's message where the
// roots would be.
const std::vector<TapeRow> kQuadraticRows = {
    {"two roots", "View>Quadratic 1 >> 3 +/- >> 2 >>", {"A = 1, B = -3, C = 2: X1 = 2, X2 = 1"}},
    {"X2 adds nothing", "View>Quadratic 1 >> 3 +/- >> 2 >> >> <<", {"A = 1, B = -3, C = 2: X1 = 2, X2 = 1"}},
    {"negative discriminant", "View>Quadratic 1 >> 0 >> 1 >>", {"A = 1, B = 0, C = 1: The discriminant is negative!"}},
    {"A = 0", "View>Quadratic 0 >> 1 >> 2 >>", {"A = 0, B = 1, C = 2: Invalid floating point operation."}},
    {"coefficients as stored", "View>Quadratic 2,0 >> 1 >> 1 +/- >>", {"A = 2, B = 1, C = -1: X1 = 0,5, X2 = -1"}},
    {"the calculation goes on after the view", "2 + View>Quadratic 1 >> 3 +/- >> 2 >> View>Scientific 3 =",
     {"A = 1, B = -3, C = 2: X1 = 2, X2 = 1", "2 + 3 = 5"}},
};
INSTANTIATE_TEST_SUITE_P(Quadratic, SciTapeRows, ::testing::ValuesIn(kQuadraticRows), RowName);

// A recalled line's result enters as a number, as MR does.
TEST(SciTape, RecalledResultAsShown)
{
    // TapedRun attaches a tape to the SciRun, so that Lines() reads what was written.
    TapedRun<SciRun> run;
    run.Keys("2 + 3 = X");
    // Recalling the first line, "2 + 3 = 5", after X enters 5 as the right operand. The next "="
    // then writes "5 X 5 = 25".
    run.calc.RecallTapeLine(run.tape.Lines().front());
    run.Keys("=");
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{"2 + 3 = 5", "5 X 5 = 25"}));
}

// A tape set afterwards starts with the next calculation.
TEST(SciTape, SetTapeStartsAfresh)
{
    TapedRun<SciRun> run;
    // With the tape detached, "2 +" is typed unseen.
    run.calc.SetTape(nullptr);
    run.Keys("2 +");
    // After the tape is attached again, "3 =" finishes the calculation that began without it and
    // writes no line. Only the following "X 2 =" appears.
    run.calc.SetTape(&run.tape);
    run.Keys("3 = X 2 =");
    EXPECT_EQ(run.Lines(), (std::vector<std::string>{"5 X 2 = 10"}));
}

} // namespace
} // namespace vesk::testing
