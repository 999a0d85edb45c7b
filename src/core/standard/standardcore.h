// StandardCalculator: the whole state and every key of the standard window,
// without any toolkit: left-to-right arithmetic with a repeatable "=", percent,
// square root, reciprocal, sign change and a one-value memory. Stored numbers
// are Double; every stored result is rounded to Double through the checked
// layer, so an out-of-range result is an overflow and is not stored.
// TStandardForm calls one operation per key under the run-time error guard and
// then shows what changed in View(). Boxes go through IDialogService. No Qt.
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
struct StdEntryTraits : CommonKeys<TStdKey, TStdKey::stdNone> {
    using Number = Double;
    static constexpr bool kKeepsRedCaptions = false; // KeyRed reads FHighlightKey
    static constexpr NumberType kPasteType = NumberType::ntDouble;

    static constexpr bool IsOperatorKey(Key key) { return IsArithmeticKey(key); }
    static constexpr bool IsFunctionKey(Key key)
    {
        return key == TStdKey::stdSqrt || key == TStdKey::stdPercent || key == TStdKey::std1DivX;
    }
    static constexpr bool IsRecalledKey(Key key) { return key == TStdKey::stdMR; }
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

static_assert(StdEntryTraits::kCount == kStdKeyCount && StdEntryTraits::kMPlus == TStdKey::stdMPlus &&
                  StdEntryTraits::DigitKey(9) == TStdKey::std9 && StdEntryTraits::kZero == TStdKey::std0 &&
                  StdEntryTraits::kEqual == TStdKey::stdEqual && StdEntryTraits::kComma == TStdKey::stdComa,
              "the standard key table is the common keys");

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
    void btnSqrtClick() { RunFunctionKey(TStdKey::stdSqrt, "sqrt", &StandardCalculator::ComputeSqrt); }
    void btnPercentClick() { RunPercentKey(&StandardCalculator::ComputePercent); }
    void btn1DivXClick() { RunFunctionKey(TStdKey::std1DivX, "1/", &StandardCalculator::ComputeReciprocal); }
    void btnPlusClick() { OnDisplay(&StandardCalculator::ApplyOperator, TStdKey::stdPlus); }
    void btnMinusClick() { OnDisplay(&StandardCalculator::ApplyOperator, TStdKey::stdMinus); }
    void btnMultiplyClick() { OnDisplay(&StandardCalculator::ApplyOperator, TStdKey::stdMultiply); }
    void btnDivideClick() { OnDisplay(&StandardCalculator::ApplyOperator, TStdKey::stdDivide); }
    void btnEqualClick() { OnDisplay(&StandardCalculator::ComputeEqual); }

    // Runs the click handler of a key of the table.
    void ClickKey(TStdKey key);
    // The keyboard map: runs the key of a typed character; others do nothing.
    void FormKeyPress(char key);
    // View state; View() gives it as one value.
    const std::string &DisplayText() const { return FDisplayText; } // pnDisplay
    const std::string &MemoryText() const { return FMemoryText; }   // pnDisM
    bool KeyRed(TStdKey key) const { return key == FHighlightKey && key != TStdKey::stdNone; }
    StdView View() const; // all of the above as one value (standardview.cpp)

    // Read-only state, for tests and checks (the entry state, the memory and
    // the display value: numberentry.h).
    Double RepeatOperand() const { return FRepeatOperand; }
    TStdKey PendingOp() const { return FPendingOp; }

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
