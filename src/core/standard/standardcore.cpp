#include "core/standard/standardcore.h"

#include "core/floating/checkedfloat.h"
#include "core/decimal/decimalarith.h"
#include "core/messages/messages.h"
#include "core/display/numbertext.h"
#include "core/display/pastetext.h"

// Every key follows one pattern: take the display text T, let the key's
// operation compute a result text R that starts out empty, and write R back
// (MC, MS and M+ write the memory indicator instead). The display is written
// last and every field is assigned only after the checked computation that
// feeds it, so a run-time error thrown on the way (a text that is not a
// number, a result outside the Double range) leaves the display and every
// field not yet assigned as they were.

namespace vesk {

namespace {

bool IsOperatorKey(TStdKey key) { return StdEntryTraits::IsOperatorKey(key); }

} // namespace

StandardCalculator::StandardCalculator(IDialogService &dialogs) : FDialogs(dialogs)
{
    InitKeyTableAndState();
}

void StandardCalculator::InitKeyTableAndState()
{
    FTapeLine.Clear();
    // The key table itself is kStdControls (controls.h); the form builds its
    // buttons from it in TStdKey order.
    FOperand = 0;
    FOperandText.clear();
    FHasComma = false;
    FNumberAfterEqual = false;
    FMemory = 0;
    FDisplayValue = 0;
    FRepeatOperand = 0;
    FLastKey = TStdKey::stdNone;
    FPendingOp = TStdKey::stdNone;
    FHighlightKey = TStdKey::stdNone;
    FDisplayText.clear();
    FMemoryText.clear();
}

// Click handlers: T in, R out.

void StandardCalculator::btnBackSpaceClick()
{
    const std::string T = FDisplayText;
    std::string R = DeleteLastChar(T);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnClearClick()
{
    std::string R = ClearCalculation();
    FDisplayText = std::move(R);
}

void StandardCalculator::btnSqrtClick()
{
    const std::string T = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(T);
    BeginTapeFunction("sqrt", T);
    std::string R = ComputeSqrt(T);
    FunctionResultEntered(afterOperator, TStdKey::stdSqrt, R);
    EndTapeFunction(R);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnPercentClick()
{
    const std::string T = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(T);
    // A share of the left operand reads "10 %"; without one (right after an
    // operator, or after "=", whose operand the line has not written) the
    // result stands as a number.
    const bool share = !FOperandText.empty() && !IsOperatorKey(FLastKey) && FLastKey != TStdKey::stdEqual;
    if (FTape && !T.empty() && share)
        FTapeLine.BeginPercent(T);
    std::string R = ComputePercent(T);
    FunctionResultEntered(afterOperator, TStdKey::stdPercent, R);
    if (share)
        EndTapeFunction(R);
    else if (!T.empty())
        FTapeLine.NumberEntered();
    FDisplayText = std::move(R);
}

void StandardCalculator::btn1DivXClick()
{
    const std::string T = FDisplayText;
    const bool afterOperator = TakeOperandBeforeFunction(T);
    BeginTapeFunction("1/", T);
    std::string R = ComputeReciprocal(T);
    FunctionResultEntered(afterOperator, TStdKey::std1DivX, R);
    EndTapeFunction(R);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnDigitClick(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    const std::string T = FDisplayText;
    std::string R = digit == 0 ? EnterZero(T) : EnterDigit(T, digit);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnChgSignClick()
{
    const std::string T = FDisplayText;
    std::string R = ChangeSign(T);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnComaClick()
{
    const std::string T = FDisplayText;
    std::string R = EnterComma(T);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnPlusClick()
{
    const std::string T = FDisplayText;
    std::string R = ApplyOperator(T, TStdKey::stdPlus);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnMinusClick()
{
    const std::string T = FDisplayText;
    std::string R = ApplyOperator(T, TStdKey::stdMinus);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnMultiplyClick()
{
    const std::string T = FDisplayText;
    std::string R = ApplyOperator(T, TStdKey::stdMultiply);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnDivideClick()
{
    const std::string T = FDisplayText;
    std::string R = ApplyOperator(T, TStdKey::stdDivide);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnEqualClick()
{
    const std::string T = FDisplayText;
    std::string R = ComputeEqual(T);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnMCClick()
{
    std::string R = MemoryClear();
    FMemoryText = std::move(R);
}

void StandardCalculator::btnMRClick()
{
    const std::string T = FDisplayText;
    std::string R = MemoryRecall(T);
    FDisplayText = std::move(R);
}

void StandardCalculator::btnMSClick()
{
    const std::string T = FDisplayText;
    std::string R = MemoryStore(T);
    FMemoryText = std::move(R);
}

void StandardCalculator::btnMPlusClick()
{
    const std::string T = FDisplayText;
    std::string R = MemoryAdd(T);
    FMemoryText = std::move(R);
}

void StandardCalculator::ClickKey(TStdKey key)
{
    switch (key) {
    case TStdKey::stdBackSpace: btnBackSpaceClick(); break;
    case TStdKey::stdClear: btnClearClick(); break;
    case TStdKey::stdSqrt: btnSqrtClick(); break;
    case TStdKey::stdPercent: btnPercentClick(); break;
    case TStdKey::std1DivX: btn1DivXClick(); break;
    case TStdKey::std1:
    case TStdKey::std2:
    case TStdKey::std3:
    case TStdKey::std4:
    case TStdKey::std5:
    case TStdKey::std6:
    case TStdKey::std7:
    case TStdKey::std8:
    case TStdKey::std9:
        btnDigitClick(StdKeyIndex(key) - StdKeyIndex(TStdKey::std1) + 1);
        break;
    case TStdKey::std0: btnDigitClick(0); break;
    case TStdKey::stdChgSign: btnChgSignClick(); break;
    case TStdKey::stdComa: btnComaClick(); break;
    case TStdKey::stdPlus: btnPlusClick(); break;
    case TStdKey::stdMinus: btnMinusClick(); break;
    case TStdKey::stdMultiply: btnMultiplyClick(); break;
    case TStdKey::stdDivide: btnDivideClick(); break;
    case TStdKey::stdEqual: btnEqualClick(); break;
    case TStdKey::stdMC: btnMCClick(); break;
    case TStdKey::stdMR: btnMRClick(); break;
    case TStdKey::stdMS: btnMSClick(); break;
    case TStdKey::stdMPlus: btnMPlusClick(); break;
    case TStdKey::stdNone: break;
    }
}

void StandardCalculator::PasteNumber(std::string_view clipboardText, bool ownCopy)
{
    const PastedNumber pasted = ReadPastedNumber(clipboardText, ownCopy, NumberType::ntDouble);
    if (!pasted.isNumber) {
        FDialogs.ShowInformation(pasted.refusal);
        return;
    }
    const std::string T = FDisplayText;
    std::string R = EnterValue(T, static_cast<Double>(pasted.value), TStdKey::stdMR);
    FDisplayText = std::move(R);
}

void StandardCalculator::RecallTapeLine(std::string_view line)
{
    const std::optional<std::string> result = CalcTape::RecallText(line);
    if (!result)
        return;
    const Double value = StdEntryTraits::Read(*result);
    const std::string T = FDisplayText;
    std::string R = EnterValue(T, value, TStdKey::stdMR);
    FDisplayText = std::move(R);
}

void StandardCalculator::FormKeyPress(char key)
{
    // Case-sensitive: "c" is Clear, "C" is MS; Enter (13) is "=".
    ClickKey(StdKeyForChar(key));
}

// Shared routines.

bool StandardCalculator::ReadDisplayValue(const std::string &text)
{
    if (text.empty()) {
        FDialogs.ShowInformation(kEnterNumber);
        return false;
    }
    FDisplayValue = StdEntryTraits::Read(text);
    return true;
}

void StandardCalculator::RefreshKeyHighlight()
{
    // Nothing to do in the core: which key is red is derived from
    // FHighlightKey (KeyRed), and the form repaints the captions from it
    // after every event.
}

void StandardCalculator::SetTape(CalcTape *tape)
{
    FTape = tape;
    FTapeLine.Clear();
}

void StandardCalculator::AddTapeLine(std::string line)
{
    if (!line.empty())
        FTape->Add(std::move(line));
}

void StandardCalculator::RunTimeErrorShown(const std::string &boxText)
{
    if (FTape)
        AddTapeLine(FTapeLine.FailedLine(boxText));
}

// The tape writes a function as its name around its argument: sqrt(16),
// 1/(4). An empty display computes nothing; a domain box writes the line
// itself (ResetAfterError).
void StandardCalculator::BeginTapeFunction(const char *name, const std::string &text)
{
    if (FTape && !text.empty())
        FTapeLine.BeginFunction(name, text);
}

void StandardCalculator::EndTapeFunction(const std::string &result)
{
    if (result.empty())
        FTapeLine.EndKey();
    else
        FTapeLine.EndFunction();
}

void StandardCalculator::ResetAfterError(const std::string &message)
{
    FDialogs.ShowError(message);
    // The calculation ends with the box: its line, then nothing of it.
    if (FTape)
        AddTapeLine(FTapeLine.FailedLine(message));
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
    FHighlightKey = highlight;
    RefreshKeyHighlight();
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
    FHighlightKey = key;
    RefreshKeyHighlight();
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
    std::string R;
    if (IsOperatorKey(FPendingOp)) {
        const bool divide = FPendingOp == TStdKey::stdDivide;
        if (FLastKey == TStdKey::stdEqual) {
            // Repeated "=": the shown result op the remembered right operand.
            if (divide && FRepeatOperand == 0) {
                ResetAfterError(kDivisionByZero);
                return {};
            }
            R = ShowResult(Operate(FPendingOp, FDisplayValue, FRepeatOperand));
        } else {
            // Right after an operator key the number shown is the left
            // operand and there is no right one: "=" takes the shown number
            // as the operand to repeat. A number begun without a left operand
            // (after "=" or a function key) stands for itself and divides
            // nothing, so only a division that will happen is tested for 0.
            const bool afterOperator = IsOperatorKey(FLastKey);
            const bool hasOperand = !FOperandText.empty() && !afterOperator;
            if (divide && FDisplayValue == 0 && (hasOperand || afterOperator)) {
                if (FTape && afterOperator) {
                    // The shown number divides itself: 0 / 0.
                    FTapeLine.SetRepeatOperand(text);
                    FTapeLine.BeginRepeat(text, StdKeyInfo(FPendingOp).token);
                }
                ResetAfterError(kDivisionByZero);
                return {};
            }
            // Remembered before the result is stored, so it is already set
            // when that store overflows. A number begun after "=" is no
            // operand of the repeated operation: 100 X 1,19 = 200 = = gives
            // 200, then 238.
            if (hasOperand || !FNumberAfterEqual) {
                FRepeatOperand = FDisplayValue;
                if (FTape)
                    FTapeLine.SetRepeatOperand(text);
            }
            if (hasOperand) {
                R = ShowResult(Operate(FPendingOp, FOperand, FDisplayValue));
            } else {
                R = text;
            }
        }
    } else {
        R = text;
    }
    FHasComma = false;
    FNumberAfterEqual = false;
    FLastKey = TStdKey::stdEqual;
    FHighlightKey = TStdKey::stdEqual;
    RefreshKeyHighlight();
    if (FTape)
        AddTapeLine(FTapeLine.EndEqual(R));
    return R;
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
    FHighlightKey = TStdKey::stdPercent;
    RefreshKeyHighlight();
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
    std::string R = NumberToDisplayText(FDisplayValue);
    FHasComma = false;
    FHighlightKey = TStdKey::stdSqrt;
    RefreshKeyHighlight();
    return R;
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
    std::string R = NumberToDisplayText(FDisplayValue);
    FHasComma = false;
    FHighlightKey = TStdKey::std1DivX;
    RefreshKeyHighlight();
    return R;
}

// Memory. MC, MS and M+ return the indicator's text and leave the display.

std::string StandardCalculator::MemoryClear()
{
    FMemory = 0;
    FHighlightKey = TStdKey::stdMC;
    RefreshKeyHighlight();
    return {};
}

std::string StandardCalculator::MemoryRecall(const std::string &text)
{
    return EnterValue(text, FMemory, TStdKey::stdMR);
}

std::string StandardCalculator::MemoryStore(const std::string &text)
{
    // With an empty display the memory and the indicator keep their values.
    if (!ReadDisplayValue(text))
        return FMemoryText;
    FMemory = FDisplayValue;
    FHighlightKey = TStdKey::stdMS;
    RefreshKeyHighlight();
    return FMemory != 0 ? "M" : "";
}

std::string StandardCalculator::MemoryAdd(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return FMemoryText;
    // The display value enters the sum rounded to Double, like every other
    // value this window reads, and the sum is kept as the display would show
    // it, so sums that cancel on the display (1,1 + 2,2 - 3,3) leave exactly 0.
    FMemory = fp::StoreDouble(DisplayTextToNumber(NumberToDisplayText(dec::AddDouble(FDisplayValue, FMemory).shown)));
    FHighlightKey = TStdKey::stdMPlus;
    RefreshKeyHighlight();
    return FMemory != 0 ? "M" : "";
}

} // namespace vesk
