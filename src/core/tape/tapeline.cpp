#include "core/tape/tapeline.h"

#include <utility>

namespace vesk {

void TapeLine::Clear()
{
    FText.clear();
    FTerm = TTerm::tmNone;
    FTermStart = 0;
    FAfterLeftBracket = false;
    FEndsWithOperator = false;
    FOperatorStart = 0;
    FLevelStart = FSumStart = FProductStart = 0;
    FOperandStart = FSumStartBefore = FProductStartBefore = 0;
    FComputed = false;
    FOpen.clear();
    FKeyKind = TKeyKind::kkNone;
}

void TapeLine::Append(std::string_view item)
{
    if (!FText.empty())
        FText += ' ';
    FText += item;
}

std::string TapeLine::Calculation(const std::string &shown) const
{
    switch (FTerm) {
    case TTerm::tmText:
        return FText;
    case TTerm::tmNone:
        if (FAfterLeftBracket)
            return {};
        if (FEndsWithOperator)
            return FText.substr(0, FOperatorStart);
        break; // after "=" or at the start: the display shows the number
    case TTerm::tmDisplay:
        break;
    }
    std::string calculation = FText;
    if (!calculation.empty())
        calculation += ' ';
    calculation += shown;
    return calculation;
}

std::string TapeLine::TermText(const std::string &shown) const
{
    if (FTerm != TTerm::tmText)
        return shown;
    const std::size_t begin = FTermStart < FText.size() && FText[FTermStart] == ' ' ? FTermStart + 1 : FTermStart;
    return FText.substr(begin);
}

bool TapeLine::PlaceTerm(const std::string &shown)
{
    if (FTerm == TTerm::tmText)
        return true;
    if (FTerm == TTerm::tmNone && FAfterLeftBracket)
        return false;
    FTermStart = FText.size();
    Append(shown);
    FTerm = TTerm::tmText;
    return true;
}

void TapeLine::BeginFunction(std::string_view name, const std::string &shown)
{
    FKeyKind = TKeyKind::kkFunction;
    FKeyName = name;
    FKeyShown = shown;
}

void TapeLine::BeginPercent(const std::string &shown)
{
    FKeyKind = TKeyKind::kkPercent;
    FKeyShown = shown;
}

void TapeLine::EndFunction()
{
    const TKeyKind kind = FKeyKind;
    FKeyKind = TKeyKind::kkNone;
    if (kind != TKeyKind::kkFunction && kind != TKeyKind::kkPercent)
        return;
    // Right after an operator, "=" or at the start the display's number is
    // the argument as shown; otherwise the term, so that functions nest.
    if (!PlaceTerm(FKeyShown))
        return;
    if (kind == TKeyKind::kkFunction) {
        const std::size_t begin = FText[FTermStart] == ' ' ? FTermStart + 1 : FTermStart;
        FText.insert(begin, FKeyName);
        FText.insert(begin + FKeyName.size(), 1, '(');
        FText += ')';
    } else {
        FText += " %";
    }
    FAfterLeftBracket = false;
    FComputed = true;
}

void TapeLine::BeginOperator(const std::string &shown)
{
    FKeyKind = TKeyKind::kkCalculation;
    FKeyShown = shown;
}

void TapeLine::EndOperator(std::string_view op, TLeftOperand left)
{
    if (FKeyKind != TKeyKind::kkCalculation)
        return;
    FKeyKind = TKeyKind::kkNone;
    if (FTerm == TTerm::tmNone && FEndsWithOperator) {
        // The operator replaces the one just pressed.
        FText.resize(FOperatorStart);
        FSumStart = FSumStartBefore;
        FProductStart = FProductStartBefore;
    } else {
        const bool computed = TermAfterOperator();
        if (!PlaceTerm(FKeyShown))
            return;
        FComputed = FComputed || computed;
    }
    switch (left) {
    case TLeftOperand::Level:
        FOperandStart = FLevelStart;
        break;
    case TLeftOperand::Product:
        FOperandStart = FSumStart;
        break;
    case TLeftOperand::Power:
        FOperandStart = FProductStart;
        break;
    }
    FSumStartBefore = FSumStart;
    FProductStartBefore = FProductStart;
    FOperatorStart = FText.size();
    Append(op);
    if (left == TLeftOperand::Level)
        FSumStart = FText.size();
    if (left != TLeftOperand::Power)
        FProductStart = FText.size();
    FEndsWithOperator = true;
    FTerm = TTerm::tmNone;
    FAfterLeftBracket = false;
}

void TapeLine::LeftOperandNegated(const std::string &shown)
{
    if (!FEndsWithOperator || FTerm == TTerm::tmText)
        return;
    FTerm = TTerm::tmNone; // the display still shows the left operand
    std::size_t start = FOperandStart;
    if (start < FOperatorStart && FText[start] == ' ')
        ++start;
    if (start > FOperatorStart)
        return;
    const std::size_t replaced = FOperatorStart - start;
    FText.replace(start, replaced, shown);
    // The operand is one number now; what began inside it begins at it.
    const auto moved = [&](std::size_t &position) {
        if (position > FOperatorStart)
            position = position - replaced + shown.size();
        else if (position > FOperandStart)
            position = FOperandStart;
    };
    moved(FSumStart);
    moved(FProductStart);
    moved(FSumStartBefore);
    moved(FProductStartBefore);
    FOperatorStart = start + shown.size();
}

void TapeLine::PowerInverted()
{
    constexpr std::string_view kPower = "x^y";
    constexpr std::string_view kInv = "Inv ";
    const std::size_t op = FOperatorStart + 1;
    if (!FEndsWithOperator || FText.compare(op, kPower.size(), kPower) != 0)
        return;
    FText.insert(op, kInv);
    if (FTerm == TTerm::tmText)
        FTermStart += kInv.size();
}

void TapeLine::LeftBracket()
{
    // A number on the display before "(" is dropped, as the calculator
    // drops it: 2 ( 3 + 4 ) = is 7.
    if (FTerm == TTerm::tmText)
        FText.resize(FTermStart);
    TOpenBracket open{FText.size(), 0, FEndsWithOperator, FOperatorStart, FLevelStart, FSumStart, FProductStart};
    Append("(");
    open.after = FText.size();
    FOpen.push_back(open);
    FLevelStart = FSumStart = FProductStart = open.after;
    FEndsWithOperator = false;
    FTerm = TTerm::tmNone;
    FAfterLeftBracket = true;
}

void TapeLine::BeginRightBracket(const std::string &shown)
{
    FKeyKind = TKeyKind::kkBracket;
    FKeyShown = shown;
}

void TapeLine::EndRightBracket()
{
    if (FKeyKind != TKeyKind::kkBracket || FOpen.empty()) {
        FKeyKind = TKeyKind::kkNone;
        return;
    }
    FKeyKind = TKeyKind::kkNone;
    // The level's calculation, its dangling operator dropped, then ")": the
    // bracket from its "(" on is the term of the enclosing level.
    if (FTerm == TTerm::tmNone && FEndsWithOperator) {
        FText.resize(FOperatorStart);
    } else {
        FComputed = FComputed || TermAfterOperator();
        PlaceTerm(FKeyShown);
    }
    FText += " )";
    const TOpenBracket open = FOpen.back();
    FOpen.pop_back();
    FTermStart = open.before;
    FTerm = TTerm::tmText;
    FEndsWithOperator = open.endsWithOperator;
    FOperatorStart = open.operatorStart;
    FLevelStart = open.levelStart;
    FSumStart = open.sumStart;
    FProductStart = open.productStart;
    FAfterLeftBracket = false;
}

void TapeLine::EmptyBracket()
{
    if (FOpen.empty())
        return;
    FOpen.pop_back();
    FText.resize(FOpen.empty() ? 0 : FOpen.back().after);
    FLevelStart = FSumStart = FProductStart = FText.size();
    FEndsWithOperator = false;
    FTerm = TTerm::tmNone;
    FAfterLeftBracket = false;
}

void TapeLine::BeginEqual(const std::string &shown)
{
    FKeyKind = TKeyKind::kkCalculation;
    FKeyShown = shown;
    FKeyComputed = FComputed || TermAfterOperator();
}

void TapeLine::BeginRepeat(const std::string &shown, std::string_view op)
{
    // "14 + 3 = sqrt =" repeats the addition on sqrt(17).
    FKeyText = TermText(shown);
    FKeyText += ' ';
    FKeyText += op;
    FKeyText += ' ';
    FKeyText += FRepeatText;
    FKeyKind = TKeyKind::kkRepeat;
}

std::string TapeLine::EndEqual(const std::string &result)
{
    std::string line;
    if (FKeyKind == TKeyKind::kkRepeat)
        line = std::move(FKeyText);
    else if (FKeyKind == TKeyKind::kkCalculation && FKeyComputed)
        line = Calculation(FKeyShown);
    if (!line.empty()) {
        line += " = ";
        line += result;
    }
    FKeyKind = TKeyKind::kkNone;
    // "=" leaves open brackets open: the next line goes on inside the
    // innermost one, with its value as shown.
    FText.resize(FOpen.empty() ? 0 : FOpen.back().after);
    FLevelStart = FSumStart = FProductStart = FText.size();
    FTerm = TTerm::tmNone;
    FAfterLeftBracket = false;
    FEndsWithOperator = false;
    FComputed = false;
    return line;
}

void TapeLine::BeginQuadratic(const std::string &a, const std::string &b, const std::string &c)
{
    FKeyText = "A = " + a + ", B = " + b + ", C = " + c;
    FKeyKind = TKeyKind::kkQuadratic;
}

std::string TapeLine::EndQuadratic(const std::string &x1, const std::string &x2)
{
    std::string line;
    if (FKeyKind == TKeyKind::kkQuadratic)
        line = FKeyText + ": X1 = " + x1 + ", X2 = " + x2;
    FKeyKind = TKeyKind::kkNone;
    return line;
}

std::string TapeLine::FailedLine(std::string_view boxText)
{
    std::string line;
    switch (FKeyKind) {
    case TKeyKind::kkNone:
        break;
    case TKeyKind::kkCalculation:
        line = Calculation(FKeyShown);
        if (!line.empty())
            line += " = ";
        break;
    case TKeyKind::kkFunction:
    case TKeyKind::kkPercent:
        if (FTerm == TTerm::tmNone && FAfterLeftBracket)
            break;
        line.assign(FText, 0, FTerm == TTerm::tmText ? FTermStart : FText.size());
        if (!line.empty())
            line += ' ';
        if (FKeyKind == TKeyKind::kkFunction) {
            line += FKeyName;
            line += '(';
            line += TermText(FKeyShown);
            line += ')';
        } else {
            line += TermText(FKeyShown);
            line += " %";
        }
        line += " = ";
        break;
    case TKeyKind::kkBracket:
        line = Calculation(FKeyShown);
        if (!line.empty())
            line += " ) = ";
        break;
    case TKeyKind::kkRepeat:
        line = std::move(FKeyText);
        line += " = ";
        break;
    case TKeyKind::kkQuadratic:
        line = std::move(FKeyText);
        line += ": ";
        break;
    }
    FKeyKind = TKeyKind::kkNone;
    if (!line.empty())
        line += boxText.substr(0, boxText.find('\n'));
    return line;
}

} // namespace vesk
