// The bracket keys of the scientific core: nesting, the outer operation after
// a closed bracket, the empty bracket, the bracket panel, the direct repaint
// of the two bracket keys and the error endings.
#include "core/keyscript.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

using enum TSciKey;

// These are whole lines as SciRun::BoxLines writes them: ErrorBox adds the "Error: " title and the
// "Start again." line, and RunTimeBox adds the application title. A row's boxes are compared as
// full texts.
const std::string kDivision = ErrorBox("Division by zero is not permitted!");
const std::string kEven = ErrorBox("Negative base and even exponent!");
const std::string kOverflow = RunTimeBox("Floating point overflow.");

// Each SciCase row of kKeysRows runs as its own test through CheckCase, on a fresh SciRun, so no
// row sees the state left by another.
class ScientificBracketsRows : public ::testing::TestWithParam<SciCase> {};

TEST_P(ScientificBracketsRows, ShowsTheRow) { CheckCase(GetParam()); }

// Each row gives name, keys, display and boxes, then optionally the red tokens and the bracket
// panel. Boxes are always compared, so {} means no box at all. A red or panel left out is not
// checked, while "" demands none. In "nested brackets count down", ( ( 2 + 3 ) closes one of two
// brackets, so the panel reads "(=1".
const std::vector<SciCase> kKeysRows = {
    {"a closed bracket shows its value", "2 X ( 3 + 4 )", "7", {}, ")", ""},
    {"the outer X at =", "2 X ( 3 + 4 ) =", "14", {}, "=", ""},
    {"the outer X at +", "2 X ( 3 + 4 ) + 1 =", "15"},
    {"the outer X at x^y lets X wait", "1 + 2 X ( 3 ) x^y 2 =", "19"},
    {"the outer + at X lets + wait", "10 - ( 2 ) X 3 =", "4"},
    {"the outer - at =", "10 - ( 2 + 3 ) =", "5"},
    {"the outer / at X", "12 / ( 1 + 1 ) X 3 =", "18"},
    {"the outer x^y at =", "2 x^y ( 1 + 2 ) =", "8"},
    {"the outer x^y at X", "2 x^y ( 1 + 2 ) X 2 =", "16"},
    {"the outer x^y at +", "2 x^y ( 1 + 2 ) + 1 =", "9"},
    {"the outer x^y at x^y", "2 x^y ( 1 + 2 ) x^y 2 =", "64"},
    {"the outer x^y with Inv", "8 x^y ( 1 + 2 ) Inv =", "2"},
    {"nested brackets count down", "( ( 2 + 3 )", "5", {}, ")", "(=1"},
    {"nested brackets close", "( ( 2 + 3 ) )", "5", {}, ")", ""},
    {"the outer operation across two brackets", "2 + ( ( 3 ) ) =", "5"},
    {"a second ) performs the outer operation", "( 2 + ( 3 ) )", "5"},
    {"an inner bracket inside a product", "( 2 X ( 3 + 4 ) ) x^y 2 =", "196"},
    {"a bracket without an outer operator", "( 2 X 3 ) x^y 2 =", "36"},
    {"a number before the bracket is dropped", "5 ( 4 ) =", "4"},
    {"= inside a bracket", "( 2 + 3 =", "5", {}, "=", "(=1"},
    {"= inside, then )", "( 2 + 3 = )", "5", {}, ")", ""},
    {"( shows the marker", "(", "[1]", {}, "(", "(=1"},
    {"( ( shows the second marker", "2 + ( (", "[2]", {}, "(", "(=2"},
    {"an empty bracket", "( )", "", {}, ")", ""},
    {"an inner empty bracket", "( ( )", "", {}, ")", "(=1"},
    {"an empty bracket drops the outer operation", "2 X ( ) 3 =", "3"},
    {"a ) on an empty display closes", "( 5 BackSpace )", "", {}, "BackSpace )", ""},
    {") with nothing open", "7 )", "7", {}, "7 )", ""},
    {") with nothing open after =", "2 + 3 = )", "5", {}, "= )"},
    {"the marker edited by backspace is no number", "( BackSpace )", "[1",
     {RunTimeBox("'[1' is not a valid floating point value.")}, "BackSpace", "(=1"},
    {"( after a marker edited by backspace", "( BackSpace (", "[1",
     {RunTimeBox("'[1' is not a valid floating point value.")}, "BackSpace", "(=1"},
    {"division by zero in a bracket", "( 1 / 0 )", "", {kDivision}, "", ""},
    {"after the error ) changes only the colours", "( 1 / 0 ) )", "", {kDivision}, ")", ""},
    {"a refused root in a bracket", "( 8 +/- Inv x^y 2 )", "", {kEven}, "", ""},
    {"the outer division by zero", "1 / ( 2 - 2 ) =", "", {kDivision}, "", ""},
    {"the outer division by zero at X", "1 / ( 2 - 2 ) X", "", {kDivision}, "", ""},
    {"a digit after ) extends it", "2 X ( 7 ) 5 =", "150"},
    {"the bracket value without operator", "5 ( 4 ) 3 +", "43"},
    {"a bracket after = restores no left operand", "2 + 3 = ( 4 ) 3 +", "43"},
};
// SciCaseName turns each row's name into the test name, prefixed by Keys.
INSTANTIATE_TEST_SUITE_P(Keys, ScientificBracketsRows, ::testing::ValuesIn(kKeysRows), SciCaseName);

TEST(ScientificBrackets, FramesFollowTheDepth)
{
    // Three brackets are opened, each with a frame. The inner 5 ) closes one and restores 4 X as
    // the outer operation. The next ) gives 4 X 5 = 20 and restores 3 +. The last ) gives 3 + 20 =
    // 23, and = performs the outer 2 X 23 = 46.
    SciRun run;
    run.Keys("2 X ( 3 + ( 4 X (");
    EXPECT_EQ(run.calc.BracketDepth(), 3);
    EXPECT_EQ(run.calc.BracketFrameCount(), 3);
    run.Keys("5 )");
    EXPECT_EQ(run.calc.BracketDepth(), 2);
    EXPECT_EQ(run.calc.BracketFrameCount(), 2);
    EXPECT_EQ(run.calc.BracketText(), "(=2");
    // The restored outer operation: 4 X.
    EXPECT_TRUE(run.calc.OuterPending());
    // OuterValue is the left operand saved when the bracket opened; Operand and OperandText now
    // hold the same 4.
    EXPECT_EQ(run.calc.OuterValue(), 4);
    EXPECT_EQ(run.calc.PendingOp(), skMultiply);
    EXPECT_EQ(run.calc.Operand(), 4);
    EXPECT_EQ(run.calc.OperandText(), "4");
    run.Keys(")");
    // 4 X 5 = 20, then the outer 3 +.
    EXPECT_EQ(run.Display(), "20");
    EXPECT_EQ(run.calc.PendingOp(), skAdd);
    EXPECT_EQ(run.calc.Operand(), 3);
    run.Keys(") =");
    EXPECT_EQ(run.Display(), "46");
    EXPECT_EQ(run.calc.BracketDepth(), 0);
    EXPECT_EQ(run.calc.BracketFrameCount(), 0);
    EXPECT_EQ(run.calc.BracketText(), "");
}

TEST(ScientificBrackets, ClearReleasesEveryFrame)
{
    // Clear drops all three frames at once. A later ) then finds nothing open, leaves the empty
    // display as it is and only changes the colours, so Clear and ) are red.
    SciRun run;
    run.Keys("( 1 + ( 2 X ( 3");
    ASSERT_EQ(run.calc.BracketFrameCount(), 3);
    run.Keys("Clear");
    EXPECT_EQ(run.calc.BracketFrameCount(), 0);
    EXPECT_EQ(run.calc.BracketDepth(), 0);
    EXPECT_EQ(run.calc.BracketText(), "");
    run.Keys(")");
    EXPECT_EQ(run.Display(), "");
    EXPECT_EQ(run.RedKeys(), "Clear )");
}

// Inv is unchecked by ), also when nothing is open; Hyp is left alone.
TEST(ScientificBrackets, RightBracketUnchecksInv)
{
    SciRun run;
    // Hyp is checked and then left alone by ), while Inv is unchecked even though no bracket is
    // open; the display keeps 7.
    run.Keys("7 Inv Hyp )");
    EXPECT_FALSE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());
    EXPECT_EQ(run.Display(), "7");
}

// The left bracket neither reads Inv nor changes the operand.
TEST(ScientificBrackets, LeftBracketKeepsInvAndOperand)
{
    SciRun run;
    // ( after the 3 leaves the pending + untouched in OperandText "2". PendingOp reads skNone, so
    // the bracket does not start an outer operation here.
    run.Keys("2 + 3 Inv (");
    EXPECT_TRUE(run.calc.InvChecked());
    EXPECT_EQ(run.calc.OperandText(), "2");
    EXPECT_EQ(run.calc.PendingOp(), skNone);
    EXPECT_FALSE(run.calc.OuterPending());
}

// A trap at ) ends the key at the failing step: nothing is restored or
// removed and the display keeps its text.
TEST(ScientificBrackets, RunTimeErrorAtRightBracket)
{
    SciRun run;
    // 10 x^y 5000 overflows when ) performs it, so the key stops with the frame, the panel and the
    // pending x^y in place. Three BackSpaces turn "5000" into "5". Then ) gives 10^5 = 100000, and
    // = performs the outer 2 X 100000 = 200000.
    run.Keys("2 X ( 10 x^y 5000 )");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{kOverflow});
    EXPECT_EQ(run.Display(), "5000");
    EXPECT_EQ(run.calc.BracketDepth(), 1);
    EXPECT_EQ(run.calc.BracketFrameCount(), 1);
    EXPECT_EQ(run.calc.BracketText(), "(=1");
    EXPECT_EQ(run.calc.PendingOp(), skXY);
    // Only the 0 key, the last one clicked before the failing ), is red: the trap ended ) before
    // it recoloured anything.
    EXPECT_EQ(run.RedKeys(), "0");
    run.Keys("BackSpace BackSpace BackSpace ) =");
    EXPECT_EQ(run.Display(), "200000");
}

// The panel counts from the depth, so it stays exact beyond 99.
TEST(ScientificBrackets, PanelBeyondNinetyNine)
{
    // 120 brackets are opened. The display marker shows the full depth, "[120]", and the panel
    // counts down with every ). One ) gives 119, 19 more give 100, the next gives 99, and 99 more
    // close all 120. The display keeps the 1 typed inside.
    SciRun run;
    for (int i = 0; i < 120; ++i)
        run.Key("(");
    EXPECT_EQ(run.calc.BracketText(), "(=120");
    EXPECT_EQ(run.Display(), "[120]");
    run.Key("1");
    run.Key(")");
    EXPECT_EQ(run.calc.BracketText(), "(=119");
    for (int i = 0; i < 19; ++i)
        run.Key(")");
    EXPECT_EQ(run.calc.BracketText(), "(=100");
    run.Key(")");
    EXPECT_EQ(run.calc.BracketText(), "(=99");
    for (int i = 0; i < 99; ++i)
        run.Key(")");
    EXPECT_EQ(run.calc.BracketText(), "");
    EXPECT_EQ(run.calc.BracketDepth(), 0);
    EXPECT_EQ(run.Display(), "1");
}

// An emptied panel stays empty while brackets are open (the empty-display
// rule empties it); ) does not bring the count back.
TEST(ScientificBrackets, EmptiedPanelStaysEmpty)
{
    SciRun run;
    // BackSpace empties the display, and + on an empty display empties the panel while both
    // brackets stay open. The later 4 ) lowers the depth to 1, but the panel is not written again.
    run.Keys("( ( 5 BackSpace +");
    ASSERT_EQ(run.calc.BracketText(), "");
    ASSERT_EQ(run.calc.BracketDepth(), 2);
    run.Keys("4 )");
    EXPECT_EQ(run.calc.BracketText(), "");
    EXPECT_EQ(run.calc.BracketDepth(), 1);
}

// Many open brackets, released at Clear and at destruction without deep
// recursion (a million frames released one inside the other overflow the
// stack).
TEST(ScientificBrackets, DeepNesting)
{
    // The clicks call the core directly, without the guard. The inner block checks that Clear
    // frees 1000 frames. The million-frame core is then released by reset, and no box is expected
    // from either release.
    RecordingDialogService dialogs;
    {
        ScientificCalculator calc(dialogs);
        for (int i = 0; i < 1000; ++i)
            calc.btnLBracketClick();
        calc.btnClearClick();
        EXPECT_EQ(calc.BracketFrameCount(), 0);
    }
    constexpr int kDepth = 1000000;
    // The core is kept on the heap so that only the frames' release is tested against the stack,
    // not the object itself.
    auto calc = std::make_unique<ScientificCalculator>(dialogs);
    for (int i = 0; i < kDepth; ++i)
        calc->btnLBracketClick();
    EXPECT_EQ(calc->BracketDepth(), kDepth);
    EXPECT_EQ(calc->BracketFrameCount(), kDepth);
    calc.reset();
    EXPECT_TRUE(dialogs.boxes.empty());
}

} // namespace
} // namespace vesk::testing
