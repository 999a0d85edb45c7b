// The bracket keys. "(" saves the enclosing level (the operation waiting
// outside the bracket and the two waiting levels) in a frame and starts a
// fresh level; ")" finishes the innermost level, shows its value and brings
// the enclosing level back, leaving the outer operation to the next operator
// key. The frames are a stack, back = innermost bracket, one frame for each
// depth from 1 to the depth, so the depth is the number of frames.
#include "core/scientific/scientificcore.h"

#include "core/display/numbertext.h"

#include <string>

namespace vesk {

using enum TSciKey;

void ScientificCalculator::PushBracketFrame()
{
    FBracketFrames.push_back({FOuter, FMul, FAdd});
}

// The frame saved by the "(" that opened depth (1 = outermost), or none.
const TBracketFrame *ScientificCalculator::FindBracketFrame(std::int32_t depth) const
{
    if (depth < 1 || depth > BracketDepth())
        return nullptr;
    return &FBracketFrames[static_cast<std::size_t>(depth) - 1];
}

void ScientificCalculator::PopBracketFrame()
{
    if (!FBracketFrames.empty())
        FBracketFrames.pop_back();
}

void ScientificCalculator::DropBracketFrames()
{
    FBracketFrames.clear();
}

std::string ScientificCalculator::BracketMarker() const
{
    std::string marker(1, '[');
    marker += std::to_string(BracketDepth());
    marker += ']';
    return marker;
}

// Returns the new depth as text.
std::string ScientificCalculator::DoLeftBracket(const std::string &text)
{
    const bool marker = text == BracketMarker();
    // A number begun after the operator (or a display emptied since) does not
    // take the operator's place: the operation waiting outside keeps the left
    // operand it already has, and the number is dropped.
    const bool keepOperand = IsBinaryOperatorKey(FPendingOp) && !FOperandText.empty() && !marker &&
                             (!IsBinaryOperatorKey(FLastKey) || text.empty());
    if (keepOperand) {
        if (!text.empty())
            DisplayTextToNumber(text); // a text that is not a number still stops the key
        FOuter = {FOperand, true, FPendingOp};
    } else if (!text.empty() && !marker) {
        // A number stands on the display: what waited so far waits outside.
        const Extended outer = DisplayTextToNumber(text);
        FOuter = {outer, true, FPendingOp};
    } else {
        // A bracket right after a bracket, or on an empty display.
        FPendingOp = skNone;
        StopWaiting();
    }
    PushBracketFrame();
    FPendingOp = skNone;
    StopWaiting();
    FLastKey = skLBracket;
    SetHighlight(skLBracket);
    return std::to_string(BracketDepth());
}

void ScientificCalculator::btnLBracketClick()
{
    const std::string text = FDisplayText;
    const std::string depth = DoLeftBracket(text);
    if (FTape)
        FTapeLine.LeftBracket();
    FBracketText = "(=" + depth;
    FDisplayText = BracketMarker();
}

// The enclosing level comes back from the innermost frame. Its outer
// operation becomes the current one, with the outer value as left operand,
// so that a further ")" or an operator key performs it.
void ScientificCalculator::RestoreEnclosingLevel()
{
    StopWaiting();
    const TBracketFrame *frame = FindBracketFrame(BracketDepth());
    if (frame && frame->Outer.pending) {
        FOuter = frame->Outer;
        FOperand = frame->Outer.value;
        FPendingOp = frame->Outer.op;
        // A level that did not wait keeps the value and operator it has.
        if (frame->Mul.pending)
            FMul = frame->Mul;
        if (frame->Add.pending)
            FAdd = frame->Add;
        // The outer value is a left operand only for an operator that waited
        // outside; a bracket opened with no operator pending restores none.
        if (IsBinaryOperatorKey(FOuter.op)) {
            FOperandText = NumberToDisplayText(FOperand);
        } else {
            FOperand = 0;
            FOperandText.clear();
        }
    } else {
        // Nothing waited outside: the bracket's value stands alone, with no
        // left operand from inside the bracket.
        FPendingOp = skNone;
        FOperand = 0;
        FOperandText.clear();
    }
}

// The levels stop waiting; their values and operators stay.
void ScientificCalculator::StopWaiting()
{
    FOuter.pending = false;
    FMul.pending = false;
    FAdd.pending = false;
}

std::string ScientificCalculator::DoRightBracket(const std::string &text, bool inv)
{
    if (FBracketFrames.empty())
        return text;
    if (text.empty() || text == BracketMarker()) {
        // An empty bracket closes without a value; the operation saved
        // outside it is dropped.
        PopBracketFrame();
        StopWaiting();
        return {};
    }

    FDisplayValue = DisplayTextToNumber(text);
    // A ")" right after an inner ")" performs the operation that one brought
    // back, as the current operation.
    const StepEnd end = FinishLevel(inv);
    if (end == StepEnd::seStopped)
        return {};
    std::string result = StepResult(end, text);

    RestoreEnclosingLevel();
    PopBracketFrame();
    FLastKey = skRBracket;
    SetHighlight(skRBracket);
    return result;
}

void ScientificCalculator::btnRBracketClick()
{
    const bool inv = FInvChecked;
    // Only a bracket that closes with a value can fail with an error reset,
    // and on success it always leaves a text on the display.
    const bool closesValue = BracketDepth() > 0 && !FDisplayText.empty() && FDisplayText != BracketMarker();
    const bool closesEmpty = BracketDepth() > 0 && !closesValue;
    if (FTape && closesValue)
        FTapeLine.BeginRightBracket(FDisplayText);
    OnDisplay(&ScientificCalculator::DoRightBracket, inv);
    if (closesValue && FDisplayText.empty()) {
        ClearInvHypAndDisplays();
        return;
    }
    if (FTape && closesValue)
        FTapeLine.EndRightBracket();
    else if (FTape && closesEmpty)
        FTapeLine.EmptyBracket();
    UncheckInv();
    // The count comes from the depth, so it stays exact beyond 99.
    if (!FBracketText.empty())
        FBracketText = BracketDepth() > 0 ? "(=" + std::to_string(BracketDepth()) : std::string();
    // Painted directly, whatever FHighlightKey holds.
    FButtonRed[SciKeyIndex(skLBracket)] = false;
    FButtonRed[SciKeyIndex(skRBracket)] = true;
}

} // namespace vesk
