// The tape line of the calculation being typed, built key by key: each core
// tells it what its keys did with the number on the display, and takes from
// it the line to add to the tape at "=" or at an error box. Used by
// ScientificCalculator and StandardCalculator (through NumberEntry); knows
// nothing of their keys or arithmetic. No Qt.
//
// A line reads as the keys were typed: the numbers as they were shown when
// used, the operators and brackets as on the keys, a function as its name
// around its argument, then " = " and the result:
//
//   ( 1 + 2 ) X 16 sqrt =   ( 1 + 2 ) X sqrt(16) = 12
//
// The line so far is kept as one text ("( 1 + 2 ) X sqrt(16)"), whose end
// is the term that the number on the display stands for once a function or
// ")" has made it more than the display text. A key appends to the text or
// wraps its end; only "=" and an error box copy it into a line. A function of
// a closed bracket takes the whole bracket as its argument, "sqrt(( 1 + 3 ))",
// so that the line still shows where the argument came from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class TapeLine {
public:
    // Drops the calculation so far (Clear, an error reset, a new tape).
    void Clear();

    // A number was typed, edited or recalled: the display text stands for
    // itself (a digit after a function result replaces the result).
    void NumberEntered()
    {
        if (FTerm == Term::tmText)
            FText.resize(FTermStart);
        FTerm = Term::tmDisplay;
        FAfterLeftBracket = false;
    }

    // A function key computes name(argument) from the number on the display.
    void BeginFunction(std::string_view name, const std::string &shown);
    // x % as a share of the left operand, or of 100 under X, / or x^y.
    void BeginPercent(const std::string &shown);
    // The function or percent key showed its result: it is the new term.
    void EndFunction();

    // How much of the line before a binary operator its left operand is,
    // the number the display shows after the operator: the whole bracket
    // level (+ and -, and every operator of the standard window, which folds
    // all that waits), back to the last + or - (X and /), or back to the last
    // operator but x^y (x^y).
    enum class LeftOperand : unsigned char { Level, Product, Power };

    // A binary operator key: it uses the number on the display as the right
    // operand of what waits, or replaces an operator just pressed.
    void BeginOperator(const std::string &shown);
    void EndOperator(std::string_view op, LeftOperand left);
    // +/- right after an operator negated its left operand: the line has
    // the number shown instead of what it stood for ("1 + 2 X +/- 3" reads
    // "1 + -2 X 3").
    void LeftOperandNegated(const std::string &shown);

    // The power before the term is taken as a root: Inv was checked when
    // the key that folds it read it, after x^y ("8 x^y Inv 3 =").
    void PowerInverted();

    void LeftBracket();
    // ")" closing a bracket with a value.
    void BeginRightBracket(const std::string &shown);
    void EndRightBracket();
    // ")" closing an empty bracket: the calculator drops what waited at the
    // enclosing level, and so does the line.
    void EmptyBracket();

    // "=" (or Enter): the calculation so far is what it finishes.
    void BeginEqual(const std::string &shown);
    // "=" of the standard window repeating its last operation: shown op
    // operand.
    void BeginRepeat(const std::string &shown, std::string_view op);
    // The line "=" adds, empty when nothing was computed since the last line
    // ("5 =", a second "="); the calculation ends (up to an open bracket).
    std::string EndEqual(const std::string &result);

    // The standard window's operand that a repeated "=" uses, as shown.
    void SetRepeatOperand(const std::string &shown) { FRepeatText = shown; }

    // The quadratic-equation view solving with its three coefficients.
    void BeginQuadratic(const std::string &a, const std::string &b, const std::string &c);
    // Its roots were shown: the line to add.
    std::string EndQuadratic(const std::string &x1, const std::string &x2);

    // The line of the running key when it ends in a box (the first line of
    // its text), or empty when the key computes nothing. The key ends its
    // line either way.
    std::string FailedLine(std::string_view boxText);
    // The running key ended normally (or did nothing).
    void EndKey() { FKeyKind = KeyKind::kkNone; }

private:
    // What the number on the display stands for: nothing yet (after an
    // operator, "(" or "=", the display shows an operand or a result), the
    // display text, or the end of FText from FTermStart on.
    enum class Term : unsigned char { tmNone, tmDisplay, tmText };
    // What the running key computes, for its line.
    enum class KeyKind : unsigned char { kkNone, kkCalculation, kkFunction, kkPercent, kkBracket, kkRepeat, kkQuadratic };

    // One open bracket: the text before it and the state it interrupted.
    struct OpenBracket {
        std::size_t before;      // FText's length before " ("
        std::size_t after;       // FText's length with "("
        bool endsWithOperator;
        std::size_t operatorStart;
        std::size_t levelStart, sumStart, productStart;
    };

    // The calculation so far, ending in the number on the display; a dangling
    // operator is dropped, as "=" and ")" drop it. Empty right after "(",
    // where the display shows no number.
    std::string Calculation(const std::string &shown) const;
    // The number on the display as the line writes it.
    std::string TermText(const std::string &shown) const;
    // Puts the number on the display into FText as the term, if it is not
    // there yet; false right after "(".
    bool PlaceTerm(const std::string &shown);
    // A number follows an operator: the calculation computes something.
    bool TermAfterOperator() const { return FTerm != Term::tmNone && FEndsWithOperator; }
    void Append(std::string_view item);
    // The line of a function or percent key that ended in a box, up to the
    // box's text.
    std::string FailedFunction() const;
    // The line of the running key that ended in a box, up to the box's
    // text; empty when the key computes nothing.
    std::string FailedStart();
    // A bracket level begins at start in FText with no term and no operator.
    void StartLevel(std::size_t start);
    // Drops the text after the innermost open bracket's "(", or all of it
    // when no bracket is open, and goes on at that level.
    void BackToInnermostBracket();

    // Everything is kept in one text so that a key appends to it and never
    // copies it: only "=" and an error box build a line from it.
    std::string FText;                 // "( 1 + 2 ) X sqrt(16)"
    Term FTerm = Term::tmNone;
    std::size_t FTermStart = 0;        // FText's length before the term
    bool FAfterLeftBracket = false;    // "(" was the last thing done
    bool FEndsWithOperator = false;    // FText before the term ends in an operator
    std::size_t FOperatorStart = 0;    // FText's length before that " op"
    // Where the bracket level's text begins, and where its last + or - and
    // its last + - X or / end: the starts of the left operands.
    std::size_t FLevelStart = 0;
    std::size_t FSumStart = 0;
    std::size_t FProductStart = 0;
    // The left operand of the trailing operator, and the two starts before
    // that operator came (for an operator that replaces it).
    std::size_t FOperandStart = 0;
    std::size_t FSumStartBefore = 0;
    std::size_t FProductStartBefore = 0;
    bool FComputed = false;            // an operator or function has done something
    std::vector<OpenBracket> FOpen;
    std::string FRepeatText;

    // The running key: its kind, the display text it read, and its function
    // name or prepared line.
    KeyKind FKeyKind = KeyKind::kkNone;
    std::string FKeyShown;
    std::string_view FKeyName;
    std::string FKeyText;
    bool FKeyComputed = false;
};

} // namespace vesk
