// Number entry of the scientific core: digits, the lone zero, the comma, sign
// change, backspace and clear, the window's state at start, the key dispatch
// and the keyboard map.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vesk::testing {
namespace {

using enum TSciKey;

// Box text a key shows when it needs a value but the display is empty; rows that act on an empty
// display list it among their expected box lines.
const std::string kEnterNumber = InfoBox("Enter number!");

// One parameterised fixture serves both the Keys table and the KeyboardMap table, so each SciCase
// row becomes its own test named by SciCaseName.
class ScientificEntryRows : public ::testing::TestWithParam<SciCase> {};

// CheckCase runs the row's script on a fresh calculator and compares the display and the box
// lines; judging by the rows, an optional fifth field names the key drawn red and a sixth the
// bracket text.
TEST_P(ScientificEntryRows, ShowsTheRow) { CheckCase(GetParam()); }

// The lone zero refuses digits ("0 5 6" stays "0") until a comma follows ("0 , 7" gives "0,7").
// After = a digit replaces the result, while after ) a non-zero digit extends the bracket's value
// ("( 3 + 4 ) 4" gives 7 then "74") and a zero replaces it. A result is extended after a comma
// only if it has none: 9 sqrt gives 3, the comma makes "3,", 5 makes "3,5"; 30 sin gives "0,5",
// the comma is refused, and the next digit replaces the result.
const std::vector<SciCase> kKeysRows = {
    {"digits append", "1 2 , 5", "12,5", {}, "5"},
    {"the comma is drawn red", "1 2 ,", "12,", {}, ","},
    {"a second comma is refused and keeps the highlight", "1 2 , 5 ,", "12,5", {}, "5"},
    {"leading zeros are not typed", "0 0 7", "0", {}, "7"},
    {"a lone zero refuses digits", "0 5 6", "0"},
    {"zero, comma, digit", "0 , 7", "0,7"},
    {"zeros after a comma", "0 , 0 0 1", "0,001"},
    {"zeros after a digit", "1 0 0", "100", {}, "0"},
    {"a digit after an operator begins the right operand", "5 + 3", "3", {}, "3"},
    {"a digit after = begins a new number", "2 + 3 = 4", "4"},
    {"a zero after = begins a new number", "2 + 3 = 0", "0"},
    {"a digit replaces the bracket marker", "( 4", "4", {}, "4", "(=1"},
    {"comma after an operator is refused", "5 + ,", "5", {}, "+"},
    {"comma after = is refused", "2 + 3 = ,", "5", {}, "="},
    {"comma on an empty display", ",", "", {}, ""},
    {"backspace removes the comma, a comma is accepted again", "5 , 5 BackSpace BackSpace ,", "5,", {}, ","},
    {"sign change keeps the text as typed and the comma flag", "5 , +/- ,", "-5,", {}, "+/-"},
    {"sign change on an empty display", "+/-", "", {kEnterNumber}, ""},
    {"the highlight stays after Enter number!", "5 BackSpace +/-", "", {kEnterNumber}, "BackSpace"},
    {"digits extend a changed sign", "5 +/- 3", "-53"},
    {"backspace on an empty display", "BackSpace", "", {}, "BackSpace"},
    {"backspace on a result, digits append", "1 2 + 3 = BackSpace 7", "17"},
    {"backspace edits the bracket marker", "( BackSpace", "[1", {}, "BackSpace", "(=1"},
    {"a digit after ) extends the value", "( 3 + 4 ) 4", "74", {}, "4"},
    {"a zero after ) replaces the value", "( 3 + 4 ) 0", "0", {}, "0"},
    {"a comma after = does not make the next digit extend", "2 + 3 = , 5", "5"},
    {"a result without a comma is extended after a comma", "9 sqrt , 5", "3,5"},
    {"a result with a comma refuses a second", "3 0 sin ,", "0,5", {}, "sin"},
    {"after a refused comma the result is replaced", "3 0 sin , 7 +", "7"},
    {"a function result after a typed 0 takes the next digit", "0 cos 5", "5"},
    {"... and the digit keeps the pending operation", "2 + 0 sin 5 =", "7"},
    {"a coefficient after a first coefficient 0", "View>Quadratic 0 >> 2", "2"},
    {"clear", "2 X ( 3 + ( 4 Inv Hyp Clear", "", {}, "Clear", ""},
    {"a digit after clear", "2 + 3 Clear 4 =", "4"},
};
// The Keys prefix separates these rows from the KeyboardMap rows on the same fixture.
INSTANTIATE_TEST_SUITE_P(Keys, ScientificEntryRows, ::testing::ValuesIn(kKeysRows), SciCaseName);

// The left operand is taken when the first digit of the right operand arrives, not when the
// operator key is pressed: after "5 +" OperandText is still empty and only the 3 fills it with
// "5".
TEST(ScientificEntry, OperandIsTakenWhenTheRightOperandBegins)
{
    SciRun run;
    run.Keys("5 +");
    EXPECT_EQ(run.calc.OperandText(), "");
    run.Keys("3");
    EXPECT_EQ(run.calc.OperandText(), "5");
    EXPECT_EQ(run.calc.Operand(), 5);
    // LastKey follows the digit just typed, not the operator before it.
    EXPECT_EQ(run.calc.LastKey(), sk3);

    // A result is no left operand for the next number.
    run.Keys("= 4");
    EXPECT_EQ(run.calc.OperandText(), "");
    // After = the new number 4 stands alone, so the left operand is reset to the empty text and
    // the value 0.
    EXPECT_EQ(run.calc.Operand(), 0);

    // Nor is anything before a left bracket.
    run.Keys("X ( 2");
    EXPECT_EQ(run.calc.OperandText(), "");
    EXPECT_EQ(run.calc.Operand(), 0);
}

TEST(ScientificEntry, CommaFlag)
{
    SciRun run;
    run.Keys("5 , 5");
    EXPECT_TRUE(run.calc.HasComma());
    // The flag belongs to the number being typed: a new number, begun by a
    // digit after a result or by MR, takes its own comma...
    run.Keys("MR 4 ,");
    EXPECT_EQ(run.Display(), "4,");
    // MS stores the displayed 4, and the digit 2 after it still begins a number whose comma flag
    // starts cleared.
    run.Keys("MS 2 , 5");
    EXPECT_EQ(run.Display(), "2,5");
    // ... and so does the right operand after an operator key.
    run.Keys("+ 4 , 5");
    EXPECT_EQ(run.Display(), "4,5");
    // A second comma within one number is still refused.
    run.Keys(",");
    EXPECT_EQ(run.Display(), "4,5");
    // The refused comma leaves the flag set, so it keeps refusing until a new number begins.
    EXPECT_TRUE(run.calc.HasComma());
}

// The script leaves two open brackets, a pending x^y, a comma, Inv and Hyp, so that each piece of
// calculation state checked below is away from its default before Clear; the ASSERT stops the test
// if the setup did not reach depth 2.
TEST(ScientificEntry, ClearResetsTheCalculation)
{
    SciRun run;
    run.Keys("2 X ( 3 + ( 4 , x^y Inv Hyp");
    ASSERT_EQ(run.calc.BracketDepth(), 2);
    run.Keys("Clear");
    EXPECT_EQ(run.calc.BracketDepth(), 0);
    EXPECT_EQ(run.calc.BracketFrameCount(), 0);
    EXPECT_EQ(run.calc.LastKey(), skNone);
    EXPECT_EQ(run.calc.PendingOp(), skNone);
    // Clear is drawn red itself, while LastKey goes back to skNone as if nothing had been typed.
    EXPECT_EQ(run.calc.HighlightKey(), skClear);
    EXPECT_FALSE(run.calc.OuterPending());
    EXPECT_FALSE(run.calc.MulPending());
    EXPECT_FALSE(run.calc.AddPending());
    EXPECT_FALSE(run.calc.HasComma());
    EXPECT_EQ(run.calc.OperandText(), "");
    EXPECT_EQ(run.calc.Operand(), 0);
    EXPECT_FALSE(run.calc.InvChecked());
    EXPECT_FALSE(run.calc.HypChecked());
    EXPECT_EQ(run.calc.BracketText(), "");
    EXPECT_EQ(run.Display(), "");
}

// Memory (7, with its "M" indicator) and the angle mode chosen by Rad live outside the calculation
// that Clear resets.
TEST(ScientificEntry, ClearKeepsMemoryAndAngleMode)
{
    SciRun run;
    run.Keys("7 MS Rad 2 Clear");
    EXPECT_EQ(run.calc.Memory(), 7);
    EXPECT_EQ(run.calc.MemoryText(), "M");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amRadians);
}

// Pins the start-up state that ResetIsTheStartUpState compares against.
TEST(ScientificEntry, InitialState)
{
    SciRun run;
    const ScientificCalculator &calc = run.calc;
    // The cast relies on the keys 0 to kSciKeyCount-1 being in the order of kSciControls; the
    // trace names the key that fails.
    for (int i = 0; i < kSciKeyCount; ++i) {
        SCOPED_TRACE(kSciControls[i].name);
        EXPECT_TRUE(calc.ButtonEnabled(static_cast<TSciKey>(i)));
    }
    // skNext and skPrev lie outside the first kSciKeyCount keys, so they are checked on their own.
    EXPECT_TRUE(calc.ButtonEnabled(TSciKey::skNext));
    EXPECT_TRUE(calc.ButtonEnabled(TSciKey::skPrev)); // hidden, not disabled
    EXPECT_EQ(run.RedKeys(), "");
    EXPECT_EQ(calc.DisplayText(), "");
    EXPECT_EQ(calc.BracketText(), "");
    EXPECT_EQ(calc.MemoryText(), "");
    EXPECT_EQ(calc.AngleMode(), TAngleMode::amDegrees);
    EXPECT_FALSE(calc.InvChecked());
    EXPECT_FALSE(calc.HypChecked());
    EXPECT_TRUE(calc.ScientificViewChecked());
    EXPECT_FALSE(calc.QEquationViewChecked());
    EXPECT_FALSE(calc.QuadControlsShown());
    // The quadratic step and phase labels already hold their first texts although the quadratic
    // controls are not shown.
    EXPECT_EQ(calc.StepText(), "A:");
    EXPECT_EQ(calc.PhaseText(), "Input Value");
    EXPECT_TRUE(calc.BracketPanelEnabled());
    EXPECT_TRUE(calc.ModeControlsEnabled());
    EXPECT_EQ(calc.HighlightKey(), skNone);
    EXPECT_EQ(calc.LastKey(), skNone);
    EXPECT_EQ(calc.PendingOp(), skNone);
    EXPECT_EQ(calc.BracketDepth(), 0);
}

// Every key of the table runs its own handler: each key, clicked on a
// prepared display, leaves a different trace.
TEST(ScientificEntry, ClickKeyReachesEveryKey)
{
    // before is a key script run on a fresh calculator; display is what must show after the one
    // ClickKey.
    struct Row {
        TSciKey key;
        const char *before;
        const char *display;
    };
    // Each before is chosen so that this key's result differs from the others': digits after "0 ,"
    // show their own value ("0,7", even "0,0"); % on 16 gives 0 because no left operand exists; MR
    // on 12 gives 0 from the empty memory; + and - on "2 + 3" both finish the pending addition and
    // show 5.
    const Row rows[] = {
        {skBackSpace, "12", "1"},  {skClear, "12", ""},       {skSqrt, "16", "4"},
        {skPercent, "16", "0"},    {sk1DivX, "4", "0,25"},   {sk1, "0 ,", "0,1"},
        {sk2, "0 ,", "0,2"},       {sk3, "0 ,", "0,3"},       {sk4, "0 ,", "0,4"},
        {sk5, "0 ,", "0,5"},       {sk6, "0 ,", "0,6"},       {sk7, "0 ,", "0,7"},
        {sk8, "0 ,", "0,8"},       {sk9, "0 ,", "0,9"},       {sk0, "0 ,", "0,0"},
        {skChgSign, "12", "-12"},  {skComa, "12", "12,"},     {skAdd, "2 + 3", "5"},
        {skSubtract, "2 + 3", "5"}, {skMultiply, "2 X 3", "6"}, {skDivide, "6 / 3", "2"},
        {skEqual, "2 x^y 3", "8"}, {skMC, "12", "12"},        {skMR, "12", "0"},
        {skMS, "12", "12"},        {skMPlus, "12", "12"},     {skE, "", "2,71828182845905"},
        {skEX, "0", "1"},          {skSin, "90", "1"},        {skCos, "0", "1"},
        {skTan, "45", "1"},        {skPi, "", "3,14159265358979"}, {skLBracket, "", "[1]"},
        {skRBracket, "( 2", "2"},  {skXY, "2 x^y 3", "8"},    {skX3, "2", "8"},
        {skX2, "3", "9"},          {skLn, "1", "0"},          {skLg, "100", "2"},
        {skNFact, "4", "24"},
    };
    // Ties the row count to kSciKeyCount, so a key added to the enum fails the build until a row
    // is added here.
    static_assert(std::size(rows) == kSciKeyCount);
    for (const Row &row : rows) {
        SCOPED_TRACE(SciKeyInfo(row.key).name);
        SciRun run;
        run.Keys(row.before);
        // The click goes through RunGuarded with the run's dialogs, and the next check demands
        // that no row raises a box.
        RunGuarded(run.dialogs, [&] { run.calc.ClickKey(row.key); });
        EXPECT_EQ(run.Display(), row.display);
        EXPECT_EQ(run.BoxLines(), std::vector<std::string>{});
    }
}

// Quoted items are typed characters rather than key names, and Enter acts as = (its row highlights
// "="). Case matters: 'S' is the square root and 's' the sign change, and 'Q', 'D' and 'B' do
// nothing although 'd' and 'b' are mapped. In the Inv row '8' 'y' 'i' '3' Enter gives 2, the cube
// root of 8; the brackets row gives 2 to the power 3, which is 8.
const std::vector<SciCase> kKeyboardMapRows = {
    {"digits, operators and Enter", "'2' '+' '3' '*' '4' Enter", "14", {}, "="},
    {"minus and divide", "'8' '-' '6' '/' '2' Enter", "5"},
    {"S is the square root", "'9' 'S'", "3", {}, "sqrt"},
    {"s is the sign change", "'9' 's'", "-9", {}, "+/-"},
    {"comma and full stop", "'1' ',' '5' '+' '1' '.' '5' Enter", "3"},
    {"b is backspace", "'1' '2' 'b'", "1", {}, "BackSpace"},
    {"c is clear", "'1' '2' 'c'", "", {}, "Clear"},
    {"brackets and y", "'2' 'y' '(' '1' '+' '2' ')' Enter", "8"},
    {"m and n run Next and Prev in the scientific view", "'5' 'm'", "", {}, ">>"},
    {"an unmapped character does nothing", "'5' 'q' 'Q' 'D' 'B'", "5", {}, "5"},
    {"d r g select the angle mode", "'r' 'g' '1' '0' '0' 'I'", "1"},
    {"i toggles Inv", "'8' 'y' 'i' '3' Enter", "2"},
};
// Same fixture as the Keys rows, under its own prefix.
INSTANTIATE_TEST_SUITE_P(KeyboardMap, ScientificEntryRows, ::testing::ValuesIn(kKeyboardMapRows), SciCaseName);

// 'i' and 'h' toggle, so a second press unchecks them, while 'r', 'g' and 'd' each set one angle
// mode directly.
TEST(ScientificEntry, KeyboardMap)
{
    SciRun run;
    run.Keys("'i' 'h'");
    EXPECT_TRUE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());
    run.Keys("'i' 'h' 'r'");
    EXPECT_FALSE(run.calc.InvChecked());
    EXPECT_FALSE(run.calc.HypChecked());
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amRadians);
    run.Keys("'g'");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amGrads);
    run.Keys("'d'");
    EXPECT_EQ(run.calc.AngleMode(), TAngleMode::amDegrees);
    // The keyboard's own Backspace (code 8) has no entry.
    run.Keys("1 2");
    // Type sends the raw character code 8, which is not the mapped 'b', so "12" stays.
    run.Type('\b');
    EXPECT_EQ(run.Display(), "12");
}

// The keyboard reaches keys that the quadratic-equation view disables.
TEST(ScientificEntry, KeyboardReachesDisabledKeys)
{
    // In the quadratic view the + button is disabled, so the clicked "+" in "2 + 3" is ignored and
    // the digits run on to "23"; the typed '+' still adds, 23 + 3 = 26.
    SciRun run;
    run.Keys("View>Quadratic");
    ASSERT_FALSE(run.calc.ButtonEnabled(skAdd));
    run.Keys("2 + 3");
    EXPECT_EQ(run.Display(), "23");
    run.Keys("'+' 3 Enter");
    EXPECT_EQ(run.Display(), "26");
}

// Reset brings everything back to the start-up state: the calculation with its
// open brackets, the memory, the quadratic values and every control.
TEST(ScientificEntry, ResetIsTheStartUpState)
{
    // Compares a fresh run with a heavily used one getter by getter; the tuples group the checks
    // so a failure prints both sides whole.
    SciRun fresh;
    SciRun used;
    // Memory 5, radians, Inv, Hyp, two open brackets, then the quadratic view with coefficients
    // entered, so Reset has every kind of state to undo.
    used.Keys("5 MS Rad Inv Hyp 2 X ( 3 + ( 4 View>Quadratic 1 >> 2 >> 1 >> 2 , 5");
    ASSERT_EQ(used.calc.BracketDepth(), 2);
    // Reset is called on the calculator directly, not through a key.
    used.calc.Reset();
    const ScientificCalculator &a = fresh.calc;
    const ScientificCalculator &b = used.calc;
    EXPECT_EQ(b.BracketFrameCount(), 0);
    EXPECT_EQ(std::tuple(b.DisplayText(), b.BracketText(), b.MemoryText(), b.StepText(), b.PhaseText()),
              std::tuple(a.DisplayText(), a.BracketText(), a.MemoryText(), a.StepText(), a.PhaseText()));
    EXPECT_EQ(std::tuple(b.InvChecked(), b.HypChecked(), b.AngleMode(), b.ScientificViewChecked(),
                         b.QEquationViewChecked(), b.QuadControlsShown(), b.BracketPanelEnabled(),
                         b.ModeControlsEnabled()),
              std::tuple(a.InvChecked(), a.HypChecked(), a.AngleMode(), a.ScientificViewChecked(),
                         a.QEquationViewChecked(), a.QuadControlsShown(), a.BracketPanelEnabled(),
                         a.ModeControlsEnabled()));
    EXPECT_EQ(std::tuple(b.Operand(), b.OperandText(), b.HasComma(), b.Memory(), b.DisplayValue(), b.LastKey(),
                         b.PendingOp(), b.HighlightKey(), b.BracketDepth()),
              std::tuple(a.Operand(), a.OperandText(), a.HasComma(), a.Memory(), a.DisplayValue(), a.LastKey(),
                         a.PendingOp(), a.HighlightKey(), a.BracketDepth()));
    EXPECT_EQ(std::tuple(b.OuterPending(), b.MulPending(), b.AddPending(), b.QEA(), b.QEB(), b.QEC(), b.QEX1(),
                         b.QEX2()),
              std::tuple(a.OuterPending(), a.MulPending(), a.AddPending(), a.QEA(), a.QEB(), a.QEC(), a.QEX1(),
                         a.QEX2()));
    // Each button's enabled and red state must match the fresh run's as well.
    for (int i = 0; i < kSciButtonCount; ++i) {
        EXPECT_EQ(b.ButtonEnabled(static_cast<TSciKey>(i)), a.ButtonEnabled(static_cast<TSciKey>(i))) << i;
        EXPECT_EQ(b.ButtonRed(static_cast<TSciKey>(i)), a.ButtonRed(static_cast<TSciKey>(i))) << i;
    }
    // And it works on as a fresh one does.
    for (SciRun *run : {&fresh, &used})
        run->Keys("View>Scientific 2 + 3 X 4 =");
    EXPECT_EQ(used.Display(), fresh.Display());
}

} // namespace
} // namespace vesk::testing
