#include "core/scientific/scientificcore.h"

#include "core/messages/messages.h"
#include "core/display/numbertext.h"

#include <utility>

namespace vesk {

using enum TSciKey;


ScientificCalculator::ScientificCalculator(IDialogService &dialogs)
    : FDialogs(dialogs)
{
    InitKeyTableAndState();
}

ScientificCalculator::~ScientificCalculator() = default;

void ScientificCalculator::Reset()
{
    FTapeLine.Clear();
    DropBracketFrames();
    InitKeyTableAndState();
}

void ScientificCalculator::InitKeyTableAndState()
{
    FOperand = 0;
    FOperandText.clear();
    FHasComma = false;
    FNumberAfterEqual = false;
    FMemory = 0;
    FDisplayValue = 0;
    FLastKey = skNone;
    FPendingOp = skNone;
    FHighlightKey = skNone;
    FOuter = {};
    FMul = {};
    FAdd = {};
    FKeptEntry = {};
    FQECoefficients = {};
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
    FQuadStep = QuadStep::qsA;
    FQuadPhase = QuadPhase::qpInputValue;
    FAngleMode = TAngleMode::amDegrees;
    FInvChecked = false;
    FHypChecked = false;
    FDisplayText.clear();
    FBracketText.clear();
    FMemoryText.clear();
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
    const char *text = nullptr;
    switch (kind) {
    case TErrorKind::ekDivisionByZero:
        text = kDivisionByZeroStartAgain;
        break;
    case TErrorKind::ekNegativeNumber:
        text = kNegativeNumberStartAgain;
        break;
    case TErrorKind::ekMessage:
        text = message.c_str();
        break;
    }
    FDialogs.ShowError(text);
    // The calculation ends with the box: its line, then nothing of it.
    if (FTape)
        AddTapeLine(FTapeLine.FailedLine(text));
    FTapeLine.Clear();
    // No key is red after an error.
    ResetCalculation(skNone);
}

void ScientificCalculator::ClearCalculation()
{
    FTapeLine.Clear();
    ResetCalculation(skClear);
}

// The reset leaves the working value, the memory, the angle mode, the check
// boxes and the displays alone; the callers empty the displays.
void ScientificCalculator::ResetCalculation(TSciKey highlight)
{
    FOperand = 0;
    FOperandText.clear();
    FHasComma = false;
    FNumberAfterEqual = false;
    FLastKey = skNone;
    FPendingOp = skNone;
    FOuter = {};
    FMul = {};
    FAdd = {};
    DropBracketFrames();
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

void ScientificCalculator::SetTape(CalcTape *tape)
{
    FTape = tape;
    FTapeLine.Clear();
}

void ScientificCalculator::AddTapeLine(std::string line)
{
    if (!line.empty())
        FTape->Add(std::move(line));
}

void ScientificCalculator::RunTimeErrorShown(const std::string &boxText)
{
    if (FTape)
        AddTapeLine(FTapeLine.FailedLine(boxText));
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
