// The bracket keys. "(" saves the enclosing level (the operation waiting
// outside the bracket and the two waiting levels) in a frame and starts a
// fresh level; ")" finishes the innermost level, shows its value and brings
// the enclosing level back, leaving the outer operation to the next operator
// key. The frames are a singly linked list, head = innermost bracket, one
// frame for each depth from 1 to FBracketDepth.
#include "core/scientific/scientificcore.h"

#include "core/display/numbertext.h"

#include <string>
#include <utility>

namespace vesk {

using enum TSciKey;

void ScientificCalculator::PushBracketFrame()
{
    auto frame = std::make_unique<TBracketFrame>();
    frame->Depth = FBracketDepth;
    frame->OuterPending = FOuterPending;
    frame->OuterValue = FOuterValue;
    frame->OuterOp = FOuterOp;
    frame->MulPending = FMulPending;
    frame->MulValue = FMulValue;
    frame->MulOp = FMulOp;
    frame->AddPending = FAddPending;
    frame->AddValue = FAddValue;
    frame->AddOp = FAddOp;
    frame->Next = std::move(BracketFrames);
    BracketFrames = std::move(frame);
}

TBracketFrame *ScientificCalculator::FindBracketFrame(std::int32_t depth, TBracketFrame **predecessor)
{
    TBracketFrame *before = nullptr;
    for (TBracketFrame *frame = BracketFrames.get(); frame; frame = frame->Next.get()) {
        if (frame->Depth == depth) {
            if (predecessor)
                *predecessor = before;
            return frame;
        }
        before = frame;
    }
    if (predecessor)
        *predecessor = nullptr;
    return nullptr;
}

void ScientificCalculator::RemoveBracketFrame(std::int32_t depth)
{
    TBracketFrame *before = nullptr;
    TBracketFrame *frame = FindBracketFrame(depth, &before);
    if (!frame)
        return;
    std::unique_ptr<TBracketFrame> &link = before ? before->Next : BracketFrames;
    // Take the frame out before releasing it, so that its own release never
    // reaches the frames behind it.
    std::unique_ptr<TBracketFrame> removed = std::move(link);
    link = std::move(removed->Next);
}

void ScientificCalculator::DropBracketFrames()
{
    for (std::int32_t depth = FBracketDepth; depth >= 1; --depth)
        RemoveBracketFrame(depth);
}

std::string ScientificCalculator::BracketMarker() const
{
    std::string marker(1, '[');
    marker += std::to_string(FBracketDepth);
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
        FOuterValue = FOperand;
        FOuterOp = FPendingOp;
        FOuterPending = true;
    } else if (!text.empty() && !marker) {
        // A number stands on the display: what waited so far waits outside.
        const Extended outer = DisplayTextToNumber(text);
        FOuterValue = outer;
        FOuterOp = FPendingOp;
        FOuterPending = true;
    } else {
        // A bracket right after a bracket, or on an empty display.
        FPendingOp = skNone;
        FOuterPending = false;
        FMulPending = false;
        FAddPending = false;
    }
    ++FBracketDepth;
    PushBracketFrame();
    FPendingOp = skNone;
    FOuterPending = false;
    FMulPending = false;
    FAddPending = false;
    FLastKey = skLBracket;
    FHighlightKey = skLBracket;
    RefreshKeyHighlight();
    return std::to_string(FBracketDepth);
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

std::string ScientificCalculator::DoRightBracket(const std::string &text, bool inv)
{
    if (FBracketDepth == 0)
        return text;
    if (text.empty() || text == BracketMarker()) {
        // An empty bracket closes without a value; the operation saved
        // outside it is dropped.
        RemoveBracketFrame(FBracketDepth);
        --FBracketDepth;
        FOuterPending = false;
        FMulPending = false;
        FAddPending = false;
        return {};
    }

    FDisplayValue = DisplayTextToNumber(text);
    // A ")" right after an inner ")" performs the operation that one brought
    // back, as the current operation.
    const TStepEnd end = FinishLevel(inv);
    if (end == TStepEnd::seStopped)
        return {};
    std::string result = StepResult(end, text);

    // The enclosing level comes back. Its outer operation becomes the current
    // one, with the outer value as left operand, so that a further ")" or an
    // operator key performs it.
    FOuterPending = false;
    FMulPending = false;
    FAddPending = false;
    const TBracketFrame *frame = FindBracketFrame(FBracketDepth, nullptr);
    if (frame && frame->OuterPending) {
        FOuterPending = true;
        FOuterValue = frame->OuterValue;
        FOperand = frame->OuterValue;
        FOuterOp = frame->OuterOp;
        FPendingOp = frame->OuterOp;
        if (frame->MulPending) {
            FMulPending = true;
            FMulValue = frame->MulValue;
            FMulOp = frame->MulOp;
        }
        if (frame->AddPending) {
            FAddPending = true;
            FAddValue = frame->AddValue;
            FAddOp = frame->AddOp;
        }
        // The outer value is a left operand only for an operator that waited
        // outside; a bracket opened with no operator pending restores none.
        if (IsBinaryOperatorKey(FOuterOp)) {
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

    RemoveBracketFrame(FBracketDepth);
    --FBracketDepth;
    FLastKey = skRBracket;
    FHighlightKey = skRBracket;
    RefreshKeyHighlight();
    return result;
}

void ScientificCalculator::btnRBracketClick()
{
    const bool inv = FInvChecked;
    const std::string text = FDisplayText;
    // Only a bracket that closes with a value can fail with an error reset,
    // and on success it always leaves a text on the display.
    const bool closesValue = FBracketDepth > 0 && !text.empty() && text != BracketMarker();
    const bool closesEmpty = FBracketDepth > 0 && !closesValue;
    if (FTape && closesValue)
        FTapeLine.BeginRightBracket(text);
    const std::string result = DoRightBracket(text, inv);
    FDisplayText = result;
    if (closesValue && result.empty()) {
        ClearInvHypAndDisplays();
        return;
    }
    if (FTape && closesValue)
        FTapeLine.EndRightBracket();
    else if (FTape && closesEmpty)
        FTapeLine.EmptyBracket();
    if (FInvChecked)
        SetInv(false);
    // The count comes from the depth, so it stays exact beyond 99.
    if (!FBracketText.empty())
        FBracketText = FBracketDepth > 0 ? "(=" + std::to_string(FBracketDepth) : std::string();
    // Painted directly, whatever FHighlightKey holds.
    FButtonRed[SciKeyIndex(skLBracket)] = false;
    FButtonRed[SciKeyIndex(skRBracket)] = true;
}

} // namespace vesk
