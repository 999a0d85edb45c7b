/*
 * Keeps the calculation typed so far as one text, FText, plus offsets into it (term start,
 * operator start, and the level, sum and product starts) that let a key append to the text or
 * rewrite its end in place. Most keys come as a pair: a Begin call records the key's kind and the
 * display text it read, and the matching End call, or FailedLine when a box ends the key, uses
 * that record and resets it to kkNone. Each "(" pushes the offsets it interrupts onto FOpen, and
 * the matching ")" pops them back. Only EndEqual, EndQuadratic and FailedLine return a line.
 */
#include "core/tape/tapeline.h"

#include <utility>

namespace vesk {

// FRepeatText is left as it was, so a repeated "=" keeps its operand across a clear.
void TapeLine::Clear()
{
    FText.clear();
    FTerm = Term::tmNone;
    FTermStart = 0;
    FAfterLeftBracket = false;
    FEndsWithOperator = false;
    FOperatorStart = 0;
    FLevelStart = FSumStart = FProductStart = 0;
    FOperandStart = FSumStartBefore = FProductStartBefore = 0;
    FComputed = false;
    FOpen.clear();
    FKeyKind = KeyKind::kkNone;
}

// Items are joined by one space, with none before the first: "(" on an empty text gives "(", and
// after "1 +" it gives "1 + (".
void TapeLine::Append(std::string_view item)
{
    if (!FText.empty())
        FText += ' ';
    FText += item;
}

namespace {

// A line that is not empty goes on with end; an empty line stays empty.
std::string Ended(std::string line, std::string_view end)
{
    if (!line.empty())
        line += end;
    return line;
}

} // namespace

void TapeLine::StartLevel(std::size_t start)
{
    // With all three starts at the level's start, an operator of any LeftOperand takes the whole
    // level as its left operand.
    FLevelStart = FSumStart = FProductStart = start;
    FEndsWithOperator = false;
    FTerm = Term::tmNone;
    FAfterLeftBracket = false;
}

void TapeLine::BackToInnermostBracket()
{
    // after is the length including "(", so "2 X (" is kept whole and the new level starts right
    // after the bracket.
    FText.resize(FOpen.empty() ? 0 : FOpen.back().after);
    StartLevel(FText.size());
}

std::string TapeLine::Calculation(const std::string &shown) const
{
    // Example: FText "1 + 2 X" with FOperatorStart 5 gives "1 + 2". FText "1 +" with "2" shown
    // gives "1 + 2".
    switch (FTerm) {
    case Term::tmText:
        return FText;
    case Term::tmNone:
        if (FAfterLeftBracket)
            return {};
        if (FEndsWithOperator)
            return FText.substr(0, FOperatorStart);
        break; // after "=" or at the start: the display shows the number
    case Term::tmDisplay:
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
    if (FTerm != Term::tmText)
        return shown;
    // FTermStart is the length before the separating space that Append wrote, so that space is
    // skipped. The bounds check covers a term appended to an empty text.
    const std::size_t begin = FTermStart < FText.size() && FText[FTermStart] == ' ' ? FTermStart + 1 : FTermStart;
    return FText.substr(begin);
}

bool TapeLine::PlaceTerm(const std::string &shown)
{
    if (FTerm == Term::tmText)
        return true;
    if (FTerm == Term::tmNone && FAfterLeftBracket)
        return false;
    // Taken before Append, so the term also covers the space before it.
    FTermStart = FText.size();
    Append(shown);
    FTerm = Term::tmText;
    return true;
}

void TapeLine::BeginFunction(std::string_view name, const std::string &shown)
{
    FKeyKind = KeyKind::kkFunction;
    FKeyName = name;
    FKeyShown = shown;
}

void TapeLine::BeginPercent(const std::string &shown)
{
    FKeyKind = KeyKind::kkPercent;
    FKeyShown = shown;
}

void TapeLine::EndFunction()
{
    // The kind is read and reset first, so every return below still ends the key.
    const KeyKind kind = FKeyKind;
    FKeyKind = KeyKind::kkNone;
    if (kind != KeyKind::kkFunction && kind != KeyKind::kkPercent)
        return;
    // Right after an operator, "=" or at the start the display's number is
    // the argument as shown; otherwise the term, so that functions nest.
    if (!PlaceTerm(FKeyShown))
        return;
    if (kind == KeyKind::kkFunction) {
        // Example: FText "1 + 16" with FTermStart 3 gives begin 4, then "1 + sqrt(16", then "1 +
        // sqrt(16)". FTermStart stays 3, so the wrapped call is now the term and a further
        // function wraps it again.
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
    FKeyKind = KeyKind::kkCalculation;
    FKeyShown = shown;
}

void TapeLine::EndOperator(std::string_view op, LeftOperand left)
{
    if (FKeyKind != KeyKind::kkCalculation)
        return;
    FKeyKind = KeyKind::kkNone;
    // The replaced operator may have moved the sum and product starts; they go back to where they
    // were before it.
    if (FTerm == Term::tmNone && FEndsWithOperator) {
        // The operator replaces the one just pressed.
        FText.resize(FOperatorStart);
        FSumStart = FSumStartBefore;
        FProductStart = FProductStartBefore;
    } else {
        // A number after an operator means this operator folds the pending one, which makes the
        // line worth adding at "=".
        const bool computed = TermAfterOperator();
        if (!PlaceTerm(FKeyShown))
            return;
        FComputed = FComputed || computed;
    }
    // In LeftOperand's order.
    const std::size_t operandStarts[] = {FLevelStart, FSumStart, FProductStart};
    // Indexed by the enum's value: Level 0, Product 1, Power 2.
    FOperandStart = operandStarts[static_cast<std::size_t>(left)];
    FSumStartBefore = FSumStart;
    FProductStartBefore = FProductStart;
    FOperatorStart = FText.size();
    Append(op);
    // Trace "1 + 2 X": "+" (Level) writes at 1 and sets both starts to 3. "X" (Product) writes at
    // 5, takes FOperandStart 3 and moves only FProductStart, to 7. x^y leaves FProductStart alone,
    // so chained powers reach back to the last other operator.
    if (left == LeftOperand::Level)
        FSumStart = FText.size();
    if (left != LeftOperand::Power)
        FProductStart = FText.size();
    FEndsWithOperator = true;
    FTerm = Term::tmNone;
    FAfterLeftBracket = false;
}

void TapeLine::LeftOperandNegated(const std::string &shown)
{
    if (!FEndsWithOperator || FTerm == Term::tmText)
        return;
    FTerm = Term::tmNone; // the display still shows the left operand
    // Example: "1 + 2 X" negated to -2. Start 3 skips its space and becomes 4, and 1 character is
    // replaced, giving "1 + -2 X". FProductStart moves from 7 to 8, and FOperatorStart becomes 6.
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
    // The operator's text begins after the space at FOperatorStart, so "8 x^y" becomes "8 Inv
    // x^y". A term already placed shifts by the inserted length.
    const std::size_t op = FOperatorStart + 1;
    if (!FEndsWithOperator || FText.compare(op, kPower.size(), kPower) != 0)
        return;
    FText.insert(op, kInv);
    if (FTerm == Term::tmText)
        FTermStart += kInv.size();
}

void TapeLine::LeftBracket()
{
    // A number on the display before "(" is dropped, as the calculator
    // drops it: 2 ( 3 + 4 ) = is 7.
    if (FTerm == Term::tmText)
        FText.resize(FTermStart);
    // after is only known once "(" has been appended.
    OpenBracket open{FText.size(), 0, FEndsWithOperator, FOperatorStart, FLevelStart, FSumStart, FProductStart};
    Append("(");
    open.after = FText.size();
    FOpen.push_back(open);
    StartLevel(open.after);
    FAfterLeftBracket = true;
}

void TapeLine::BeginRightBracket(const std::string &shown)
{
    FKeyKind = KeyKind::kkBracket;
    FKeyShown = shown;
}

void TapeLine::EndRightBracket()
{
    // The key kind is reset on both paths so that a ")" with no open bracket ends its key too.
    if (FKeyKind != KeyKind::kkBracket || FOpen.empty()) {
        FKeyKind = KeyKind::kkNone;
        return;
    }
    FKeyKind = KeyKind::kkNone;
    // The level's calculation, its dangling operator dropped, then ")": the
    // bracket from its "(" on is the term of the enclosing level.
    if (FTerm == Term::tmNone && FEndsWithOperator) {
        // Example: "( 1 +" followed by ")" gives "( 1 )".
        FText.resize(FOperatorStart);
    } else {
        FComputed = FComputed || TermAfterOperator();
        PlaceTerm(FKeyShown);
    }
    FText += " )";
    const OpenBracket open = FOpen.back();
    FOpen.pop_back();
    // The term starts before "(", so a function wraps the whole bracket: "( 1 + 3 )" becomes
    // "sqrt(( 1 + 3 ))".
    FTermStart = open.before;
    FTerm = Term::tmText;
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
    // The popped bracket's "(" goes too, because the text is cut back to the enclosing bracket's
    // "(", or emptied.
    BackToInnermostBracket();
}

void TapeLine::BeginEqual(const std::string &shown)
{
    FKeyKind = KeyKind::kkCalculation;
    FKeyShown = shown;
    // This is captured before the key runs; for "5 =" it is false, and EndEqual then returns an
    // empty line.
    FKeyComputed = FComputed || TermAfterOperator();
}

void TapeLine::BeginRepeat(const std::string &shown, std::string_view op)
{
    // "14 + 3 = sqrt =" repeats the addition on sqrt(17).
    FKeyText = TermText(shown);
    // With FRepeatText "3" and a term of "sqrt(17)", the line becomes "sqrt(17) + 3".
    FKeyText += ' ';
    FKeyText += op;
    FKeyText += ' ';
    FKeyText += FRepeatText;
    FKeyKind = KeyKind::kkRepeat;
}

std::string TapeLine::EndEqual(const std::string &result)
{
    std::string line;
    if (FKeyKind == KeyKind::kkRepeat)
        line = std::move(FKeyText);
    else if (FKeyKind == KeyKind::kkCalculation && FKeyComputed)
        line = Calculation(FKeyShown);
    // An empty line stays empty, so the caller adds nothing to the tape.
    line = Ended(std::move(line), " = " + result);
    FKeyKind = KeyKind::kkNone;
    // "=" leaves open brackets open: the next line goes on inside the
    // innermost one, with its value as shown.
    BackToInnermostBracket();
    FComputed = false;
    return line;
}

void TapeLine::BeginQuadratic(const std::string &a, const std::string &b, const std::string &c)
{
    FKeyText = "A = " + a + ", B = " + b + ", C = " + c;
    FKeyKind = KeyKind::kkQuadratic;
}

std::string TapeLine::EndQuadratic(const std::string &x1, const std::string &x2)
{
    std::string line;
    if (FKeyKind == KeyKind::kkQuadratic)
        line = FKeyText + ": X1 = " + x1 + ", X2 = " + x2;
    FKeyKind = KeyKind::kkNone;
    return line;
}

std::string TapeLine::FailedFunction() const
{
    if (FTerm == Term::tmNone && FAfterLeftBracket)
        return {};
    // EndFunction never ran, so the text before the term is kept and the term is written wrapped
    // here: "1 + name(0) = ".
    std::string line(FText, 0, FTerm == Term::tmText ? FTermStart : FText.size());
    if (!line.empty())
        line += ' ';
    if (FKeyKind == KeyKind::kkFunction) {
        line += FKeyName;
        line += '(';
        line += TermText(FKeyShown);
        line += ')';
    } else {
        line += TermText(FKeyShown);
        line += " %";
    }
    return line + " = ";
}

std::string TapeLine::FailedStart()
{
    switch (FKeyKind) {
    case KeyKind::kkNone:
        break;
    case KeyKind::kkCalculation:
        return Ended(Calculation(FKeyShown), " = ");
    case KeyKind::kkFunction:
    case KeyKind::kkPercent:
        return FailedFunction();
    case KeyKind::kkBracket:
        return Ended(Calculation(FKeyShown), " ) = ");
    case KeyKind::kkRepeat:
        // FKeyText is moved out; FailedLine resets the key kind right after.
        return std::move(FKeyText) + " = ";
    case KeyKind::kkQuadratic:
        return std::move(FKeyText) + ": ";
    }
    return {};
}

std::string TapeLine::FailedLine(std::string_view boxText)
{
    std::string line = FailedStart();
    FKeyKind = KeyKind::kkNone;
    // Only the box's first line is used; with no line break, find gives npos and substr keeps the
    // whole text.
    return Ended(std::move(line), boxText.substr(0, boxText.find('\n')));
}

} // namespace vesk
