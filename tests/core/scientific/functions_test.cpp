// The unary function keys and the constant keys e and Pi of the scientific
// core: results, domain boxes, run-time errors, and what each key leaves of
// the calculation, Inv, Hyp and the highlight.
#include "core/keyscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::testing {
namespace {

using enum TSciKey;

// Domain errors come as error boxes and reset the calculation (see
// DomainErrorResetsAndHighlightsTheKey), while the overflow is a run-time box that leaves the
// display and state as they were.
const std::string kNegative = ErrorBox("Negative number!");
const std::string kDivision = ErrorBox("Division by zero is not permitted!");
const std::string kEnterNumber = InfoBox("Enter number!");
const std::string kOverflow = RunTimeBox("Floating point overflow.");

// One fixture for the six SciCase tables below; each is instantiated under its own prefix.
class FunctionKeysRows : public ::testing::TestWithParam<SciCase> {};

// The fourth field lists the expected box lines, empty when the key succeeds.
TEST_P(FunctionKeysRows, ShowsTheRow) { CheckCase(GetParam()); }

// Results show at most 15 significant digits with trailing zeros dropped: the square root of 2
// rounds to 1,41421356237310 and shows "1,4142135623731". % of 10 with 200 waiting gives 20, ten
// percent of 200, and = then adds it to give 220. The negative -2,5 gets the negative-number box
// before the integer test, and n! stays in range up to 1754.
const std::vector<SciCase> kResultsAndDomainBoxesRows = {
    {"square root of 4", "4 sqrt", "2", {}},
    {"square root of 0", "0 sqrt", "0", {}},
    {"square root of 2 shows 15 digits", "2 sqrt", "1,4142135623731", {}},
    {"square root of -4 is refused", "4 +/- sqrt", "", {kNegative}},
    {"1/x of 4", "4 1/x", "0,25", {}},
    {"1/x of 3", "3 1/x", "0,333333333333333", {}},
    {"1/x of 0 is refused", "0 1/x", "", {kDivision}},
    {"% without a left operand shows 0", "10 %", "0", {}},
    {"% of the left operand", "200 + 10 %", "20", {}},
    {"% serves as the right operand", "200 + 10 % =", "220", {}},
    {"x^3 of -2 keeps the sign", "2 +/- x^3", "-8", {}},
    {"x^3 of 1,5", "1 , 5 x^3", "3,375", {}},
    {"cube root of -8", "8 +/- Inv x^3", "-2", {}},
    {"cube root of 27", "27 Inv x^3", "3", {}},
    {"cube root of 2", "2 Inv x^3", "1,25992104989487", {}},
    {"x^2 of -3", "3 +/- x^2", "9", {}},
    {"square root by Inv x^2", "2 Inv x^2", "1,4142135623731", {}},
    {"Inv x^2 of 0", "0 Inv x^2", "0", {}},
    {"Inv x^2 of -4 is refused", "4 +/- Inv x^2", "", {kNegative}},
    {"Ln of 2", "2 Ln", "0,693147180559945", {}},
    {"Ln of 1", "1 Ln", "0", {}},
    {"Ln of 0 is refused", "0 Ln", "", {kNegative}},
    {"Ln of -1 is refused", "1 +/- Ln", "", {kNegative}},
    {"Inv Ln of 0", "0 Inv Ln", "1", {}},
    {"Inv Ln of 1 is e", "1 Inv Ln", "2,71828182845905", {}},
    {"Lg of 1000", "1000 Lg", "3", {}},
    {"Lg of 0,001", "0 , 0 0 1 Lg", "-3", {}},
    {"Lg of 0 is refused", "0 Lg", "", {kNegative}},
    {"Inv Lg of 2", "2 Inv Lg", "100", {}},
    {"Inv Lg of -2", "2 +/- Inv Lg", "0,01", {}},
    {"e^x of 0", "0 e^x", "1", {}},
    {"e^x of 1 equals the e key", "1 e^x", "2,71828182845905", {}},
    {"e^x of -1", "1 +/- e^x", "0,367879441171442", {}},
    {"n! of 0", "0 n!", "1", {}},
    {"n! of 5", "5 n!", "120", {}},
    {"n! of 20", "20 n!", "2,43290200817664E18", {}},
    {"n! of 1754, the largest in range", "1754 n!", "1,97926189010501E4930", {}},
    // Rounded once: with every partial product rounded the last digit is 3.
    {"n! of 921", "921 n!", "9,53148619587054E2331", {}},
    {"n! of 2,5 is refused", "2 , 5 n!", "", {"Error: Enter integer!"}},
    {"n! checks the sign first", "2 , 5 +/- n!", "", {kNegative}},
    {"e", "e", "2,71828182845905", {}},
    {"Pi", "Pi", "3,14159265358979", {}},
    {"e plus 1", "e + 1 =", "3,71828182845905", {}},
    {"Pi as the right operand", "2 X Pi =", "6,28318530717958", {}},
};
INSTANTIATE_TEST_SUITE_P(ResultsAndDomainBoxes, FunctionKeysRows, ::testing::ValuesIn(kResultsAndDomainBoxesRows),
                         SciCaseName);

// The box appears and the display keeps the argument, as in "11357 e^x" still showing "11357";
// 1755 n! overflows where 1754 did not.
const std::vector<SciCase> kRunTimeErrorsLeaveTheDisplayRows = {
    {"e^x beyond the range", "11357 e^x", "11357", {kOverflow}},
    {"Inv Ln beyond the range", "11357 Inv Ln", "11357", {kOverflow}},
    {"Inv Lg beyond the range", "4933 Inv Lg", "4933", {kOverflow}},
    {"x^2 beyond the range", "10 x^y 3000 = x^2", "1E3000", {kOverflow}},
    {"x^3 beyond the range", "10 x^y 2000 = x^3", "1E2000", {kOverflow}},
    {"n! of 1755 overflows", "1755 n!", "1755", {kOverflow}},
};
INSTANTIATE_TEST_SUITE_P(RunTimeErrorsLeaveTheDisplay, FunctionKeysRows, ::testing::ValuesIn(kRunTimeErrorsLeaveTheDisplayRows),
                         SciCaseName);

// The inverse logarithms and e^x are the exponential itself, not a power
// through its reciprocal: a very negative x gives a tiny number or 0.
const std::vector<SciCase> kVeryNegativeExponentsUnderflowQuietlyRows = {
    {"e^x of -11357 is subnormal", "11357 +/- e^x", "5,2187804254551E-4933", {}},
    {"e^x of -20000", "20000 +/- e^x", "0", {}},
    {"Inv Ln of -20000", "20000 +/- Inv Ln", "0", {}},
    {"Inv Lg of -4933", "4933 +/- Inv Lg", "1E-4933", {}},
    {"Inv Lg of -6000", "6000 +/- Inv Lg", "0", {}},
    {"Inv Lg of -300", "300 +/- Inv Lg", "1E-300", {}},
};
INSTANTIATE_TEST_SUITE_P(VeryNegativeExponentsUnderflowQuietly, FunctionKeysRows, ::testing::ValuesIn(kVeryNegativeExponentsUnderflowQuietlyRows),
                         SciCaseName);

// The integer test of n! reads the value, not the comma; the product stops
// at the overflow instead of running up to a huge argument.
const std::vector<SciCase> kFactorialTestsTheValueRows = {
    {"2 with a trailing comma is an integer", "2 , n!", "2", {}},
    {"1E-5 is not an integer", "1 / 100000 = n!", "", {"Error: Enter integer!"}},
    {"0,5 is not an integer", "0 , 5 n!", "", {"Error: Enter integer!"}},
    {"1E20 overflows at once", "10 x^y 20 = n!", "1E20", {kOverflow}},
    {"1E4000 overflows at once", "10 x^y 4000 = n!", "1E4000", {kOverflow}},
    {"negative zero is 0", "0 +/- n!", "1", {}},
};
INSTANTIATE_TEST_SUITE_P(FactorialTestsTheValue, FunctionKeysRows, ::testing::ValuesIn(kFactorialTestsTheValueRows),
                         SciCaseName);

// Every before leaves an open bracket with 5 + pending, and Hyp is checked just before the key;
// the domain box must then reset all of it as Clear would.
TEST(FunctionKeys, DomainErrorResetsAndHighlightsTheKey)
{
    struct Row {
        const char *name;
        const char *before; // an open bracket and a pending addition
        const char *key;
        std::string red;
    };
    const Row rows[] = {
        {"square root", "( 5 + 4 +/-", "sqrt", "sqrt"},
        {"1/x", "( 5 + 0", "1/x", "1/x"},
        {"Inv x^2", "( 5 + 4 +/- Inv", "x^2", "x^2"},
        {"Ln", "( 5 + 0", "Ln", "Ln"},
        {"Lg", "( 5 + 0", "Lg", "Lg"},
        {"n! of a fraction", "( 5 + 0 , 5", "n!", "n!"},
        {"n! of a negative", "( 5 + 1 +/-", "n!", "n!"},
    };
    // A fresh SciRun per row keeps the rows from sharing state.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SciRun run;
        run.Keys(row.before);
        run.Keys("Hyp");
        run.Keys(row.key);
        // Exactly one box; a second box or none stops this row.
        ASSERT_EQ(run.BoxLines().size(), 1U);
        EXPECT_EQ(run.Display(), "");
        EXPECT_EQ(run.calc.BracketText(), "");
        EXPECT_EQ(run.calc.BracketDepth(), 0);
        EXPECT_EQ(run.calc.BracketFrameCount(), 0);
        EXPECT_EQ(run.calc.PendingOp(), skNone);
        EXPECT_EQ(run.calc.LastKey(), skNone);
        EXPECT_TRUE(run.calc.OperandText().empty());
        EXPECT_FALSE(run.calc.AddPending());
        EXPECT_FALSE(run.calc.InvChecked());
        EXPECT_FALSE(run.calc.HypChecked());
        EXPECT_FALSE(run.calc.HasComma());
        // Unlike Clear, the failing key itself is drawn red.
        EXPECT_EQ(run.RedKeys(), row.red);
    }
}

// The result stands for the number being entered: the pending operation and
// its left operand stay.
const std::vector<SciCase> kResultIsTheRightOperandRows = {
    {"square root inside an addition", "5 + 16 sqrt =", "9", {}},
    {"x^2 binds to the number, not the sum", "2 + 3 x^2 =", "11", {}},
    {"n! inside a product", "2 X 3 n! =", "12", {}},
    {"Ln inside a bracket", "2 X ( 1 Inv Ln - 1 ) =", "3,4365636569181", {}},
    {"a digit after a function replaces its result", "5 + 4 sqrt 7 =", "12", {}},
};
INSTANTIATE_TEST_SUITE_P(ResultIsTheRightOperand, FunctionKeysRows, ::testing::ValuesIn(kResultIsTheRightOperandRows),
                         SciCaseName);

// The script leaves an open bracket and an empty display with Inv and Hyp checked. tidiesUp keys
// clear the bracket text and uncheck both toggles, yet the depth stays 1; readsInv keys uncheck
// only Inv. x^3 (false, true) thus ends with Inv off, Hyp on and the bracket text kept.
TEST(FunctionKeys, EmptyDisplay)
{
    struct Row {
        const char *key;
        bool tidiesUp; // unchecks Inv and Hyp through the empty-display rule
        bool readsInv; // unchecks Inv afterwards
    };
    const Row rows[] = {
        {"sqrt", true, false}, {"%", false, false},  {"1/x", true, false}, {"x^3", false, true},
        {"x^2", true, true},   {"Ln", true, true},   {"Lg", true, true},   {"e^x", false, false},
        {"n!", true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        SciRun run;
        // The two backspaces remove the comma and the 7, so the display is empty while the bracket
        // stays open.
        run.Keys("( 7 , BackSpace BackSpace Inv Hyp");
        const std::string bracket = run.calc.BracketText();
        ASSERT_EQ(run.Display(), "");
        const TSciKey highlight = run.calc.HighlightKey();
        const bool hasComma = run.calc.HasComma();
        run.Key(row.key);
        EXPECT_EQ(run.BoxLines(), std::vector<std::string>{kEnterNumber});
        EXPECT_EQ(run.Display(), "");
        EXPECT_EQ(run.calc.HighlightKey(), highlight);
        EXPECT_EQ(run.calc.HasComma(), hasComma);
        // Inv survives only keys that neither tidy up nor read it, such as % and e^x.
        EXPECT_EQ(run.calc.InvChecked(), !row.tidiesUp && !row.readsInv);
        EXPECT_EQ(run.calc.HypChecked(), !row.tidiesUp);
        EXPECT_EQ(run.calc.BracketText(), row.tidiesUp ? "" : bracket);
        EXPECT_EQ(run.calc.BracketDepth(), 1);
    }
}

// Only keys with an inverse (x^3, x^2, Ln, Lg) consume Inv; the others, e^x included, leave it
// checked.
TEST(FunctionKeys, InvIsReadOnlyByItsKeys)
{
    struct Row {
        const char *script;
        bool invAfter;
    };
    const Row rows[] = {
        {"Inv 4 sqrt", true},  {"Inv 4 1/x", true},   {"Inv 4 e^x", true},  {"Inv 4 n!", true},
        {"Inv 4 %", true},     {"Inv e", true},       {"Inv Pi", true},     {"Inv 4 x^3", false},
        {"Inv 4 x^2", false},  {"Inv 4 Ln", false},   {"Inv 4 Lg", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.calc.InvChecked(), row.invAfter);
        EXPECT_TRUE(run.BoxLines().empty());
    }
}

TEST(FunctionKeys, RunTimeErrorKeepsStateOfTheKey)
{
    SciRun run;
    // Inv Ln of 11357 overflows after 5 + is pending: the toggles stay checked, the highlight
    // stays on the last digit 7, and the addition and its left operand 5 survive.
    run.Keys("5 + 1 1 3 5 7 Inv Hyp Ln");
    EXPECT_EQ(run.BoxLines(), std::vector<std::string>{kOverflow});
    EXPECT_EQ(run.Display(), "11357");
    EXPECT_TRUE(run.calc.InvChecked());
    EXPECT_TRUE(run.calc.HypChecked());
    EXPECT_EQ(run.calc.HighlightKey(), sk7);
    EXPECT_EQ(run.calc.DisplayValue(), 11357);
    EXPECT_EQ(run.calc.PendingOp(), skAdd);
    EXPECT_EQ(run.calc.OperandText(), "5");

    // The highlight and FHasComma after a comma stay too.
    SciRun comma;
    // 1755 n! overflows, and the display keeps "1755," with its comma.
    comma.Keys("1 7 5 5 , n!");
    EXPECT_EQ(comma.Display(), "1755,");
    EXPECT_TRUE(comma.calc.HasComma());
    EXPECT_EQ(comma.calc.HighlightKey(), skComa);
}

// With the % row: 50 % of 2 gives 1, BackSpace empties the display, 5 is typed and the comma stays
// refused because the flag from "50," was kept.
const std::vector<SciCase> kCommaFlagAfterTheKeyRows = {
    // The flag shows where the result is edited further: sqrt and x^2
    // clear it, so the edited result takes a comma...
    {"after square root", "9 , sqrt BackSpace 5 ,", "5,", {}},
    {"after x^2", "3 , x^2 BackSpace 5 ,", "5,", {}},
    // ... while n! and % leave it, and a comma typed before still refuses
    // one.
    {"after n!", "3 , n! BackSpace 5 ,", "5", {}},
    {"after %", "2 + 5 0 , % BackSpace 5 ,", "5", {}},
    // A new number always takes its own comma.
    {"a new number after n!", "2 , n! 3 , 5", "3,5", {}},
};
INSTANTIATE_TEST_SUITE_P(CommaFlagAfterTheKey, FunctionKeysRows, ::testing::ValuesIn(kCommaFlagAfterTheKeyRows),
                         SciCaseName);

// A function key takes the highlight but leaves LastKey on the digit it worked on, while e and Pi
// set both because they enter a number.
TEST(FunctionKeys, HighlightAndLastKey)
{
    struct Row {
        const char *script;
        TSciKey highlight;
        TSciKey lastKey;
    };
    const Row rows[] = {
        {"4 sqrt", skSqrt, sk4},  {"4 %", skPercent, sk4}, {"4 1/x", sk1DivX, sk4},
        {"4 x^3", skX3, sk4},     {"4 x^2", skX2, sk4},    {"4 Ln", skLn, sk4},
        {"4 Lg", skLg, sk4},      {"4 e^x", skEX, sk4},    {"4 n!", skNFact, sk4},
        {"4 + e", skE, skE},      {"4 + Pi", skPi, skPi},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.calc.HighlightKey(), row.highlight);
        EXPECT_EQ(run.calc.LastKey(), row.lastKey);
    }
}

// e and Pi start a new number: right after an operator the display becomes
// the left operand, after anything else the left operand is dropped.
TEST(FunctionKeys, ConstantKeysEnterANumber)
{
    struct Row {
        const char *script;
        std::string operandText;
        Extended operand;
    };
    // In "5 + 3 Pi" the 3 already took 5 as the left operand and Pi only replaces the 3; in "5 Pi"
    // no operator waits, so the 5 is dropped.
    const Row rows[] = {
        {"5 + Pi", "5", 5},
        {"5 x^y e", "5", 5},
        {"5 Pi", "", 0},
        {"5 + 3 Pi", "5", 5},
        {"( Pi", "", 0},
        {"e", "", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        SciRun run;
        run.Keys(row.script);
        EXPECT_EQ(run.calc.OperandText(), row.operandText);
        EXPECT_EQ(run.calc.Operand(), row.operand);
    }

    // No display value is read: the keys work on an empty display.
    SciRun empty;
    // BackSpace empties the display first, and Pi still shows its value with no box, unlike the
    // function keys.
    empty.Keys("5 BackSpace Pi");
    EXPECT_EQ(empty.Display(), "3,14159265358979");
    EXPECT_TRUE(empty.BoxLines().empty());
}

} // namespace
} // namespace vesk::testing
