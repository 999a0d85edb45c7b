#include "core/scientific/scientificcore.h"

#include "core/messages/messages.h"
#include "core/display/numbertext.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vesk {

using enum TSciKey;

static_assert(SciEntryTraits::kMPlus == TSciKey::skMPlus && SciEntryTraits::DigitKey(9) == TSciKey::sk9 &&
                  SciEntryTraits::kZero == TSciKey::sk0 && SciEntryTraits::kEqual == TSciKey::skEqual,
              "the scientific key table begins with the common keys");

ScientificCalculator::ScientificCalculator(IDialogService &dialogs)
    : Entry(dialogs)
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
    ResetCalculation(skNone);
    FMemory = 0;
    FDisplayValue = 0;
    FQECoefficients = {};
    FQEX1 = 0;
    FQEX2 = 0;

    // The window as designed: scientific view, every key enabled (Prev is only
    // hidden; entering the quadratic-equation view disables it), the
    // quadratic-equation controls hidden, no caption red.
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

void ScientificCalculator::ResetAfterError(TErrorKind kind, const std::string &message)
{
    // The calculation ends with the box: its line, then nothing of it.
    EndWithErrorBox(kind == TErrorKind::ekDivisionByZero  ? kDivisionByZeroStartAgain
                    : kind == TErrorKind::ekNegativeNumber ? kNegativeNumberStartAgain
                                                           : message);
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
    SetHighlight(highlight);
}

void ScientificCalculator::ClearInvHypAndDisplays()
{
    SetInv(false);
    SetHyp(false);
    FBracketText.clear();
    FDisplayText.clear();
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

// The one-shot switch after a key that reads Inv.
void ScientificCalculator::UncheckInv()
{
    if (FInvChecked)
        SetInv(false);
}

// The tidy-up of keys that leave the display empty (no number, or an error
// box): Inv, Hyp and the bracket indicator are cleared too.
void ScientificCalculator::TidyEmptyDisplay()
{
    if (FDisplayText.empty())
        ClearInvHypAndDisplays();
}

// The clear key clears what the active view shows: the calculation, or the
// coefficient input of the quadratic-equation view.
void ScientificCalculator::btnClearClick()
{
    if (FScientificChecked) {
        ClearCalculation();
        ClearInvHypAndDisplays();
    } else if (FQEquationChecked) {
        QuadraticClear();
    }
}

void ScientificCalculator::ClickKey(TSciKey key)
{
    NoteKeyInQuadraticView(key);
    if (key != skNone)
        RunControl(static_cast<TSciControl>(SciKeyIndex(key)));
}

void ScientificCalculator::Click(TSciControl control)
{
    if (IsSciButton(control))
        ClickKey(SciKeyOf(control));
    else if (static_cast<int>(control) < kSciControlCount)
        RunControl(control);
}

// The handlers in TSciControl order: the common keys with this window's own,
// the window's other keys, then the mode controls and the View menu's two
// commands. The panels, labels and the window's other menu commands do
// nothing here.
void ScientificCalculator::RunControl(TSciControl control)
{
    using C = ScientificCalculator;
    static constexpr auto kCommon = CommonKeyHandlers({&C::btnClearClick, &C::btnSqrtClick, &C::btnPercentClick,
                                                       &C::btn1DivXClick, &C::btnAddClick, &C::btnSubtractClick,
                                                       &C::btnMultiplyClick, &C::btnDivideClick, &C::btnEqualClick});
    static constexpr Handler kOwn[] = {
        &C::btnEClick, &C::btnEXClick, &C::btnSinClick, &C::btnCosClick, &C::btnTanClick, &C::btnPiClick,
        &C::btnLBracketClick, &C::btnRBracketClick, &C::btnXYClick, &C::btnX3Click, &C::btnX2Click,
        &C::btnLnClick, &C::btnLgClick, &C::btnNFactClick, &C::btnPrevClick, &C::btnNextClick,
        &C::cbInvClick, &C::cbHypClick, &C::rbDegreesClick, &C::rbRadiansClick, &C::rbGradientsClick,
        nullptr, nullptr, nullptr, nullptr, nullptr,                  // pnDisplay pnDisM pnDisBr lbQENav lbQEValue
        nullptr, nullptr, &C::mnScientificClick, &C::mnQEquationClick, // mnExit mnStandard mnScientific mnQEquation
        nullptr,                                                       // mnAbout
    };
    static_assert(kCommon.size() + std::size(kOwn) == kSciControlCount, "one entry for every control of the table");
    static constexpr auto kHandlers = [] {
        std::array<Handler, kSciControlCount> all{};
        std::copy(kCommon.begin(), kCommon.end(), all.begin());
        std::copy(std::begin(kOwn), std::end(kOwn), all.begin() + kCommon.size());
        return all;
    }();
    if (const Handler handler = kHandlers[static_cast<std::size_t>(control)])
        (this->*handler)();
}

bool ScientificCalculator::Clickable(TSciControl control) const
{
    if (static_cast<int>(control) >= kSciControlCount)
        return false;
    switch (SciControl(control).kind) {
    case ControlKind::Key: {
        const TSciKey key = SciKeyOf(control);
        const bool hidden = (key == skPrev || key == skNext) && !FQuadControlsShown;
        return !hidden && ButtonEnabled(key);
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return FModeControlsEnabled;
    case ControlKind::MenuCommand: return true;
    case ControlKind::Panel:
    case ControlKind::Label: return false;
    }
    return false;
}

// Every typed character runs its control whatever the control's enabled
// state: the keys, Next and Prev and the mode controls have characters.
void ScientificCalculator::DispatchKeyChar(char key)
{
    Click(SciControlForChar(key));
}

} // namespace vesk
