// The precedence engine: + - X / = and x^y.
//
// The engine parses nothing. Each operator key looks at the remembered keys
// (FLastKey, FPendingOp), the left operand (FOperand, taken from the display
// when the next number begins) and two waiting levels, performs what its own
// precedence allows and lets the rest wait: a + or - waits in the addition
// level while a X or / follows its right operand, a X or / waits in the
// multiplication level while an x^y follows. Each level holds one operation at
// most, because an operation is folded as soon as one of the same or a lower
// level arrives.
//
// 2 + 3 X 4 = shows 14:
//
//   key  display  FLastKey    FPendingOp  FOperand     addition  multiplication
//   2    2        sk2         skNone      0 (no text)  -         -
//   +    2        skAdd       skAdd       0 (no text)  -         -
//   3    3        sk3         skAdd       2            -         -
//   X    3        skMultiply  skMultiply  2            + 2       -
//   4    4        sk4         skMultiply  3            + 2       -
//   =    14       skEqual     skEqual     3            -         -
//
// At = the pending 3 X 4 gives 12, then the waiting addition 2 + 12.
//
// Without a left operand (FOperandText empty: a digit after a result or after
// "(" began the number) the pending operation is not applied; the number on
// the display stands for itself and only the waiting levels are folded.
//
// Every value goes through the checked layer; + - X / are its decimal forms,
// so sums and differences of typed decimals are the decimal answer. A trap
// ends the key at the failing step, and the display keeps its text because
// the result is written only at the end.
#include "core/scientific/scientificcore.h"

#include "core/floating/checkedfloat.h"
#include "core/decimal/decimalarith.h"
#include "core/messages/messages.h"
#include "core/display/numbertext.h"

namespace vesk {

using enum TSciKey;

namespace {

bool IsAddLevelKey(TSciKey key) { return key == skAdd || key == skSubtract; }
bool IsMulLevelKey(TSciKey key) { return key == skMultiply || key == skDivide; }

} // namespace

void ScientificCalculator::btnAddClick() { RunOperatorKey(skAdd); }
void ScientificCalculator::btnSubtractClick() { RunOperatorKey(skSubtract); }
void ScientificCalculator::btnMultiplyClick() { RunOperatorKey(skMultiply); }
void ScientificCalculator::btnDivideClick() { RunOperatorKey(skDivide); }
void ScientificCalculator::btnEqualClick() { RunOperatorKey(skEqual); }
void ScientificCalculator::btnXYClick() { RunOperatorKey(skXY); }

// x^y leaves Inv checked: the root is taken only when a later key folds the
// power, and that key reads Inv and unchecks it.
void ScientificCalculator::RunOperatorKey(TSciKey op)
{
    const bool inv = FInvChecked;
    // An empty display only says "Enter number!".
    const bool tape = FTape && !FDisplayText.empty();
    if (tape) {
        if (op == skEqual)
            FTapeLine.BeginEqual(FDisplayText);
        else
            FTapeLine.BeginOperator(FDisplayText);
    }
    OnDisplay(&ScientificCalculator::OperatorStep, op, inv);
    if (tape)
        EndTapeOperator(op, inv);
    if (op != skXY)
        UncheckInv();
    TidyEmptyDisplay();
}

std::string ScientificCalculator::OperatorStep(const std::string &text, TSciKey op, bool inv)
{
    switch (op) {
    case skAdd:
    case skSubtract:
        return DoAddSubtract(text, inv, op);
    case skMultiply:
    case skDivide:
        return DoMultiplyDivide(text, inv, op);
    case skEqual:
        return DoEqual(text, inv);
    default:
        return DoPower(text, inv);
    }
}

// A key that did its step is the last key; after an error reset the line is
// already written.
void ScientificCalculator::EndTapeOperator(TSciKey op, bool inv)
{
    if (FLastKey != op) {
        FTapeLine.EndKey();
        return;
    }
    switch (op) {
    case skEqual:
        AddTapeLine(FTapeLine.EndEqual(FDisplayText));
        break;
    case skXY:
        // Inv is read when the power is folded; x^y leaves it checked.
        FTapeLine.EndOperator(inv ? "Inv x^y" : "x^y", TapeLine::LeftOperand::Power);
        break;
    default:
        FTapeLine.EndOperator(SciKeyInfo(op).token, IsMulLevelKey(op) ? TapeLine::LeftOperand::Product
                                                                      : TapeLine::LeftOperand::Level);
        break;
    }
}

// The end step of the operator keys: the key becomes the last key, the
// pending operator and the highlighted key. A stopped step (an error reset)
// sets nothing and leaves the display empty.
std::string ScientificCalculator::EndOperatorStep(StepEnd end, const std::string &text, TSciKey op)
{
    if (end == StepEnd::seStopped)
        return {};
    std::string result = StepResult(end, text);
    FHasComma = false;
    FLastKey = op;
    FPendingOp = op;
    SetHighlight(op);
    return result;
}

std::string ScientificCalculator::StepResult(StepEnd end, const std::string &text) const
{
    switch (end) {
    case StepEnd::seShowValue:
        return NumberToDisplayText(FDisplayValue);
    case StepEnd::seKeepText:
        return text;
    case StepEnd::seStopped:
        break;
    }
    return {};
}

void ScientificCalculator::ApplyAddLevel(Extended &x)
{
    if (FAdd.op == skAdd)
        x = dec::Add(FAdd.value, x);
    else if (FAdd.op == skSubtract)
        x = dec::Subtract(FAdd.value, x);
    FAdd.pending = false;
}

bool ScientificCalculator::ApplyMulLevel(Extended &x)
{
    bool ok = true;
    if (FMul.op == skMultiply) {
        x = dec::Multiply(FMul.value, x);
    } else if (FMul.op == skDivide) {
        if (x == 0) {
            ResetAfterError(TErrorKind::ekDivisionByZero);
            ok = false;
        } else {
            x = dec::Divide(FMul.value, x);
        }
    }
    FMul.pending = false;
    return ok;
}

// The power with base FOperand; with Inv the x-th root of FOperand. A root of
// a negative base exists when the degree is an odd integer; the degree is
// judged by its value, so 1E-5 counts as fractional and 3E15 as odd.
bool ScientificCalculator::ApplyPower(Extended &x, bool inv)
{
    if (inv && FTape)
        FTapeLine.PowerInverted();
    if (!inv) {
        x = fp::PowerOf(FOperand, x);
        return true;
    }
    if (x == 0) {
        ResetAfterError(TErrorKind::ekDivisionByZero);
        return false;
    }
    if (FOperand >= 0) {
        x = fp::RootOf(FOperand, x);
        return true;
    }
    const Extended parity = fp::Fmod(x, 2);
    if (parity == 0) {
        ResetAfterError(TErrorKind::ekMessage, kNegativeBaseEven);
        return false;
    }
    if (parity != 1 && parity != -1) {
        ResetAfterError(TErrorKind::ekMessage, kNegativeBaseFractional);
        return false;
    }
    x = -fp::RootOf(-FOperand, x);
    return true;
}

void ScientificCalculator::FoldAddLevel()
{
    if (FAdd.pending)
        ApplyAddLevel(FDisplayValue);
}

bool ScientificCalculator::FoldMulLevel()
{
    return !FMul.pending || ApplyMulLevel(FDisplayValue);
}

// V := left / V, refusing a zero divisor with the division-by-zero reset.
bool ScientificCalculator::DivideWorkingValue(Extended left)
{
    if (FDisplayValue == 0) {
        ResetAfterError(TErrorKind::ekDivisionByZero);
        return false;
    }
    FDisplayValue = dec::Divide(left, FDisplayValue);
    return true;
}

// The current operation FOperand <FPendingOp> V after a complete right
// operand, then the levels that waited for it. Without a left operand the
// operation itself is skipped and only the levels are folded. Any other
// pending key keeps the text; the callers decide what that means for them.
ScientificCalculator::StepEnd ScientificCalculator::FinishCurrentOp(bool inv)
{
    const bool hasOperand = !FOperandText.empty();
    switch (FPendingOp) {
    case skAdd:
        if (hasOperand)
            FDisplayValue = dec::Add(FOperand, FDisplayValue);
        return StepEnd::seShowValue;
    case skSubtract:
        if (hasOperand)
            FDisplayValue = dec::Subtract(FOperand, FDisplayValue);
        return StepEnd::seShowValue;
    case skMultiply:
        if (hasOperand)
            FDisplayValue = dec::Multiply(FOperand, FDisplayValue);
        FoldAddLevel();
        return StepEnd::seShowValue;
    case skDivide:
        if (hasOperand && !DivideWorkingValue(FOperand))
            return StepEnd::seStopped;
        FoldAddLevel();
        return StepEnd::seShowValue;
    case skXY:
        if (hasOperand && !ApplyPower(FDisplayValue, inv))
            return StepEnd::seStopped;
        if (!FoldMulLevel())
            return StepEnd::seStopped;
        FoldAddLevel();
        return StepEnd::seShowValue;
    default:
        return StepEnd::seKeepText;
    }
}

// The operation that waited outside a bracket just closed, for the key
// groups + and - (column skAdd), X and / (skMultiply) and = (skEqual). X and /
// let an outer addition wait and leave the addition level alone.
ScientificCalculator::StepEnd ScientificCalculator::FinishOuterOp(TSciKey column, bool inv)
{
    if (!FOuter.pending)
        return StepEnd::seKeepText;
    const bool tighter = column == skMultiply;
    const Extended outer = FOuter.value;
    switch (FOuter.op) {
    case skAdd:
    case skSubtract:
        if (tighter) {
            FAdd = FOuter;
            return StepEnd::seKeepText;
        }
        FDisplayValue = FOuter.op == skAdd ? dec::Add(outer, FDisplayValue) : dec::Subtract(outer, FDisplayValue);
        return StepEnd::seShowValue;
    case skMultiply:
        FDisplayValue = dec::Multiply(outer, FDisplayValue);
        if (!tighter)
            FoldAddLevel();
        return StepEnd::seShowValue;
    case skDivide:
        if (!DivideWorkingValue(outer))
            return StepEnd::seStopped;
        if (!tighter)
            FoldAddLevel();
        return StepEnd::seShowValue;
    case skXY:
        // The right bracket has made FOperand the outer value: the base.
        if (!ApplyPower(FDisplayValue, inv) || !FoldMulLevel())
            return StepEnd::seStopped;
        if (!tighter)
            FoldAddLevel();
        return StepEnd::seShowValue;
    default:
        return StepEnd::seKeepText;
    }
}

std::string ScientificCalculator::DoAddSubtract(const std::string &text, bool inv, TSciKey op)
{
    if (!ReadDisplayValue(text))
        return {};
    StepEnd end = StepEnd::seKeepText;
    if (IsMulLevelKey(FLastKey)) {
        // The operator replaces X or /; the addition that waited for it is due.
        FoldAddLevel();
        end = StepEnd::seShowValue;
    } else if (FLastKey == skXY) {
        if (!FoldMulLevel())
            return {};
        FoldAddLevel();
        end = StepEnd::seShowValue;
    } else if (FLastKey == skRBracket) {
        end = FinishOuterOp(skAdd, inv);
    } else if (IsNumberEntered(FLastKey)) {
        if (FPendingOp == skAdd || FPendingOp == skSubtract || FPendingOp == skMultiply ||
            FPendingOp == skDivide || FPendingOp == skXY) {
            end = FinishCurrentOp(inv);
        } else if (!FOperandText.empty()) {
            FDisplayValue = op == skAdd ? dec::Add(FOperand, FDisplayValue) : dec::Subtract(FOperand, FDisplayValue);
            end = StepEnd::seShowValue;
        }
    }
    return EndOperatorStep(end, text, op);
}

std::string ScientificCalculator::DoMultiplyDivide(const std::string &text, bool inv, TSciKey op)
{
    if (!ReadDisplayValue(text))
        return {};
    const bool hasOperand = !FOperandText.empty();
    StepEnd end = StepEnd::seKeepText;
    if (FLastKey == skXY) {
        // The operator replaces x^y; the addition level keeps waiting.
        if (!FoldMulLevel())
            return {};
        end = StepEnd::seShowValue;
    } else if (FLastKey == skRBracket) {
        end = FinishOuterOp(skMultiply, inv);
    } else if (IsNumberEntered(FLastKey)) {
        switch (FPendingOp) {
        case skAdd:
        case skSubtract:
            // X and / bind tighter: the addition waits for their result.
            if (hasOperand)
                FAdd = {FOperand, true, FPendingOp};
            break;
        case skMultiply:
            if (hasOperand)
                FDisplayValue = dec::Multiply(FOperand, FDisplayValue);
            end = StepEnd::seShowValue;
            break;
        case skDivide:
            if (hasOperand && !DivideWorkingValue(FOperand))
                return {};
            end = StepEnd::seShowValue;
            break;
        case skXY:
            if (hasOperand && !ApplyPower(FDisplayValue, inv))
                return {};
            if (!FoldMulLevel())
                return {};
            end = StepEnd::seShowValue;
            break;
        default:
            if (hasOperand) {
                if (op == skMultiply)
                    FDisplayValue = dec::Multiply(FOperand, FDisplayValue);
                else if (!DivideWorkingValue(FOperand))
                    return {};
                end = StepEnd::seShowValue;
            }
            break;
        }
    }
    return EndOperatorStep(end, text, op);
}

// Finishes the current bracket level by the last key, for = and ")": after =
// or a dangling + or - the text stands (nothing is repeated, the operator is
// dropped); after a replaced X, / or x^y the waiting levels are folded into
// the displayed value; after a number the current operation is performed.
ScientificCalculator::StepEnd ScientificCalculator::FinishLevel(bool inv)
{
    if (FLastKey == skEqual || IsAddLevelKey(FLastKey))
        return StepEnd::seKeepText;
    if (IsMulLevelKey(FLastKey)) {
        FoldAddLevel();
        return StepEnd::seShowValue;
    }
    if (FLastKey == skXY) {
        if (!FoldMulLevel())
            return StepEnd::seStopped;
        FoldAddLevel();
        return StepEnd::seShowValue;
    }
    return FinishCurrentOp(inv);
}

// = performs everything that waits at the current bracket level; it does not
// repeat the last operation and leaves open brackets open.
std::string ScientificCalculator::DoEqual(const std::string &text, bool inv)
{
    if (!ReadDisplayValue(text))
        return {};
    const StepEnd end = FLastKey == skRBracket ? FinishOuterOp(skEqual, inv) : FinishLevel(inv);
    return EndOperatorStep(end, text, skEqual);
}

// x^y binds tightest and folds a pending power first (left to right: 2 x^y 3
// x^y 2 is 8^2), then lets a pending X or / or + or - wait for the power.
std::string ScientificCalculator::DoPower(const std::string &text, bool inv)
{
    if (!ReadDisplayValue(text))
        return {};
    const TSciKey pending = FPendingOp;
    const bool hasOperand = !FOperandText.empty();
    StepEnd end = StepEnd::seKeepText;
    bool levels = true;
    if (FLastKey == skEqual || FLastKey == skXY) {
        // keep the text
    } else if (FLastKey == skRBracket) {
        if (!FOuter.pending) {
            levels = false;
        } else if (IsAddLevelKey(FOuter.op)) {
            FAdd = FOuter;
        } else if (IsMulLevelKey(FOuter.op)) {
            FMul = FOuter;
        } else if (FOuter.op == skXY) {
            if (!ApplyPower(FDisplayValue, inv))
                return {};
            end = StepEnd::seShowValue;
        }
    } else if (pending == skXY) {
        if (hasOperand && !ApplyPower(FDisplayValue, inv))
            return {};
        end = StepEnd::seShowValue;
    }

    // A pending + - or X / waits for the power, on its own level; after "=",
    // ")" or an operator of its own level the value is shown.
    const bool addLevel = IsAddLevelKey(pending);
    if (levels && (addLevel || IsMulLevelKey(pending))) {
        const bool afterOperator = FLastKey == skEqual || FLastKey == skRBracket;
        const bool sameLevel = addLevel ? IsAddLevelKey(FLastKey) : IsMulLevelKey(FLastKey);
        if (afterOperator || sameLevel) {
            end = StepEnd::seShowValue;
        } else {
            if (hasOperand)
                (addLevel ? FAdd : FMul) = {FOperand, true, pending};
            end = StepEnd::seKeepText;
        }
    }

    return EndOperatorStep(end, text, skXY);
}

} // namespace vesk
