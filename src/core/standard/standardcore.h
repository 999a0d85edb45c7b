// StandardCalculator: the whole state and every key of the standard window,
// without any toolkit: left-to-right arithmetic with a repeatable "=", percent,
// square root, reciprocal, sign change and a one-value memory. Stored numbers
// are Double; every stored result is rounded to Double through the checked
// layer, so an out-of-range result is an overflow and is not stored.
// TStandardForm calls one operation per key under the run-time error guard and
// mirrors the view state. Boxes go through IDialogService. No Qt.
#pragma once

#include "core/dialogs/dialogs.h"
#include "core/floating/checkedfloat.h"
#include "core/decimal/decimalarith.h"
#include "core/floating/extended.h"
#include "core/display/numbertext.h"
#include "core/entry/numberentry.h"
#include "core/standard/controls.h"
#include "core/tape/calctape.h"

#include <array>
#include <string>
#include <string_view>

namespace vesk {

struct StdView; // standardview.h

// The standard window's keys for the shared number-entry machine.
struct StdEntryTraits {
    using Key = TStdKey;
    using Number = Double;
    static constexpr Key kNone = TStdKey::stdNone;
    static constexpr Key kZero = TStdKey::std0;
    static constexpr Key kComma = TStdKey::stdComa;
    static constexpr Key kBackSpace = TStdKey::stdBackSpace;
    static constexpr Key kChgSign = TStdKey::stdChgSign;
    static constexpr Key kEqual = TStdKey::stdEqual;
    static constexpr bool kHasBrackets = false;
    static constexpr Key kLeftBracket = TStdKey::stdNone;
    static constexpr Key kRightBracket = TStdKey::stdNone;

    static constexpr bool IsDigitKey(Key key) { return key >= TStdKey::std1 && key <= TStdKey::std9; }
    static constexpr bool IsOperatorKey(Key key)
    {
        return key == TStdKey::stdPlus || key == TStdKey::stdMinus || key == TStdKey::stdMultiply ||
               key == TStdKey::stdDivide;
    }
    static constexpr bool IsFunctionKey(Key key)
    {
        return key == TStdKey::stdSqrt || key == TStdKey::stdPercent || key == TStdKey::std1DivX;
    }
    static constexpr bool IsRecalledKey(Key key) { return key == TStdKey::stdMR; }
    static constexpr bool IsResultKey(Key key)
    {
        return IsFunctionKey(key) || IsRecalledKey(key) || key == TStdKey::stdEqual || key == TStdKey::stdMC ||
               key == TStdKey::stdMS || key == TStdKey::stdMPlus;
    }
    static constexpr Key DigitKey(int digit) { return static_cast<Key>(StdKeyIndex(TStdKey::std1) + digit - 1); }
    // A text whose value lies outside the Double range is an overflow.
    static Number Read(const std::string &text) { return fp::StoreDouble(DisplayTextToNumber(text)); }
};

class StandardCalculator : private NumberEntry<StandardCalculator, StdEntryTraits> {
    friend class NumberEntry<StandardCalculator, StdEntryTraits>;

public:
    explicit StandardCalculator(IDialogService &dialogs);

    // Back to the start-up state: the calculation, the memory and the display
    // as when the window was created.
    void Reset() { InitKeyTableAndState(); }

    // Click handlers, one per key.
    void btnBackSpaceClick();
    void btnClearClick();
    void btnSqrtClick();
    void btnPercentClick();
    void btn1DivXClick();
    void btnDigitClick(int digit); // btn1Click .. btn9Click, btn0Click
    void btnChgSignClick();
    void btnComaClick();
    void btnPlusClick();
    void btnMinusClick();
    void btnMultiplyClick();
    void btnDivideClick();
    void btnEqualClick();
    void btnMCClick();
    void btnMRClick();
    void btnMSClick();
    void btnMPlusClick();

    // Runs the click handler of a key of the table.
    void ClickKey(TStdKey key);
    // The keyboard map: runs the key of a typed character; others do nothing.
    void FormKeyPress(char key);
    // Paste: the clipboard's text (UTF-8), and whether this calculator copied
    // it itself. A number enters as MR enters the memory value; any other
    // text shows why nothing was pasted.
    void PasteNumber(std::string_view clipboardText, bool ownCopy);

    // The calculation tape (shared with the scientific window; may be null).
    // A recalled line's result enters as MR enters the memory value; a line
    // without a numeric result changes nothing. Each "=" that shows a result
    // computed since the last line (a repeated "=" too) and each key that
    // ends in an error box adds a line (tapeline.h).
    void SetTape(CalcTape *tape);
    void RecallTapeLine(std::string_view line);
    // The guard showed the run-time error box (boxText) for the key that was
    // running: its calculation goes on the tape with the box's text as the
    // result. RunGuarded's failed.
    void RunTimeErrorShown(const std::string &boxText);

    // View state, mirrored by the form.
    const std::string &DisplayText() const { return FDisplayText; } // pnDisplay
    const std::string &MemoryText() const { return FMemoryText; }   // pnDisM
    bool KeyRed(TStdKey key) const { return key == FHighlightKey && key != TStdKey::stdNone; }
    StdView View() const; // all of the above as one value (standardview.cpp)

    // Read-only state, for tests and checks.
    Double Operand() const { return FOperand; }
    const std::string &OperandText() const { return FOperandText; }
    bool HasComma() const { return FHasComma; }
    Double Memory() const { return FMemory; }
    Double DisplayValue() const { return FDisplayValue; }
    Double RepeatOperand() const { return FRepeatOperand; }
    TStdKey LastKey() const { return FLastKey; }
    TStdKey PendingOp() const { return FPendingOp; }
    TStdKey HighlightKey() const { return FHighlightKey; }

private:
    void InitKeyTableAndState();
    bool ReadDisplayValue(const std::string &text);
    void RefreshKeyHighlight();
    void ResetAfterError(const std::string &message);
    void AddTapeLine(std::string line);
    void BeginTapeFunction(const char *name, const std::string &text);
    void EndTapeFunction(const std::string &result);

    std::string ClearCalculation();
    void ResetCalculation(TStdKey highlight);
    std::string ApplyOperator(const std::string &text, TStdKey key);
    std::string ApplyPendingOp(const std::string &text);
    std::string ShowResult(const dec::DoubleResult &result);
    std::string ComputeEqual(const std::string &text);
    std::string ComputePercent(const std::string &text);
    std::string ComputeSqrt(const std::string &text);
    std::string ComputeReciprocal(const std::string &text);
    std::string MemoryClear();
    std::string MemoryRecall(const std::string &text);
    std::string MemoryStore(const std::string &text);
    std::string MemoryAdd(const std::string &text);

    IDialogService &FDialogs;
    CalcTape *FTape = nullptr;

    Double FMemory = 0;
    Double FDisplayValue = 0;
    Double FRepeatOperand = 0;
    TStdKey FPendingOp = TStdKey::stdNone;

    std::string FDisplayText;
    std::string FMemoryText;
};

} // namespace vesk
