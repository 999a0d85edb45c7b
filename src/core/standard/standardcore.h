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
    static constexpr Key kPercent = TStdKey::stdPercent;
    static constexpr Key kMC = TStdKey::stdMC;
    static constexpr Key kMR = TStdKey::stdMR;
    static constexpr Key kMS = TStdKey::stdMS;
    static constexpr Key kMPlus = TStdKey::stdMPlus;
    static constexpr bool kHasBrackets = false;
    static constexpr Key kLeftBracket = TStdKey::stdNone;
    static constexpr Key kRightBracket = TStdKey::stdNone;
    static constexpr bool kKeepsRedCaptions = false; // KeyRed reads FHighlightKey
    static constexpr NumberType kPasteType = NumberType::ntDouble;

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
    // The display value enters the sum rounded to Double, like every other
    // value this window reads, and the sum is kept as the display would show
    // it, so sums that cancel on the display (1,1 + 2,2 - 3,3) leave exactly 0.
    static Number MemorySum(Number value, Number memory)
    {
        return fp::StoreDouble(DisplayTextToNumber(NumberToDisplayText(dec::AddDouble(value, memory).shown)));
    }
};

class StandardCalculator : public NumberEntry<StandardCalculator, StdEntryTraits> {
    using Entry = NumberEntry<StandardCalculator, StdEntryTraits>;
    friend Entry;

public:
    explicit StandardCalculator(IDialogService &dialogs);

    // Back to the start-up state: the calculation, the memory and the display
    // as when the window was created.
    void Reset() { InitKeyTableAndState(); }

    // Click handlers, one per key. The entry and memory keys, paste and the
    // tape work as in the scientific window (numberentry.h).
    void btnClearClick();
    void btnSqrtClick();
    void btnPercentClick();
    void btn1DivXClick();
    void btnPlusClick();
    void btnMinusClick();
    void btnMultiplyClick();
    void btnDivideClick();
    void btnEqualClick();

    // Runs the click handler of a key of the table.
    void ClickKey(TStdKey key);
    // The keyboard map: runs the key of a typed character; others do nothing.
    void FormKeyPress(char key);
    // View state, mirrored by the form.
    const std::string &DisplayText() const { return FDisplayText; } // pnDisplay
    const std::string &MemoryText() const { return FMemoryText; }   // pnDisM
    bool KeyRed(TStdKey key) const { return key == FHighlightKey && key != TStdKey::stdNone; }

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
    void ResetAfterError(const std::string &message);

    std::string ClearCalculation();
    void ResetCalculation(TStdKey highlight);
    std::string ApplyOperator(const std::string &text, TStdKey key);
    std::string ApplyPendingOp(const std::string &text);
    std::string ShowResult(const dec::DoubleResult &result);
    std::string ComputeEqual(const std::string &text);
    std::string RepeatEqual();
    std::string FirstEqual(const std::string &text);
    std::string ComputePercent(const std::string &text);
    std::string ComputeSqrt(const std::string &text);
    std::string ComputeReciprocal(const std::string &text);
    std::string EndFunctionKey(TStdKey key);

    // The entry fields, the memory, the display value and the displays are
    // the number-entry machine's (numberentry.h).
    Double FRepeatOperand = 0;
    TStdKey FPendingOp = TStdKey::stdNone;
};

} // namespace vesk
