// The number-entry machine both calculator windows share: digits, 0, the
// comma, BackSpace, the sign change, recalled values (MR, paste, the tape,
// and the scientific window's e and Pi) and the left operand that a new
// number takes or leaves; and around it what else the two windows do alike:
// reading the display, the one-value memory, the frame of a function key and
// the calculation tape. The windows differ only in their key type, their
// number type and a few keys (the scientific window's brackets, e and Pi),
// which a small traits type gives. Used by ScientificCalculator and
// StandardCalculator, which derive from it; no Qt.
//
// Every key follows one pattern: take the display text T, let the key's
// routine compute the text R, and write R back (MC, MS and M+ write the
// memory indicator instead). The text is copied before the routine runs and
// written only after it returns, so a run-time error thrown on the way leaves
// the display as it was. OnDisplay and OnMemoryText write that pattern.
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

#include "core/dialogs/dialogs.h"
#include "core/display/numbertext.h"
#include "core/display/pastetext.h"
#include "core/messages/messages.h"
#include "core/tape/calctape.h"
#include "core/tape/tapeline.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vesk {

// Both windows' key tables begin with the same 26 keys in the same order:
// BackSpace, Clear, sqrt, %, 1/x, 1 .. 9, 0, +/-, ",", + - X / =, MC, MR, MS,
// M+ (the scientific window's own keys follow them). Each window's traits
// derive from CommonKeys, and each window checks the places once. A window
// without brackets leaves the bracket keys at none.
template <class KeyType, KeyType None>
struct CommonKeys {
    using Key = KeyType;
    static constexpr Key kNone = None;
    static constexpr bool kHasBrackets = false;
    static constexpr Key kLeftBracket = None;
    static constexpr Key kRightBracket = None;
    static constexpr int kCount = 26;
    static constexpr Key At(int place) { return static_cast<Key>(place); }
    static constexpr Key kBackSpace = At(0);
    static constexpr Key kPercent = At(3);
    static constexpr Key kZero = At(14);
    static constexpr Key kChgSign = At(15);
    static constexpr Key kComma = At(16);
    static constexpr Key kEqual = At(21);
    static constexpr Key kMC = At(22);
    static constexpr Key kMR = At(23);
    static constexpr Key kMS = At(24);
    static constexpr Key kMPlus = At(25);
    static constexpr bool IsDigitKey(Key key) { return key >= At(5) && key <= At(13); } // 1 .. 9
    static constexpr Key DigitKey(int digit) { return At(5 + digit - 1); }
    static constexpr bool IsArithmeticKey(Key key) { return key >= At(17) && key <= At(20); } // + - X /
};

// What a window's traits give besides the common keys:
//   Number                       the stored number type
//   kHasBrackets, kLeftBracket, kRightBracket           the bracket keys, if any
//   kKeepsRedCaptions            the window keeps its red captions as state,
//                                refreshed by the core's RefreshKeyHighlight
//                                whenever the highlighted key changes (else
//                                they follow the highlighted key directly)
//   kPasteType                   the type a pasted number is rounded to
//   IsOperatorKey(k)             the binary operators
//   IsFunctionKey(k)             keys that compute a result from the display
//   IsRecalledKey(k)             keys that put a stored or constant value up
//   Read(text)                   the display text as a stored number
//   MemorySum(value, memory)     what M+ keeps in the memory
template <class Core, class Traits>
class NumberEntry {
protected:
    using Key = typename Traits::Key;
    using Number = typename Traits::Number;

public:
    // ---- The keys both windows handle alike -----------------------------
    void btnBackSpaceClick() { OnDisplay(&NumberEntry::DeleteLastChar); }
    void btnChgSignClick() { OnDisplay(&NumberEntry::ChangeSign); }
    void btnComaClick() { OnDisplay(&NumberEntry::EnterComma); }
    void btnDigitClick(int digit) // btn1Click .. btn9Click, btn0Click
    {
        if (digit == 0)
            OnDisplay(&NumberEntry::EnterZero);
        else if (digit > 0 && digit <= 9)
            OnDisplay(&NumberEntry::EnterDigit, digit);
    }
    void btnMCClick() { FMemoryText = MemoryClear(); }
    void btnMRClick() { OnDisplay(&NumberEntry::EnterValue, FMemory, Traits::kMR); }
    void btnMSClick() { OnMemoryText(&NumberEntry::MemoryStore); }
    void btnMPlusClick() { OnMemoryText(&NumberEntry::MemoryAdd); }

    // ---- Paste: the clipboard's text (UTF-8), and whether this calculator
    // copied it itself. A number enters as MR enters the memory value; any
    // other text shows why nothing was pasted.
    void PasteNumber(std::string_view clipboardText, bool ownCopy)
    {
        const PastedNumber pasted = ReadPastedNumber(clipboardText, ownCopy, Traits::kPasteType);
        if (!pasted.isNumber) {
            FDialogs.ShowInformation(pasted.refusal);
            return;
        }
        OnDisplay(&NumberEntry::EnterValue, static_cast<Number>(pasted.value), Traits::kMR);
    }

    // ---- The calculation tape (shared by the two windows; may be null). A
    // recalled line's result enters as MR enters the memory value; a line
    // without a numeric result changes nothing. Each "=" that shows a result
    // computed since the last line, each solved quadratic equation and each
    // key that ends in an error box adds a line (tapeline.h).
    void SetTape(CalcTape *tape)
    {
        FTape = tape;
        FTapeLine.Clear();
    }
    void RecallTapeLine(std::string_view line)
    {
        const std::optional<std::string> result = CalcTape::RecallText(line);
        if (!result)
            return;
        const Number value = Traits::Read(*result);
        OnDisplay(&NumberEntry::EnterValue, value, Traits::kMR);
    }
    // ---- Read-only state, for tests and checks
    Number Operand() const { return FOperand; }
    const std::string &OperandText() const { return FOperandText; }
    bool HasComma() const { return FHasComma; }
    Number Memory() const { return FMemory; }
    Number DisplayValue() const { return FDisplayValue; }
    Key LastKey() const { return FLastKey; }
    Key HighlightKey() const { return FHighlightKey; }

    // The guard showed the run-time error box (boxText) for the key that was
    // running: its calculation goes on the tape with the box's text as the
    // result. RunGuarded's failed.
    void RunTimeErrorShown(const std::string &boxText)
    {
        if (FTape)
            AddTapeLine(FTapeLine.FailedLine(boxText));
    }

protected:

    // Keys that leave a finished number on the display.
    static constexpr bool IsResultKey(Key key)
    {
        return Traits::IsFunctionKey(key) || Traits::IsRecalledKey(key) || key == Traits::kEqual ||
               key == Traits::kMC || key == Traits::kMS || key == Traits::kMPlus;
    }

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
               !IsResultKey(FHighlightKey);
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
        if (FLastKey != Traits::kZero || text != "0" || IsResultKey(FHighlightKey)) {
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
        if (!ReadDisplayValue(text))
            return text;
        FDisplayValue = -FDisplayValue;
        std::string result;
        if (!TypingNumber())
            result = NumberToDisplayText(FDisplayValue);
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

    explicit NumberEntry(IDialogService &dialogs) : FDialogs(dialogs) {}

    // The click handler of one digit key, for the windows' handler tables.
    template <int Digit>
    void ClickDigit()
    {
        btnDigitClick(Digit);
    }

    // The handlers of the common keys in table order, given the window's own
    // handlers of Clear, sqrt, %, 1/x, + - X / and =.
    using Handler = void (Core::*)();
    static constexpr std::array<Handler, Traits::kCount> CommonKeyHandlers(const std::array<Handler, 9> &own)
    {
        return {&Core::btnBackSpaceClick, own[0], own[1], own[2], own[3],
                &Core::template ClickDigit<1>, &Core::template ClickDigit<2>, &Core::template ClickDigit<3>,
                &Core::template ClickDigit<4>, &Core::template ClickDigit<5>, &Core::template ClickDigit<6>,
                &Core::template ClickDigit<7>, &Core::template ClickDigit<8>, &Core::template ClickDigit<9>,
                &Core::template ClickDigit<0>, &Core::btnChgSignClick, &Core::btnComaClick,
                own[4], own[5], own[6], own[7], own[8],
                &Core::btnMCClick, &Core::btnMRClick, &Core::btnMSClick, &Core::btnMPlusClick};
    }

    // The key pattern: the routine's text R replaces the display (OnDisplay)
    // or the memory indicator (OnMemoryText).
    template <class Routine, class... Args>
    void OnDisplay(Routine routine, const Args &...args)
    {
        const std::string text = FDisplayText;
        FDisplayText = (core().*routine)(text, args...);
    }
    template <class Routine>
    void OnMemoryText(Routine routine)
    {
        const std::string text = FDisplayText;
        FMemoryText = (core().*routine)(text);
    }

    // Reads the display into FDisplayValue; an empty display says "Enter
    // number!" and reads nothing. A text that is no number throws.
    bool ReadDisplayValue(const std::string &text)
    {
        if (text.empty()) {
            FDialogs.ShowInformation(kEnterNumber);
            return false;
        }
        FDisplayValue = Traits::Read(text);
        return true;
    }

    void SetHighlight(Key key)
    {
        FHighlightKey = key;
        if constexpr (Traits::kKeepsRedCaptions)
            core().RefreshKeyHighlight();
    }

    // A function key (square root, 1/x, ...): the routine computes the
    // result R from the display text T. The tape writes the function as its
    // name around its argument: sqrt(16), 1/(4), sqrt(sqrt(16)).
    template <class Routine, class... Args>
    void RunFunctionKey(Key key, const char *tapeName, Routine routine, const Args &...args)
    {
        const std::string text = FDisplayText;
        const bool afterOperator = TakeOperandBeforeFunction(text);
        BeginTapeFunction(tapeName, text);
        std::string result = (core().*routine)(text, args...);
        FunctionResultEntered(afterOperator, key, result);
        EndTapeFunction(result);
        FDisplayText = std::move(result);
    }

    // %: with a left operand its result is a share of it, which the tape
    // reads "10 %"; without one (right after an operator, or after "=", whose
    // operand the line has not written) the result stands as a number.
    template <class Routine>
    void RunPercentKey(Routine routine)
    {
        const std::string text = FDisplayText;
        const bool afterOperator = TakeOperandBeforeFunction(text);
        const bool share = !FOperandText.empty() && !Traits::IsOperatorKey(FLastKey) && FLastKey != Traits::kEqual;
        if (FTape && !text.empty() && share)
            FTapeLine.BeginPercent(text);
        std::string result = (core().*routine)(text);
        FunctionResultEntered(afterOperator, Traits::kPercent, result);
        if (share)
            EndTapeFunction(result);
        else if (!text.empty())
            FTapeLine.NumberEntered();
        FDisplayText = std::move(result);
    }

    // An empty display computes nothing; a domain box writes the line itself
    // (EndWithErrorBox).
    void BeginTapeFunction(const char *name, const std::string &text)
    {
        if (FTape && !text.empty())
            FTapeLine.BeginFunction(name, text);
    }

    void EndTapeFunction(const std::string &result)
    {
        if (result.empty())
            FTapeLine.EndKey();
        else
            FTapeLine.EndFunction();
    }

    void AddTapeLine(std::string line)
    {
        if (!line.empty())
            FTape->Add(std::move(line));
    }

    // The error box that ends the calculation: its line goes on the tape.
    // The caller resets the calculation.
    void EndWithErrorBox(const std::string &text)
    {
        FDialogs.ShowError(text);
        if (FTape)
            AddTapeLine(FTapeLine.FailedLine(text));
    }

    // ---- Memory. MC, MS and M+ return the indicator's text, which shows "M"
    // while the value they leave in memory is not 0, and leave the display.
    std::string MemoryClear()
    {
        FMemory = 0;
        SetHighlight(Traits::kMC);
        return {};
    }

    // An empty display ends the key after "Enter number!": the memory and
    // the indicator keep their values.
    std::string MemoryStore(const std::string &text)
    {
        if (!ReadDisplayValue(text))
            return FMemoryText;
        FMemory = FDisplayValue;
        SetHighlight(Traits::kMS);
        return FMemory != 0 ? "M" : "";
    }

    // An overflowing sum is not stored: the memory, the indicator and the
    // highlight keep their values.
    std::string MemoryAdd(const std::string &text)
    {
        if (!ReadDisplayValue(text))
            return FMemoryText;
        FMemory = Traits::MemorySum(FDisplayValue, FMemory);
        SetHighlight(Traits::kMPlus);
        return FMemory != 0 ? "M" : "";
    }

    IDialogService &FDialogs;
    CalcTape *FTape = nullptr;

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

    Number FMemory = 0;
    Number FDisplayValue = 0;
    std::string FDisplayText;
    std::string FMemoryText;

private:
    Core &core() { return static_cast<Core &>(*this); }

    void Highlight(Key key)
    {
        FTapeLine.NumberEntered();
        SetHighlight(key);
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
        if (IsResultKey(FHighlightKey)) {
            FHasComma = false;
            return true;
        }
        return false;
    }
};

} // namespace vesk
