// StandardCalculator: the whole state and every key of the standard window,
// without any toolkit: left-to-right arithmetic with a repeatable "=", percent,
// square root, reciprocal, sign change and a one-value memory. Stored numbers
// are Double; every stored result is rounded to Double through the checked
// layer, so an out-of-range result is an overflow and is not stored.
// TStandardForm calls one operation per key under the run-time error guard and
// mirrors the view state. Boxes go through IDialogService. No Qt.
#pragma once

#include "core/display/dialogs.h"
#include "core/display/extended.h"
#include "core/standard/controls.h"

#include <array>
#include <string>
#include <string_view>

namespace vesk {

class StandardCalculator {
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
    bool ReadDisplayValue(const std::string &text);
    void StartNewNumber(bool capture, const std::string &text);
    void DropFinishedOperand(const std::string &text);
    void RefreshKeyHighlight();
    void ResetAfterError(const std::string &message);

    std::string EnterDigit(const std::string &text, int digit);
    std::string EnterZero(const std::string &text);
    std::string EnterComma(const std::string &text);
    std::string DeleteLastChar(const std::string &text);
    std::string ChangeSign(const std::string &text);
    std::string ClearCalculation();
    std::string ApplyOperator(const std::string &text, TStdKey key);
    std::string ApplyPendingOp(const std::string &text);
    std::string ComputeEqual(const std::string &text);
    std::string ComputePercent(const std::string &text);
    std::string ComputeSqrt(const std::string &text);
    std::string ComputeReciprocal(const std::string &text);
    std::string MemoryClear();
    std::string MemoryRecall(const std::string &text);
    std::string EnterValue(const std::string &text, Double value);
    std::string MemoryStore(const std::string &text);
    std::string MemoryAdd(const std::string &text);

    IDialogService &FDialogs;

    Double FOperand = 0;
    std::string FOperandText;
    bool FHasComma = false;
    Double FMemory = 0;
    Double FDisplayValue = 0;
    Double FRepeatOperand = 0;
    TStdKey FLastKey = TStdKey::stdNone;
    TStdKey FPendingOp = TStdKey::stdNone;
    TStdKey FHighlightKey = TStdKey::stdNone;

    std::string FDisplayText;
    std::string FMemoryText;
};

} // namespace vesk
