#include "core/scientific/scientificcore.h"

#include "core/display/messages.h"
#include "core/display/numbertext.h"

#include <utility>

namespace vesk {

using enum TSciKey;

namespace {


// The keys whose result a digit replaces instead of extending it.
bool IsResultKey(TSciKey key)
{
    switch (key) {
    case skSqrt: case skPercent: case sk1DivX: case skEqual:
    case skMC: case skMR: case skMS: case skMPlus:
    case skE: case skEX: case skSin: case skCos: case skTan: case skPi:
    case skX3: case skX2: case skLn: case skLg: case skNFact:
        return true;
    default:
        return false;
    }
}

bool IsNonZeroDigitKey(TSciKey key)
{
    return SciKeyIndex(key) >= SciKeyIndex(sk1) && SciKeyIndex(key) <= SciKeyIndex(sk9);
}

TSciKey DigitKey(int digit)
{
    return static_cast<TSciKey>(SciKeyIndex(sk1) + digit - 1);
}

} // namespace

ScientificCalculator::ScientificCalculator(IDialogService &dialogs)
    : FDialogs(dialogs)
{
    InitKeyTableAndState();
}

// The frames form a singly linked list that can be very long; unlinking them
// one at a time keeps the release from recursing once per frame.
ScientificCalculator::~ScientificCalculator()
{
    while (BracketFrames)
        BracketFrames = std::move(BracketFrames->Next);
}

void ScientificCalculator::Reset()
{
    while (BracketFrames)
        BracketFrames = std::move(BracketFrames->Next);
    InitKeyTableAndState();
}

void ScientificCalculator::InitKeyTableAndState()
{
    FOperand = 0;
    FOperandText.clear();
    FHasComma = false;
    FMemory = 0;
    FDisplayValue = 0;
    FLastKey = skNone;
    FPendingOp = skNone;
    FHighlightKey = skNone;
    FBracketDepth = 0;
    FOuterPending = false;
    FOuterValue = 0;
    FOuterOp = skNone;
    FMulPending = false;
    FMulValue = 0;
    FMulOp = skNone;
    FAddPending = false;
    FAddValue = 0;
    FAddOp = skNone;
    FKeptEntry = {};
    FQEA = 0;
    FQEB = 0;
    FQEC = 0;
    FQEX1 = 0;
    FQEX2 = 0;

    // The window as designed: scientific view, every key enabled (Prev is only
    // hidden; entering the quadratic-equation view disables it), the
    // quadratic-equation controls hidden, no caption red (no refresh runs).
    FButtonEnabled.fill(true);
    FButtonRed.fill(false);
    FBracketPanelEnabled = true;
    FModeControlsEnabled = true;
    FQuadControlsShown = false;
    FScientificChecked = true;
    FQEquationChecked = false;
    FStepText = "A:";
    FPhaseText = "Input Value";
    FAngleMode = TAngleMode::amDegrees;
    FInvChecked = false;
    FHypChecked = false;
    FDisplayText.clear();
    FBracketText.clear();
    FMemoryText.clear();
}

int ScientificCalculator::BracketFrameCount() const
{
    int count = 0;
    for (const TBracketFrame *frame = BracketFrames.get(); frame; frame = frame->Next.get())
        ++count;
    return count;
}

bool ScientificCalculator::ReadDisplayValue(const std::string &text)
{
    if (text.empty()) {
        FDialogs.ShowInformation(kEnterNumber);
        return false;
    }
    FDisplayValue = DisplayTextToNumber(text);
    return true;
}

void ScientificCalculator::ResetAfterError(TErrorKind kind, const std::string &message)
{
    switch (kind) {
    case TErrorKind::ekDivisionByZero:
        FDialogs.ShowError(kDivisionByZeroStartAgain);
        break;
    case TErrorKind::ekNegativeNumber:
        FDialogs.ShowError(kNegativeNumberStartAgain);
        break;
    case TErrorKind::ekMessage:
        FDialogs.ShowError(message);
        break;
    }
    // No key is red after an error.
    ResetCalculation(skNone);
}

void ScientificCalculator::ClearCalculation()
{
    ResetCalculation(skClear);
}

// The reset leaves the working value, the memory, the angle mode, the check
// boxes and the displays alone; the callers empty the displays.
void ScientificCalculator::ResetCalculation(TSciKey highlight)
{
    FOperand = 0;
    FOperandText.clear();
    FHasComma = false;
    FLastKey = skNone;
    FPendingOp = skNone;
    FOuterPending = false;
    FMulPending = false;
    FAddPending = false;
    FOuterValue = 0;
    FMulValue = 0;
    FAddValue = 0;
    FOuterOp = skNone;
    FMulOp = skNone;
    FAddOp = skNone;
    DropBracketFrames();
    FBracketDepth = 0;
    FKeptEntry = {};
    FHighlightKey = highlight;
    RefreshKeyHighlight();
}

void ScientificCalculator::ClearInvHypAndDisplays()
{
    SetInv(false);
    SetHyp(false);
    FBracketText.clear();
    FDisplayText.clear();
}

// The comma flag belongs to the number being typed, so a new number starts
// without it.
void ScientificCalculator::StartNewNumber(bool capture, const std::string &text)
{
    if (capture) {
        if (!text.empty()) {
            FOperand = DisplayTextToNumber(text);
            FOperandText = text;
        }
    } else {
        FOperand = 0;
        FOperandText.clear();
    }
    FHasComma = false;
}

// "=" finished its calculation: a number begun after it, however (a digit, 0
// or BackSpace, also after a sign change or a view switch), has no left
// operand.
void ScientificCalculator::DropFinishedOperand(const std::string &text)
{
    if (FLastKey == skEqual)
        StartNewNumber(false, text);
}

bool ScientificCalculator::TextHasComma(const std::string &text)
{
    return text.find(',') != std::string::npos;
}

void ScientificCalculator::RefreshKeyHighlight()
{
    for (int i = 0; i < kSciButtonCount; ++i)
        FButtonRed[i] = SciKeyIndex(FHighlightKey) == i;
}

void ScientificCalculator::SetInv(bool checked)
{
    FInvChecked = checked;
}

void ScientificCalculator::SetHyp(bool checked)
{
    FHypChecked = checked;
}

// A lone "0" refuses further digits, but only while it is being typed: a 0
// that is a result, or a display emptied since, takes the digit as usual.
std::string ScientificCalculator::EnterDigit(const std::string &text, int digit)
{
    const TSciKey key = DigitKey(digit);
    const char typed = static_cast<char>('0' + digit);
    DropFinishedOperand(text);
    std::string result = [&]() -> std::string {
        if (IsBinaryOperatorKey(FLastKey)) {
            StartNewNumber(true, text);
            FLastKey = key;
            return std::string(1, typed);
        }
        if (FLastKey == skLBracket) {
            StartNewNumber(false, text);
            FLastKey = key;
            return std::string(1, typed);
        }
        if (FLastKey == sk0 && text == "0" && !IsResultKey(FHighlightKey))
            return text;
        if (IsResultKey(FHighlightKey)) {
            StartNewNumber(false, text);
            FLastKey = key;
            return std::string(1, typed);
        }
        FLastKey = key;
        return text + typed;
    }();
    FHighlightKey = key;
    RefreshKeyHighlight();
    return result;
}

std::string ScientificCalculator::EnterZero(const std::string &text)
{
    DropFinishedOperand(text);
    std::string result = [&]() -> std::string {
        if (IsBinaryOperatorKey(FLastKey)) {
            StartNewNumber(true, text);
            FLastKey = sk0;
            return std::string(1, '0');
        }
        if (FLastKey == skLBracket) {
            StartNewNumber(false, text);
            FLastKey = sk0;
            return std::string(1, '0');
        }
        if (FLastKey == skComa || FLastKey == skBackSpace)
            return text + '0';
        if (IsResultKey(FHighlightKey)) {
            StartNewNumber(false, text);
            FLastKey = sk0;
            return std::string(1, '0');
        }
        if (IsNonZeroDigitKey(FLastKey))
            return text + '0';
        FLastKey = sk0;
        return std::string(1, '0');
    }();
    FHighlightKey = sk0;
    RefreshKeyHighlight();
    return result;
}

// The comma extends only a number being typed that has none yet. A refused
// comma changes nothing at all, the highlight included, so a digit after a
// result still begins a new number.
std::string ScientificCalculator::EnterComma(const std::string &text)
{
    if (text.empty())
        return text;
    const bool typing = FLastKey == sk0 || IsNonZeroDigitKey(FLastKey) || FLastKey == skBackSpace;
    if (!typing || FHasComma || TextHasComma(text))
        return text;
    FLastKey = skComa;
    FHasComma = true;
    FHighlightKey = skComa;
    RefreshKeyHighlight();
    return text + ",";
}

std::string ScientificCalculator::ChangeSign(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return text;
    FDisplayValue = -FDisplayValue;
    FHighlightKey = skChgSign;
    RefreshKeyHighlight();
    return NumberToDisplayText(FDisplayValue);
}

// Right after a binary operator the number shown is that operator's left
// operand: BackSpace leaves it, and everything else, as it is.
std::string ScientificCalculator::DeleteLastChar(const std::string &text)
{
    if (IsBinaryOperatorKey(FLastKey))
        return text;
    DropFinishedOperand(text);
    std::string result = text;
    if (!result.empty()) {
        if (result.back() == ',')
            FHasComma = false;
        result.pop_back();
    }
    FLastKey = skBackSpace;
    FHighlightKey = skBackSpace;
    RefreshKeyHighlight();
    return result;
}

void ScientificCalculator::btnDigitClick(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    const std::string text = FDisplayText;
    const std::string result = digit == 0 ? EnterZero(text) : EnterDigit(text, digit);
    FDisplayText = result;
}

void ScientificCalculator::btnChgSignClick()
{
    const std::string text = FDisplayText;
    const std::string result = ChangeSign(text);
    FDisplayText = result;
}

void ScientificCalculator::btnComaClick()
{
    const std::string text = FDisplayText;
    const std::string result = EnterComma(text);
    FDisplayText = result;
}

void ScientificCalculator::btnBackSpaceClick()
{
    const std::string text = FDisplayText;
    const std::string result = DeleteLastChar(text);
    FDisplayText = result;
}

// The clear key clears what the active view shows: the calculation, or the
// coefficient input of the quadratic-equation view.
void ScientificCalculator::btnClearClick()
{
    if (FScientificChecked) {
        ClearCalculation();
        SetInv(false);
        SetHyp(false);
        FBracketText.clear();
        FDisplayText.clear();
    } else if (FQEquationChecked) {
        QuadraticClear();
    }
}

void ScientificCalculator::ClickKey(TSciKey key)
{
    NoteKeyInQuadraticView(key);
    switch (key) {
    case skBackSpace: btnBackSpaceClick(); break;
    case skClear: btnClearClick(); break;
    case skSqrt: btnSqrtClick(); break;
    case skPercent: btnPercentClick(); break;
    case sk1DivX: btn1DivXClick(); break;
    case sk1: case sk2: case sk3: case sk4: case sk5:
    case sk6: case sk7: case sk8: case sk9:
        btnDigitClick(SciKeyIndex(key) - SciKeyIndex(sk1) + 1);
        break;
    case sk0: btnDigitClick(0); break;
    case skChgSign: btnChgSignClick(); break;
    case skComa: btnComaClick(); break;
    case skAdd: btnAddClick(); break;
    case skSubtract: btnSubtractClick(); break;
    case skMultiply: btnMultiplyClick(); break;
    case skDivide: btnDivideClick(); break;
    case skEqual: btnEqualClick(); break;
    case skMC: btnMCClick(); break;
    case skMR: btnMRClick(); break;
    case skMS: btnMSClick(); break;
    case skMPlus: btnMPlusClick(); break;
    case skE: btnEClick(); break;
    case skEX: btnEXClick(); break;
    case skSin: btnSinClick(); break;
    case skCos: btnCosClick(); break;
    case skTan: btnTanClick(); break;
    case skPi: btnPiClick(); break;
    case skLBracket: btnLBracketClick(); break;
    case skRBracket: btnRBracketClick(); break;
    case skXY: btnXYClick(); break;
    case skX3: btnX3Click(); break;
    case skX2: btnX2Click(); break;
    case skLn: btnLnClick(); break;
    case skLg: btnLgClick(); break;
    case skNFact: btnNFactClick(); break;
    case skNext: btnNextClick(); break;
    case skPrev: btnPrevClick(); break;
    case skNone: break;
    }
}

void ScientificCalculator::Click(TSciControl control)
{
    if (IsSciButton(control)) {
        ClickKey(SciKeyOf(control));
        return;
    }
    switch (control) {
    case TSciControl::cbInv: cbInvClick(); break;
    case TSciControl::cbHyp: cbHypClick(); break;
    case TSciControl::rbDegrees: rbDegreesClick(); break;
    case TSciControl::rbRadians: rbRadiansClick(); break;
    case TSciControl::rbGradients: rbGradientsClick(); break;
    case TSciControl::mnScientific: mnScientificClick(); break;
    case TSciControl::mnQEquation: mnQEquationClick(); break;
    default: break; // the panels and labels, and the window's own menu commands
    }
}

// Every typed character runs its control whatever the control's enabled
// state: the keys, Next and Prev and the mode controls have characters.
void ScientificCalculator::DispatchKeyChar(char key)
{
    Click(SciControlForChar(key));
}

} // namespace vesk
