// The number-entry machine both calculator windows share: digits, 0, the
// comma, BackSpace, the sign change, recalled values (MR, paste, and the
// scientific window's e and Pi) and the left operand that a new number takes
// or leaves. The windows differ only in their key type, their number type and
// a few keys (the scientific window's brackets, e and Pi), which a small
// traits type gives. Used by ScientificCalculator and StandardCalculator,
// which derive from it; no Qt.
//
// Every routine takes the display text T and returns the text R the key
// leaves on the display; the core writes it back.
//
// The rules the keys share:
//  - a number begun right after a binary operator takes the display as that
//    operator's left operand; one begun after "=" has none ("=" ended the
//    calculation); one begun while a result key is highlighted (a function,
//    a memory key, e, Pi, %) keeps the pending operation and its left operand;
//  - a lone 0 being typed refuses further digits;
//  - +/- on a number being typed puts or takes away its leading "-" and keeps
//    the text as typed ("2," becomes "-2,"); on a result it negates the value.
#pragma once

#include "core/display/numbertext.h"
#include "core/tape/tapeline.h"

#include <string>

namespace vesk {

// What a window's traits give (see SciEntryTraits, StdEntryTraits):
//   Key, Number                  the key identifier and the stored number type
//   kNone kZero kComma kBackSpace kChgSign kEqual kMR   those keys
//   kHasBrackets, kLeftBracket, kRightBracket           the bracket keys, if any
//   IsDigitKey(k)                1 .. 9
//   IsOperatorKey(k)             the binary operators
//   IsResultKey(k)               keys that leave a finished number on the display
//   IsFunctionKey(k)             keys that compute a result from the display
//   IsRecalledKey(k)             keys that put a stored or constant value up
//   DigitKey(d)                  the key of digit d (1 .. 9)
//   Read(text)                   the display text as a stored number
template <class Core, class Traits>
class NumberEntry {
protected:
    using Key = typename Traits::Key;
    using Number = typename Traits::Number;

    // A number just entered: typed, edited, recalled, or the result of a
    // function key pressed right after a binary operator.
    static bool IsNumberEntered(Key key)
    {
        return Traits::IsDigitKey(key) || key == Traits::kZero || key == Traits::kComma ||
               key == Traits::kBackSpace || Traits::IsRecalledKey(key) || Traits::IsFunctionKey(key);
    }

    // The number on the display is being typed: +/- edits its text.
    bool TypingNumber() const
    {
        return (Traits::IsDigitKey(FLastKey) || FLastKey == Traits::kZero || FLastKey == Traits::kComma ||
                FLastKey == Traits::kBackSpace) &&
               !Traits::IsResultKey(FHighlightKey);
    }

    // The comma flag belongs to the number being typed, so a new number
    // starts without it. Capturing an empty display leaves the old left
    // operand in place (0 after Clear or an error reset).
    void StartNewNumber(bool capture, const std::string &text)
    {
        if (capture) {
            if (!text.empty()) {
                const Number value = Traits::Read(text);
                FOperand = value;
                FOperandText = text;
            }
            FNumberAfterEqual = false;
        } else {
            FOperand = 0;
            FOperandText.clear();
        }
        FHasComma = false;
    }

    // "=" finished its calculation: a number begun after it (a digit, 0,
    // BackSpace, a recalled value, also after a sign change or a view switch)
    // has no left operand.
    void DropFinishedOperand(const std::string &text)
    {
        if (FLastKey == Traits::kEqual) {
            StartNewNumber(false, text);
            FNumberAfterEqual = true;
        }
    }

    std::string EnterDigit(const std::string &text, int digit)
    {
        const Key key = Traits::DigitKey(digit);
        const char typed = static_cast<char>('0' + digit);
        DropFinishedOperand(text);
        std::string result = text; // a lone leading zero stands
        if (FLastKey != Traits::kZero || text != "0" || Traits::IsResultKey(FHighlightKey)) {
            result = BeginNumber(text) ? std::string(1, typed) : text + typed;
            FLastKey = key;
        }
        Highlight(key);
        return result;
    }

    std::string EnterZero(const std::string &text)
    {
        DropFinishedOperand(text);
        std::string result = "0";
        if (BeginNumber(text)) {
            FLastKey = Traits::kZero;
        } else if (FLastKey == Traits::kComma || FLastKey == Traits::kBackSpace || Traits::IsDigitKey(FLastKey)) {
            result = text + '0';
        } else {
            // At the start, after a lone zero, Clear or an error, or after a
            // result whose highlight a later key has taken over.
            FLastKey = Traits::kZero;
        }
        Highlight(Traits::kZero);
        return result;
    }

    // The comma extends only a number being typed that has none yet. A
    // refused comma changes nothing at all, the highlight included, so a
    // digit after a result still begins a new number.
    std::string EnterComma(const std::string &text)
    {
        const bool typing = FLastKey == Traits::kZero || Traits::IsDigitKey(FLastKey) || FLastKey == Traits::kBackSpace;
        if (text.empty() || !typing || FHasComma || text.find(',') != std::string::npos)
            return text;
        FLastKey = Traits::kComma;
        FHasComma = true;
        Highlight(Traits::kComma);
        return text + ",";
    }

    // Right after a binary operator the number shown is that operator's left
    // operand: BackSpace leaves it, and everything else, as it is.
    std::string DeleteLastChar(const std::string &text)
    {
        if (Traits::IsOperatorKey(FLastKey))
            return text;
        DropFinishedOperand(text);
        std::string result = text;
        if (!result.empty()) {
            if (result.back() == ',')
                FHasComma = false;
            result.pop_back();
        }
        FLastKey = Traits::kBackSpace;
        Highlight(Traits::kBackSpace);
        return result;
    }

    // The display is read first in either case, so an empty display says
    // "Enter number!" and a text that is no number stops the key.
    std::string ChangeSign(const std::string &text)
    {
        if (!core().ReadDisplayValue(text))
            return text;
        core().FDisplayValue = -core().FDisplayValue;
        std::string result;
        if (!TypingNumber())
            result = NumberToDisplayText(core().FDisplayValue);
        else if (text == "0")
            result = text;
        else
            result = text.front() == '-' ? text.substr(1) : "-" + text;
        Highlight(Traits::kChgSign);
        if (Traits::IsOperatorKey(FLastKey))
            FTapeLine.LeftOperandNegated(result);
        return result;
    }

    // A recalled or pasted value. After a binary operator the display becomes
    // the left operand. A value that replaces a number being entered (or the
    // value a right bracket showed) keeps the left operand that number had:
    // 2 + 3 MR = adds the memory to 2. After "=", "(" or at the start it
    // begins a new number without one.
    std::string EnterValue(const std::string &text, Number value, Key key)
    {
        if (IsNumberEntered(FLastKey) || (Traits::kHasBrackets && FLastKey == Traits::kRightBracket)) {
            FHasComma = false;
        } else {
            const bool afterEqual = FLastKey == Traits::kEqual;
            StartNewNumber(Traits::IsOperatorKey(FLastKey), text);
            FNumberAfterEqual = afterEqual;
        }
        FLastKey = key;
        Highlight(key);
        return NumberToDisplayText(value);
    }

    // A function key pressed right after a binary operator first takes the
    // display as that operator's left operand; its result is then the number
    // entered (FunctionResultEntered), as a recalled value is.
    bool TakeOperandBeforeFunction(const std::string &text)
    {
        if (!Traits::IsOperatorKey(FLastKey))
            return false;
        StartNewNumber(true, text);
        return true;
    }

    void FunctionResultEntered(bool afterOperator, Key key, const std::string &result)
    {
        if (afterOperator && !result.empty())
            FLastKey = key;
    }

    Number FOperand = 0;
    std::string FOperandText;
    bool FHasComma = false;
    Key FLastKey = Traits::kNone;
    Key FHighlightKey = Traits::kNone;
    // The number on the display was begun after "=", which dropped its left
    // operand.
    bool FNumberAfterEqual = false;
    // The calculation as the tape writes it. Every routine here enters or
    // edits the number on the display, which then stands for itself.
    TapeLine FTapeLine;

private:
    Core &core() { return static_cast<Core &>(*this); }

    void Highlight(Key key)
    {
        FTapeLine.NumberEntered();
        FHighlightKey = key;
        core().RefreshKeyHighlight();
    }

    // A digit or 0 that begins a new number rather than extending the text:
    // after a binary operator (the display becomes its left operand), after
    // "(" (a number without one), and while a result key is highlighted (the
    // pending operation keeps its left operand).
    bool BeginNumber(const std::string &text)
    {
        if (Traits::IsOperatorKey(FLastKey)) {
            StartNewNumber(true, text);
            return true;
        }
        if (Traits::kHasBrackets && FLastKey == Traits::kLeftBracket) {
            StartNewNumber(false, text);
            return true;
        }
        if (Traits::IsResultKey(FHighlightKey)) {
            FHasComma = false;
            return true;
        }
        return false;
    }
};

} // namespace vesk
