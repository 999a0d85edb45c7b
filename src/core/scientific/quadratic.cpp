// The quadratic-equation view of the scientific window: the two view
// switches, and the step machine that takes A, B and C from the display and
// shows the roots X1 and X2 of A*x^2 + B*x + C = 0.
//
// The state of the step machine is the step (FQuadStep: A, B, C, X1, X2) and
// the phase (FQuadPhase: a coefficient being input, a stored coefficient
// shown, a root shown); the two labels show their texts. Next and Prev also
// work in the scientific view (typed "m" and "n"), on the state as it was
// left.
#include "core/scientific/scientificcore.h"

#include "core/floating/checkedfloat.h"
#include "core/messages/messages.h"
#include "core/display/numbertext.h"
#include "core/scientific/quadraticroots.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace vesk {

using enum TSciKey;

namespace {

// The function keys and operators that only the scientific view enables.
constexpr TSciKey kScientificOnlyKeys[] = {
    skSqrt, skPercent, sk1DivX, skAdd, skSubtract, skMultiply, skDivide, skEqual,
    skE, skEX, skSin, skCos, skTan, skPi, skLBracket, skRBracket,
    skXY, skX3, skX2, skLn, skLg, skNFact,
};

constexpr std::size_t Index(QuadStep step) { return static_cast<std::size_t>(step); }

QuadStep StepAfter(QuadStep step) { return static_cast<QuadStep>(Index(step) + 1); }
QuadStep StepBefore(QuadStep step) { return static_cast<QuadStep>(Index(step) - 1); }

} // namespace

namespace {

template <std::size_t N>
std::array<std::string, N> ToStrings(const std::array<std::string_view, N> &views)
{
    std::array<std::string, N> strings;
    for (std::size_t i = 0; i < N; ++i)
        strings[i] = views[i];
    return strings;
}

} // namespace

// The label texts, in enum order.
const std::string &QuadStepText(QuadStep step)
{
    static const auto texts = ToStrings(kQuadStepTexts);
    return texts[Index(step)];
}

const std::string &QuadPhaseText(QuadPhase phase)
{
    static const auto texts = ToStrings(kQuadPhaseTexts);
    return texts[static_cast<std::size_t>(phase)];
}

// ---- View switches ---------------------------------------------------------
// Neither touches the pending calculation, the indicators, the angle mode,
// Inv, Hyp or the five quadratic values; both empty the display, clear
// FHasComma and the highlight. Taken from the scientific view, a switch first
// makes the number shown after an operator key its left operand, as the next
// digit would have, since the display is emptied. The quadratic-equation view
// keeps the entry state of the calculation (last key and left operand) and
// the scientific view puts it back, so the entry keys used for the
// coefficients leave the calculation as it was. A key of the calculation
// typed in the quadratic-equation view (the keyboard reaches disabled keys)
// or a reset after an error moves the calculation on: then nothing is put
// back.

void ScientificCalculator::CaptureOperandBeforeSwitch()
{
    if (IsBinaryOperatorKey(FLastKey) && !FDisplayText.empty() && FDisplayText != BracketMarker())
        StartNewNumber(true, FDisplayText);
}

void ScientificCalculator::mnQEquationClick()
{
    if (FScientificChecked) {
        CaptureOperandBeforeSwitch();
        FKeptEntry = {true, FLastKey, FOperand, FOperandText};
    }
    FQuadPhase = QuadPhase::qpInputValue;
    FQuadStep = QuadStep::qsA;
    FButtonEnabled[SciKeyIndex(skPrev)] = false;
    ShowView(false);
}

void ScientificCalculator::mnScientificClick()
{
    if (FScientificChecked) {
        CaptureOperandBeforeSwitch();
    } else if (FKeptEntry.kept) {
        FLastKey = FKeptEntry.lastKey;
        FOperand = FKeptEntry.operand;
        FOperandText = FKeptEntry.operandText;
    }
    FKeptEntry = {};
    // btnPrev keeps its enabled state while hidden.
    ShowView(true);
}

// What both view commands set: the check marks, the quadratic-equation
// controls shown or hidden, the keys and controls that only the scientific
// view enables, an empty display without a comma, and no highlight.
void ScientificCalculator::ShowView(bool scientific)
{
    FScientificChecked = scientific;
    FQEquationChecked = !scientific;
    FQuadControlsShown = !scientific;
    SetEntryKeysEnabled(true);
    for (TSciKey key : kScientificOnlyKeys)
        FButtonEnabled[SciKeyIndex(key)] = scientific;
    FBracketPanelEnabled = scientific;
    FModeControlsEnabled = scientific;
    FDisplayText.clear();
    FHasComma = false;
    SetHighlight(skNone);
}

void ScientificCalculator::NoteKeyInQuadraticView(TSciKey key)
{
    if (!FScientificChecked &&
        std::find(std::begin(kScientificOnlyKeys), std::end(kScientificOnlyKeys), key) != std::end(kScientificOnlyKeys))
        FKeptEntry = {};
}

// ---- Keys ------------------------------------------------------------------

void ScientificCalculator::SetEntryKeysEnabled(bool enabled)
{
    for (TSciKey key : {sk1, sk2, sk3, sk4, sk5, sk6, sk7, sk8, sk9, sk0, skBackSpace, skChgSign, skComa})
        FButtonEnabled[SciKeyIndex(key)] = enabled;
}

void ScientificCalculator::QuadraticNext()
{
    using enum QuadStep;
    const bool shown = FQuadPhase == QuadPhase::qpInputedValue;
    switch (FQuadStep) {
    case qsA:
    case qsB:
        if (shown) {
            ShowQuadValue(StepAfter(FQuadStep), FQuadPhase);
        } else if (!FDisplayText.empty()) {
            // A text that is not a number stops here with nothing stored.
            FQECoefficients[Index(FQuadStep)] = DisplayTextToNumber(FDisplayText);
            FQuadStep = StepAfter(FQuadStep);
            FQuadPhase = QuadPhase::qpInputValue;
            FDisplayText.clear();
            FHasComma = false;
        }
        break;
    case qsC: {
        // "C shown" solves anew from the stored coefficients, so the roots it
        // leads to always belong to them (the C typed before Prev, or a B lost
        // by Prev in B input, cannot leave stale roots standing).
        bool solve = shown;
        if (!solve && !FDisplayText.empty()) {
            FQECoefficients[Index(qsC)] = DisplayTextToNumber(FDisplayText);
            solve = true;
        }
        if (solve) {
            SolveQuadratic();
            // A negative discriminant has led back to A input and ends Next
            // without the highlight.
            if (FQuadStep != qsX1)
                return;
        }
        SetEntryKeysEnabled(FQuadPhase == QuadPhase::qpInputValue);
        break;
    }
    case qsX1:
        ShowQuadValue(qsX2, QuadPhase::qpResult);
        break;
    case qsX2:
        break;
    }
    SetHighlight(skNext);
}

void ScientificCalculator::QuadraticPrev()
{
    using enum QuadStep;
    // Prev stores nothing and leaves the entry keys, btnPrev and FHasComma.
    switch (FQuadStep) {
    case qsX2:
        ShowQuadValue(qsX1, QuadPhase::qpResult);
        break;
    case qsX1:
    case qsC:
    case qsB:
        ShowQuadValue(StepBefore(FQuadStep), QuadPhase::qpInputedValue);
        break;
    case qsA:
        break;
    }
    SetHighlight(skPrev);
}

// Shows the value of a step, a stored coefficient or a root.
void ScientificCalculator::ShowQuadValue(QuadStep step, QuadPhase phase)
{
    FQuadStep = step;
    FQuadPhase = phase;
    const Extended value = step == QuadStep::qsX1   ? FQEX1
                           : step == QuadStep::qsX2 ? FQEX2
                                                    : FQECoefficients[Index(step)];
    FDisplayText = NumberToDisplayText(value);
}

void ScientificCalculator::QuadraticClear()
{
    // The five values and the calculation state stay.
    FQuadStep = QuadStep::qsA;
    FQuadPhase = QuadPhase::qpInputValue;
    FDisplayText.clear();
    FHasComma = false;
    SetEntryKeysEnabled(true);
    FButtonEnabled[SciKeyIndex(skPrev)] = false;
    SetHighlight(skClear);
}

// Solves with the stored A, B and C and shows X1, or shows the negative
// discriminant box and returns to A input. A run-time error stops it at the
// failing step: the labels and the display are changed only at the end, and
// X1 is stored before X2 is rounded.
void ScientificCalculator::SolveQuadratic()
{
    const auto [a, b, c] = FQECoefficients;
    if (FTape)
        FTapeLine.BeginQuadratic(NumberToDisplayText(a), NumberToDisplayText(b), NumberToDisplayText(c));
    if (a != 0) {
        // The sign of the exact discriminant decides, however small it is,
        // and each root is the exact root of the stored coefficients rounded
        // to Extended (off by little more than half a unit in the last
        // place). X1 is the root of the +sqrt(D) form. Only a root beyond
        // the range raises an error, the overflow.
        const QuadraticSolution roots = QuadraticRoots(a, b, c);
        if (roots.discriminantSign < 0) {
            FDialogs.ShowInformation(kNegativeDiscriminant);
            if (FTape)
                AddTapeLine(FTapeLine.FailedLine(kNegativeDiscriminant));
            FQuadStep = QuadStep::qsA;
            FQuadPhase = QuadPhase::qpInputValue;
            FDisplayText.clear();
            FHasComma = false;
            // Already enabled in C input; needed when C shown solved anew.
            SetEntryKeysEnabled(true);
            SetHighlight(skNone);
            return;
        }
        FQEX1 = fp::ScaleByPowerOfTwo(roots.x1.m, roots.x1.exponent);
        FQEX2 = fp::ScaleByPowerOfTwo(roots.x2.m, roots.x2.exponent);
    } else {
        // A = 0: the textbook form, so B*B may overflow, and the division by
        // A*2 reports a division by zero (B < 0) or an invalid operation 0/0
        // (B >= 0). D = B*B is never negative here.
        const Extended d = fp::Subtract(fp::Multiply(b, b), fp::Multiply(fp::Multiply(a, 4), c));
        const Extended root = fp::Sqrt(d);
        const Extended twoA = fp::Multiply(a, 2);
        FQEX1 = fp::Divide(fp::Add(root, -b), twoA);
        FQEX2 = fp::Divide(fp::Subtract(-b, root), twoA);
    }
    ShowQuadValue(QuadStep::qsX1, QuadPhase::qpResult);
    FButtonEnabled[SciKeyIndex(skPrev)] = true;
    if (FTape)
        AddTapeLine(FTapeLine.EndQuadratic(FDisplayText, NumberToDisplayText(FQEX2)));
}

} // namespace vesk
