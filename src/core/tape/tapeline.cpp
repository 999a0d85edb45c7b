#include "core/tape/tapeline.h"

#include <utility>

namespace vesk {

void TapeLine::Clear()
{
    FText.clear();
    FTerm.clear();
    FHasTerm = false;
    FAfterLeftBracket = false;
    FEndsWithOperator = false;
    FOperatorStart = 0;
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
    if (FAfterLeftBracket && !FHasTerm)
        return {};
    if (!FHasTerm && FEndsWithOperator)
        return FText.substr(0, FOperatorStart);
    std::string calculation = FText;
    if (!calculation.empty())
        calculation += ' ';
    calculation += Term(shown);
    return calculation;
}

void TapeLine::BeginCalculation(TKeyKind kind, const std::string &shown)
{
    FKeyText = Calculation(shown);
    FKeyKind = FKeyText.empty() ? TKeyKind::kkNone : kind;
    FKeyComputed = FComputed || TermAfterOperator();
}

void TapeLine::BeginFunction(std::string_view name, const std::string &shown)
{
    if (FAfterLeftBracket && !FHasTerm) {
        FKeyKind = TKeyKind::kkNone;
        return;
    }
    // Right after an operator, "=" or at the start the display's number is
    // the argument as shown; otherwise the term, so that functions nest.
    const std::string &argument = FHasTerm ? Term(shown) : shown;
    FKeyText.assign(name);
    FKeyText += '(';
    FKeyText += argument;
    FKeyText += ')';
    FKeyKind = TKeyKind::kkFunction;
}

void TapeLine::BeginPercent(const std::string &shown)
{
    FKeyText = FHasTerm ? Term(shown) : shown;
    FKeyText += " %";
    FKeyKind = TKeyKind::kkFunction;
}

void TapeLine::EndFunction()
{
    if (FKeyKind == TKeyKind::kkFunction) {
        FTerm = std::move(FKeyText);
        FHasTerm = true;
        FAfterLeftBracket = false;
        FComputed = true;
    }
    FKeyKind = TKeyKind::kkNone;
}

void TapeLine::BeginOperator(const std::string &shown)
{
    BeginCalculation(TKeyKind::kkCalculation, shown);
}

void TapeLine::EndOperator(std::string_view op)
{
    if (FKeyKind == TKeyKind::kkCalculation) {
        FText = std::move(FKeyText);
        FComputed = FKeyComputed;
        FOperatorStart = FText.size();
        Append(op);
        FEndsWithOperator = true;
        FHasTerm = false;
        FTerm.clear();
        FAfterLeftBracket = false;
    }
    FKeyKind = TKeyKind::kkNone;
}

void TapeLine::LeftBracket()
{
    // A number on the display before "(" is dropped, as the calculator
    // drops it: 2 ( 3 + 4 ) = is 7.
    const TOpenBracket open{FText.size(), 0, FEndsWithOperator, FOperatorStart};
    Append("(");
    FOpen.push_back(open);
    FOpen.back().after = FText.size();
    FEndsWithOperator = false;
    FHasTerm = false;
    FTerm.clear();
    FAfterLeftBracket = true;
}

void TapeLine::BeginRightBracket(const std::string &shown)
{
    BeginCalculation(TKeyKind::kkBracket, shown);
}

void TapeLine::EndRightBracket()
{
    if (FKeyKind == TKeyKind::kkBracket && !FOpen.empty() && FKeyText.size() >= FOpen.back().after) {
        const TOpenBracket open = FOpen.back();
        FOpen.pop_back();
        // The bracket, from its "(" on, is the term of the enclosing level.
        const std::size_t start = FKeyText.compare(open.before, 1, " ") == 0 ? open.before + 1 : open.before;
        FTerm.assign(FKeyText, start);
        FTerm += " )";
        FText.resize(open.before);
        FEndsWithOperator = open.endsWithOperator;
        FOperatorStart = open.operatorStart;
        FHasTerm = true;
        FAfterLeftBracket = false;
        FComputed = FKeyComputed;
    }
    FKeyKind = TKeyKind::kkNone;
}

void TapeLine::EmptyBracket()
{
    if (FOpen.empty())
        return;
    FOpen.pop_back();
    FText.resize(FOpen.empty() ? 0 : FOpen.back().after);
    FEndsWithOperator = false;
    FHasTerm = false;
    FTerm.clear();
    FAfterLeftBracket = false;
}

void TapeLine::BeginEqual(const std::string &shown)
{
    BeginCalculation(TKeyKind::kkCalculation, shown);
}

void TapeLine::BeginRepeat(const std::string &shown, std::string_view op)
{
    // "14 + 3 = sqrt =" repeats the addition on sqrt(17).
    FKeyText = FHasTerm ? Term(shown) : shown;
    FKeyText += ' ';
    FKeyText += op;
    FKeyText += ' ';
    FKeyText += FRepeatText;
    FKeyKind = TKeyKind::kkCalculation;
    FKeyComputed = true;
}

std::string TapeLine::EndEqual(const std::string &result)
{
    std::string line;
    if (FKeyKind == TKeyKind::kkCalculation && FKeyComputed) {
        line = std::move(FKeyText);
        line += " = ";
        line += result;
    }
    FKeyKind = TKeyKind::kkNone;
    // "=" leaves open brackets open: the next line goes on inside the
    // innermost one, with its value as shown.
    if (FOpen.empty())
        FText.clear();
    else
        FText.resize(FOpen.back().after);
    FTerm.clear();
    FHasTerm = false;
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
        return line;
    case TKeyKind::kkCalculation:
        line = std::move(FKeyText);
        line += " = ";
        break;
    case TKeyKind::kkFunction:
        line = FText;
        if (!line.empty())
            line += ' ';
        line += FKeyText;
        line += " = ";
        break;
    case TKeyKind::kkBracket:
        line = std::move(FKeyText);
        line += " ) = ";
        break;
    case TKeyKind::kkQuadratic:
        line = std::move(FKeyText);
        line += ": ";
        break;
    }
    FKeyKind = TKeyKind::kkNone;
    line += boxText.substr(0, boxText.find('\n'));
    return line;
}

} // namespace vesk
