// sin, cos and tan in their eight forms and three angle modes, the exact
// quarter turns, the domains of the inverse functions, and Inv and Hyp as
// one-shot switches.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

using enum TSciKey;

// Expected box lines for the three floating-point run-time errors, built once with RunTimeBox so
// rows can list them in their last field. In every such row the expected display is the argument
// itself, unchanged by the refused key.
const std::string kInvalid = RunTimeBox("Invalid floating point operation.");
const std::string kDivision = RunTimeBox("Floating point division by zero.");
const std::string kOverflow = RunTimeBox("Floating point overflow.");

// Each SciCase row carries a name, a key script, the expected display text and the expected boxes,
// in that order, and the whole row is handed to CheckCase.
class TrigonometryRows : public ::testing::TestWithParam<SciCase> {};

TEST_P(TrigonometryRows, ShowsTheRow) { CheckCase(GetParam()); }

// No mode key is typed here, so these rows run in degrees, the mode a fresh run starts in (see
// ModeControls). Where tan has no value the key is refused: 90 tan leaves 90 on the display and
// raises the division-by-zero box.
const std::vector<SciCase> kCircularInDegreesRows = {
    {"sin 30", "30 sin", "0,5", {}},
    {"sin 90", "90 sin", "1", {}},
    {"cos 60", "60 cos", "0,5", {}},
    {"tan 45", "45 tan", "1", {}},
    {"sin 1", "1 sin", "0,0174524064372835", {}},
    {"sin -30", "30 +/- sin", "-0,5", {}},
    // Whole quarter turns are exact.
    {"sin 180 is 0", "180 sin", "0", {}},
    {"cos 90 is 0", "90 cos", "0", {}},
    {"cos 180 is -1", "180 cos", "-1", {}},
    {"sin 270 is -1", "270 sin", "-1", {}},
    {"sin -90 is -1", "90 +/- sin", "-1", {}},
    {"cos 270 is 0", "270 cos", "0", {}},
    {"sin 360 is 0", "360 sin", "0", {}},
    {"sin 450 is 1", "450 sin", "1", {}},
    {"tan 180 is 0", "180 tan", "0", {}},
    {"tan 90 has no value", "90 tan", "90", {kDivision}},
    {"tan 270 has no value", "270 tan", "270", {kDivision}},
    {"tan -90 has no value", "90 +/- tan", "-90", {kDivision}},
    // Beside a quarter turn only the small rest is converted to radians,
    // so the result keeps every digit (one rounded multiplication of the
    // whole angle gave -1,74532925205001E-9 and -1,74532925202492E-9).
    {"sin 180,0000001", "180,0000001 sin", "-1,74532925204452E-9", {}},
    {"cos 90,0000001", "90,0000001 cos", "-1,74532925204452E-9", {}},
    {"sin 359,9999999", "359,9999999 sin", "-1,74532925204452E-9", {}},
    {"tan 90,0000001", "90,0000001 tan", "-572957795,114347", {}},
    // Reduced exactly modulo 360 first: 1E19 is 280 more than a multiple.
    {"sin 1E19", "10 x^y 19 = sin", "-0,984807753012208", {}},
    {"cos 1E20", "10 x^y 20 = cos", "0,17364817766693", {}},
    {"tan 1E22", "10 x^y 22 = tan", "-5,67128181961771", {}},
    {"sin 9E19, a whole turn multiple", "9 X 10 x^y 19 = sin", "0", {}},
    {"cos 9E19, a whole turn multiple", "9 X 10 x^y 19 = cos", "1", {}},
};
// The huge-argument rows can be checked by hand. Every power of ten from 10^3 up is 280 modulo
// 360, since 1000 = 2·360 + 280 and 10·280 = 2800 = 7·360 + 280. So sin 1E19 = sin 280 = -sin 80 ≈
// -0,98481, cos 1E20 = cos 80 ≈ 0,17365 and tan 1E22 = tan 100 ≈ -5,67128. For 9E19, 9·280 = 2520
// = 7·360, a whole number of turns.
INSTANTIATE_TEST_SUITE_P(CircularInDegrees, TrigonometryRows, ::testing::ValuesIn(kCircularInDegreesRows), SciCaseName);

// Rad and Grad are typed as ordinary keys ahead of the number, so each row switches mode first. In
// grads a right angle is 100 and a turn 400. So sin 500 is sin 100 = 1, and tan at 100 or 300 is
// refused just as tan 90 is in degrees.
const std::vector<SciCase> kCircularInRadiansAndGradsRows = {
    {"cos Pi", "Rad Pi cos", "-1", {}},
    {"sin 1", "Rad 1 sin", "0,841470984807897", {}},
    {"tan 1", "Rad 1 tan", "1,5574077246549", {}},
    // Huge radian arguments are reduced correctly.
    {"sin 1E19", "Rad 10 x^y 19 = sin", "-0,92706316604865", {}},
    {"cos 1E19", "Rad 10 x^y 19 = cos", "-0,374905169550718", {}},
    {"tan 1E19", "Rad 10 x^y 19 = tan", "2,47279376584653", {}},
    {"Grad: sin 100", "Grad 100 sin", "1", {}},
    {"Grad: cos 200", "Grad 200 cos", "-1", {}},
    {"Grad: sin 200 is 0", "Grad 200 sin", "0", {}},
    {"Grad: sin 50", "Grad 50 sin", "0,707106781186548", {}},
    {"Grad: tan 100 has no value", "Grad 100 tan", "100", {kDivision}},
    {"Grad: tan 300 has no value", "Grad 300 tan", "300", {kDivision}},
    {"Grad: sin 500", "Grad 500 sin", "1", {}},
};
INSTANTIATE_TEST_SUITE_P(CircularInRadiansAndGrads, TrigonometryRows, ::testing::ValuesIn(kCircularInRadiansAndGradsRows),
                         SciCaseName);

// Inv before sin, cos or tan selects the inverse, whose result is given in the current angle mode:
// arccos 0 is 90 in degrees and 100 in grads. Arguments outside -1..1 for arcsin and arccos raise
// the invalid-operation box. arctan of 10^100 simply approaches a right angle, 1,5707963267949 in
// radians.
const std::vector<SciCase> kInverseCircularRows = {
    {"Inv sin 1 in degrees", "1 Inv sin", "90", {}},
    {"Inv cos 0 in degrees", "0 Inv cos", "90", {}},
    {"Inv tan 1 in degrees", "1 Inv tan", "45", {}},
    {"Inv sin 0,5 in degrees", "0 , 5 Inv sin", "30", {}},
    {"Inv cos -1 in degrees", "1 +/- Inv cos", "180", {}},
    {"Inv cos 0 in grads", "Grad 0 Inv cos", "100", {}},
    {"Inv tan 1 in grads", "Grad 1 Inv tan", "50", {}},
    {"Inv sin 1 in radians", "Rad 1 Inv sin", "1,5707963267949", {}},
    {"Inv cos -1 in radians", "Rad 1 +/- Inv cos", "3,14159265358979", {}},
    {"Inv tan of a huge number", "Rad 10 x^y 100 = Inv tan", "1,5707963267949", {}},
    {"Inv sin 2 is invalid", "2 Inv sin", "2", {kInvalid}},
    {"Inv cos -2 is invalid", "2 +/- Inv cos", "-2", {kInvalid}},
};
INSTANTIATE_TEST_SUITE_P(InverseCircular, TrigonometryRows, ::testing::ValuesIn(kInverseCircularRows), SciCaseName);

// Hyp selects sinh, cosh or tanh. tanh 20000 settles at exactly ±1 without error, although sinh of
// the same argument overflows. The overflow edge lies between 11357 and 11358: sinh 11357 ≈
// 9,58E4931 is still shown, while one unit more raises the overflow box and keeps the argument.
const std::vector<SciCase> kHyperbolicRows = {
    {"cosh 0", "0 Hyp cos", "1", {}},
    {"sinh 1", "1 Hyp sin", "1,1752011936438", {}},
    {"cosh 1", "1 Hyp cos", "1,54308063481524", {}},
    {"tanh 1", "1 Hyp tan", "0,761594155955765", {}},
    {"tanh 20000", "20000 Hyp tan", "1", {}},
    {"tanh -20000", "20000 +/- Hyp tan", "-1", {}},
    // Small arguments keep their digits.
    {"sinh 1E-15", "0 , 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 Hyp sin", "1E-15", {}},
    {"tanh 1E-15", "0 , 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 Hyp tan", "1E-15", {}},
    {"sinh -1E-15", "0 , 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 +/- Hyp sin", "-1E-15", {}},
    {"sinh 11357 is in range", "11357 Hyp sin", "9,58078246712971E4931", {}},
    {"sinh -11357 is in range", "11357 +/- Hyp sin", "-9,58078246712971E4931", {}},
    {"cosh -11357 is in range", "11357 +/- Hyp cos", "9,58078246712971E4931", {}},
    {"sinh 11358 overflows", "11358 Hyp sin", "11358", {kOverflow}},
    {"sinh -11358 overflows", "11358 +/- Hyp sin", "-11358", {kOverflow}},
    {"cosh -11358 overflows", "11358 +/- Hyp cos", "-11358", {kOverflow}},
    {"sinh -1E300 overflows", "10 x^y 300 = +/- Hyp sin", "-1E300", {kOverflow}},
};
INSTANTIATE_TEST_SUITE_P(Hyperbolic, TrigonometryRows, ::testing::ValuesIn(kHyperbolicRows), SciCaseName);

// arcosh is defined from 1 up, so 0,5 and -2 are invalid. artanh is defined strictly between -1
// and 1: ±1 are poles, reported as division by zero, and beyond them the operation is invalid.
// arsinh 1E300 ≈ ln(2·1E300) = 300·2,302585 + 0,693147 ≈ 691,4687, with no overflow on the way.
const std::vector<SciCase> kInverseHyperbolicRows = {
    {"arsinh 30", "30 Inv Hyp sin", "4,09462222433053", {}},
    {"arsinh -30", "30 +/- Inv Hyp sin", "-4,09462222433053", {}},
    {"arsinh 0", "0 Inv Hyp sin", "0", {}},
    {"arsinh 1E-15", "0 , 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 Inv Hyp sin", "1E-15", {}},
    {"arsinh 1E300", "10 x^y 300 = Inv Hyp sin", "691,468675078774", {}},
    {"arcosh 1", "1 Inv Hyp cos", "0", {}},
    {"arcosh 2", "2 Inv Hyp cos", "1,31695789692482", {}},
    {"arcosh 0,5 is invalid", "0 , 5 Inv Hyp cos", "0,5", {kInvalid}},
    {"arcosh -2 is invalid", "2 +/- Inv Hyp cos", "-2", {kInvalid}},
    {"artanh 0,5", "0 , 5 Inv Hyp tan", "0,549306144334055", {}},
    {"artanh 1E-15", "0 , 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 Inv Hyp tan", "1E-15", {}},
    {"artanh 1 is a pole", "1 Inv Hyp tan", "1", {kDivision}},
    {"artanh -1 is a pole", "1 +/- Inv Hyp tan", "-1", {kDivision}},
    {"artanh 2 is invalid", "2 Inv Hyp tan", "2", {kInvalid}},
};
INSTANTIATE_TEST_SUITE_P(InverseHyperbolic, TrigonometryRows, ::testing::ValuesIn(kInverseHyperbolicRows), SciCaseName);

// The angle mode plays no part in the hyperbolic functions.
TEST(Trigonometry, HyperbolicIgnoresTheAngleMode)
{
    // The same pair runs in each mode from a fresh SciRun. sinh 2 = (e² − e⁻²)/2 ≈ 3,62686, and
    // Inv Hyp sin on that result must give back 2, so neither direction may apply an angle
    // conversion.
    for (const char *mode : {"Deg", "Rad", "Grad"}) {
        SCOPED_TRACE(mode);
        SciRun run;
        run.Keys(mode);
        run.Keys("2 Hyp sin");
        EXPECT_EQ(run.Display(), "3,62686040784702");
        run.Keys("Inv Hyp sin");
        EXPECT_EQ(run.Display(), "2");
    }
}

// A trigonometric result becomes the right operand: 2 + 30 sin = adds 0,5 to 2. After 1,5 sin, the
// digit 2 discards the sine and begins a new number, which then takes its own comma to give 2,5.
const std::vector<SciCase> kResultIsTheRightOperandRows = {
    {"2 + sin 30", "2 + 30 sin =", "2,5", {}},
    {"a digit after sin starts anew with a comma", "1 , 5 sin 2 , 5", "2,5", {}},
};
INSTANTIATE_TEST_SUITE_P(ResultIsTheRightOperand, TrigonometryRows, ::testing::ValuesIn(kResultIsTheRightOperandRows),
                         SciCaseName);

// After 7 + 30 sin, the sine neither commits the pending addition nor replaces its left operand 7.
// Meanwhile the highlight moves to sin and RedKeys reports just sin.
TEST(Trigonometry, ResultIsTheRightOperand)
{
    SciRun run;
    run.Keys("7 + 30 sin");
    EXPECT_EQ(run.calc.PendingOp(), skAdd);
    EXPECT_EQ(run.calc.OperandText(), "7");
    EXPECT_EQ(run.calc.LastKey(), sk3); // a 0 after a digit keeps the last key
    EXPECT_EQ(run.calc.HighlightKey(), skSin);
    EXPECT_EQ(run.RedKeys(), "sin");
}

// Inv and Hyp are read by the next trigonometric key and unchecked by it,
// also when it used neither or found the display empty; a run-time error
// leaves both checked and everything else as before the key.
TEST(Trigonometry, InvAndHypAreOneShot)
{
    // The expected Inv and Hyp states after a script, and how many boxes the script raised.
    struct Row {
        const char *name;
        const char *script;
        bool invAfter;
        bool hypAfter;
        std::size_t boxes;
    };
    // An error keeps the switches as they stood: in the overflow row Inv was never pressed, so
    // only Hyp stays checked. A display of ( counts with the run-time errors, while an empty
    // display unchecks both, like a successful key.
    const Row rows[] = {
        {"read and unchecked", "2 Inv Hyp cos", false, false, 0},
        {"Hyp alone", "2 Hyp cos", false, false, 0},
        {"on an empty display", "Inv Hyp tan", false, false, 1},
        {"after an invalid operation", "0 , 5 Inv Hyp cos", true, true, 1},
        {"after a division by zero", "1 Inv Hyp tan", true, true, 1},
        {"after an overflow", "20000 Hyp sin", false, true, 1},
        {"after a text that is not a number", "( Inv Hyp sin", true, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.calc.InvChecked(), row.invAfter);
        EXPECT_EQ(run.calc.HypChecked(), row.hypAfter);
        EXPECT_EQ(run.BoxLines().size(), row.boxes);
    }

    // 5 1/x shows 0,2; three BackSpaces remove its characters and the fourth meets an empty
    // display. Inv Hyp sin then finds nothing: it shows the Enter number! info box, leaves
    // BackSpace highlighted and still unchecks both switches.
    SciRun empty;
    empty.Keys("5 1/x BackSpace BackSpace BackSpace BackSpace Inv Hyp sin");
    EXPECT_EQ(empty.BoxLines(), std::vector<std::string>{InfoBox("Enter number!")});
    EXPECT_EQ(empty.calc.HighlightKey(), skBackSpace);
    EXPECT_FALSE(empty.calc.InvChecked());
    EXPECT_FALSE(empty.calc.HypChecked());

    // artanh 1,5 is refused, and the checks cover the entry state that a following key depends on:
    // the comma flag, the highlight on the digit 5 and the value. 1,5 is exactly representable, so
    // comparing it with 1.5L is exact.
    SciRun failed;
    failed.Keys("1 , 5 Inv Hyp tan");
    EXPECT_EQ(failed.BoxLines(), std::vector<std::string>{kInvalid});
    EXPECT_EQ(failed.Display(), "1,5");
    EXPECT_TRUE(failed.calc.HasComma());
    EXPECT_EQ(failed.calc.HighlightKey(), sk5);
    EXPECT_EQ(failed.calc.DisplayValue(), 1.5L);
    EXPECT_TRUE(failed.calc.InvChecked());
    EXPECT_TRUE(failed.calc.HypChecked());
}

// A fresh run starts in degrees with Inv unchecked, and each mode key sets its mode outright
// rather than cycling.
TEST(Trigonometry, ModeControls)
{
    SciRun run;
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amDegrees);
    EXPECT_FALSE(run.calc.InvChecked());
    run.Keys("Rad");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amRadians);
    run.Keys("Grad");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amGrads);
    run.Keys("Deg");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amDegrees);

    run.Keys("Inv");
    EXPECT_TRUE(run.calc.InvChecked());
    EXPECT_FALSE(run.calc.HypChecked());
    // Inv and Hyp are toggles: the second Inv unchecks Inv, while the Hyp pressed between them
    // stays checked.
    run.Keys("Hyp Inv");
    EXPECT_FALSE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());

    // The mode controls leave the highlight; a trigonometric key keeps the
    // angle mode.
    run.Keys("Hyp 4 Rad Grad Inv Inv");
    // Here Hyp unchecks Hyp and the two Invs cancel, so the sin that follows is the plain sine of
    // 4 grads.
    EXPECT_EQ(run.calc.HighlightKey(), sk4);
    run.Keys("sin");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amGrads);
}

} // namespace
} // namespace vesk::testing
