#include "core/standard/standardcore.h"

#include "core/floating/checkedfloat.h"
#include "core/decimal/decimalarith.h"
#include "core/messages/messages.h"
#include "core/display/numbertext.h"
#include "core/display/pastetext.h"

// Every key follows the pattern of numberentry.h: the display text T in, the
// text R out. The display is written last and every field is assigned only
// after the checked computation that feeds it, so a run-time error thrown on
// the way (a text that is not a number, a result outside the Double range)
// leaves the display and every field not yet assigned as they were.

namespace vesk {

namespace {

bool IsOperatorKey(TStdKey key) { return StdEntryTraits::IsOperatorKey(key); }

} // namespace

StandardCalculator::StandardCalculator(IDialogService &dialogs) : Entry(dialogs)
{
    InitKeyTableAndState();
}

// The key table itself is kStdControls (controls.h); the form builds its
// buttons from it in TStdKey order.
void StandardCalculator::InitKeyTableAndState()
{
    ResetCalculation(TStdKey::stdNone);
    FMemory = 0;
    FDisplayValue = 0;
    FRepeatOperand = 0;
    FDisplayText.clear();
    FMemoryText.clear();
}

// Click handlers: T in, R out.

void StandardCalculator::btnClearClick()
{
    FDisplayText = ClearCalculation();
}


void StandardCalculator::ClickKey(TStdKey key)
{
    // The handlers in TStdKey order: the common keys, with this window's own.
    using C = StandardCalculator;
    static constexpr auto kHandlers = CommonKeyHandlers({&C::btnClearClick, &C::btnSqrtClick, &C::btnPercentClick,
                                                         &C::btn1DivXClick, &C::btnPlusClick, &C::btnMinusClick,
                                                         &C::btnMultiplyClick, &C::btnDivideClick, &C::btnEqualClick});
    static_assert(kHandlers.size() == kStdKeyCount, "one handler for every key of the table");
    if (key != TStdKey::stdNone)
        (this->*kHandlers[StdKeyIndex(key)])();
}

void StandardCalculator::FormKeyPress(char key)
{
    // Case-sensitive: "c" is Clear, "C" is MS; Enter (13) is "=".
    ClickKey(StdKeyForChar(key));
}

// Shared routines.

void StandardCalculator::ResetAfterError(const std::string &message)
{
    // The calculation ends with the box: its line, then nothing of it.
    EndWithErrorBox(message);
    // FMemory, the indicator, FDisplayValue and FRepeatOperand stay; the
    // caller leaves R empty, so the display is emptied.
    ResetCalculation(TStdKey::stdNone);
}

std::string StandardCalculator::ClearCalculation()
{
    ResetCalculation(TStdKey::stdClear);
    return {};
}

// The calculation and its tape line end; the memory, the display value and
// the repeat operand stay.
void StandardCalculator::ResetCalculation(TStdKey highlight)
{
    FTapeLine.Clear();
    FOperand = 0;
    FOperandText.clear();
    FHasComma = false;
    FNumberAfterEqual = false;
    FLastKey = TStdKey::stdNone;
    FPendingOp = TStdKey::stdNone;
    SetHighlight(highlight);
}

// Arithmetic. Every result of + - X / and percent is the exact result of the
// operands' decimals, rounded once; a result beyond the Double range throws
// before any field changes.

std::string StandardCalculator::ApplyOperator(const std::string &text, TStdKey key)
{
    if (!ReadDisplayValue(text))
        return {};
    if (FTape)
        FTapeLine.BeginOperator(text);
    std::string R;
    // A number just entered or recalled (a trailing comma completes it too)
    // finishes the pending operation; after an operator, "=" or at the start
    // the new operator just replaces the pending one.
    const bool numberEntered = IsNumberEntered(FLastKey);
    if (numberEntered)
        R = ApplyPendingOp(text);
    else
        R = text;
    // Also after the division-by-zero reset: the pressed operator is then
    // pending and highlighted on an empty display.
    FHasComma = false;
    FNumberAfterEqual = false;
    FLastKey = key;
    FPendingOp = key;
    SetHighlight(key);
    if (R.empty())
        FTapeLine.EndKey(); // the line is written
    else if (FTape)
        FTapeLine.EndOperator(StdKeyInfo(key).token, TapeLine::LeftOperand::Level); // left to right
    return R;
}

namespace {

dec::DoubleResult Operate(TStdKey op, Double left, Double right)
{
    switch (op) {
    case TStdKey::stdPlus: return dec::AddDouble(left, right);
    case TStdKey::stdMinus: return dec::SubtractDouble(left, right);
    case TStdKey::stdMultiply: return dec::MultiplyDouble(left, right);
    default: return dec::DivideDouble(left, right);
    }
}

} // namespace

std::string StandardCalculator::ApplyPendingOp(const std::string &text)
{
    // Without a left operand (a new number begun after "=" or a function key
    // forgets it) there is nothing to compute: the number stands as it is.
    if (FPendingOp == TStdKey::stdNone || FOperandText.empty())
        return text;
    if (!IsOperatorKey(FPendingOp))
        return text;
    if (FPendingOp == TStdKey::stdDivide && FDisplayValue == 0) {
        ResetAfterError(kDivisionByZero);
        return {};
    }
    return ShowResult(Operate(FPendingOp, FOperand, FDisplayValue));
}

// A result is shown from the exact value rounded to Extended and stored
// rounded to Double, so the display's 15 digits are those of the exact
// result.
std::string StandardCalculator::ShowResult(const dec::DoubleResult &result)
{
    FDisplayValue = result.stored;
    return NumberToDisplayText(result.shown);
}

std::string StandardCalculator::ComputeEqual(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const bool repeat = IsOperatorKey(FPendingOp) && FLastKey == TStdKey::stdEqual;
    if (FTape) {
        if (repeat)
            FTapeLine.BeginRepeat(text, StdKeyInfo(FPendingOp).token);
        else
            FTapeLine.BeginEqual(text);
    }
    std::string R = text;
    if (repeat)
        R = RepeatEqual();
    else if (IsOperatorKey(FPendingOp))
        R = FirstEqual(text);
    if (R.empty())
        return {}; // a division by zero ended the calculation
    FHasComma = false;
    FNumberAfterEqual = false;
    FLastKey = TStdKey::stdEqual;
    SetHighlight(TStdKey::stdEqual);
    if (FTape)
        AddTapeLine(FTapeLine.EndEqual(R));
    return R;
}

// Repeated "=": the shown result op the remembered right operand.
std::string StandardCalculator::RepeatEqual()
{
    if (FPendingOp == TStdKey::stdDivide && FRepeatOperand == 0) {
        ResetAfterError(kDivisionByZero);
        return {};
    }
    return ShowResult(Operate(FPendingOp, FDisplayValue, FRepeatOperand));
}

// The first "=" after an operation. Right after an operator key the number
// shown is the left operand and there is no right one: "=" takes the shown
// number as the operand to repeat. A number begun without a left operand
// (after "=" or a function key) stands for itself and divides nothing, so
// only a division that will happen is tested for 0.
std::string StandardCalculator::FirstEqual(const std::string &text)
{
    const bool afterOperator = IsOperatorKey(FLastKey);
    const bool hasOperand = !FOperandText.empty() && !afterOperator;
    if (FPendingOp == TStdKey::stdDivide && FDisplayValue == 0 && (hasOperand || afterOperator)) {
        if (FTape && afterOperator) {
            // The shown number divides itself: 0 / 0.
            FTapeLine.SetRepeatOperand(text);
            FTapeLine.BeginRepeat(text, StdKeyInfo(FPendingOp).token);
        }
        ResetAfterError(kDivisionByZero);
        return {};
    }
    // Remembered before the result is stored, so it is already set when that
    // store overflows. A number begun after "=" is no operand of the repeated
    // operation: 100 X 1,19 = 200 = = gives 200, then 238.
    if (hasOperand || !FNumberAfterEqual) {
        FRepeatOperand = FDisplayValue;
        if (FTape)
            FTapeLine.SetRepeatOperand(text);
    }
    return hasOperand ? ShowResult(Operate(FPendingOp, FOperand, FDisplayValue)) : text;
}

// With a left operand, x % is a share of it (50 + 10 % = gives 55), except
// under a pending X or /, where it is x / 100 (200 X 10 % = gives 20). Right
// after an operator key the number shown is the left operand, and there is
// none to take a percentage of: the percentage is 0 and FDisplayValue keeps
// the value read.
std::string StandardCalculator::ComputePercent(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    const bool hasOperand = !FOperandText.empty() && !IsOperatorKey(FLastKey);
    std::string R = "0";
    if (hasOperand) {
        const bool ofRightOperand = FLastKey != TStdKey::stdEqual &&
                                    (FPendingOp == TStdKey::stdMultiply || FPendingOp == TStdKey::stdDivide);
        R = ShowResult(ofRightOperand ? dec::DivideDouble(FDisplayValue, 100)
                                      : dec::PercentDouble(FOperand, FDisplayValue));
    }
    SetHighlight(TStdKey::stdPercent);
    return R;
}

std::string StandardCalculator::ComputeSqrt(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    if (FDisplayValue < 0) {
        ResetAfterError(kNegativeNumber);
        return {};
    }
    FDisplayValue = fp::StoreDouble(fp::Sqrt(FDisplayValue));
    return EndFunctionKey(TStdKey::stdSqrt);
}

std::string StandardCalculator::ComputeReciprocal(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return {};
    if (FDisplayValue == 0) {
        ResetAfterError(kDivisionByZero);
        return {};
    }
    FDisplayValue = fp::StoreDouble(fp::Divide(1, FDisplayValue));
    return EndFunctionKey(TStdKey::std1DivX);
}

// A computed function shows its value, ends the comma flag of the number it
// replaced and is highlighted.
std::string StandardCalculator::EndFunctionKey(TStdKey key)
{
    std::string R = NumberToDisplayText(FDisplayValue);
    FHasComma = false;
    SetHighlight(key);
    return R;
}

} // namespace vesk
