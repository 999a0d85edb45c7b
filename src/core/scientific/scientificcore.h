// ScientificCalculator: the whole state and every key of the scientific
// window and its quadratic-equation view, without any toolkit. The form
// (TScientificForm) calls one operation per key, control and menu command
// under the run-time error guard, then shows what changed in View(), the
// view state below as one value. Boxes go through IDialogService. No Qt.
//
// The number on the display lives only as display text: every key reads the
// text, computes in Extended and writes a text back. A key that fails with a
// run-time error stops at the failing step; what it changed before stays.
//
// The implementation is split by subject: scientificcore.cpp (state, reset,
// key dispatch), engine.cpp (+ - X / = x^y), brackets.cpp, functions.cpp
// (square root .. n!, e, Pi), trig.cpp, and quadratic.cpp (the
// quadratic-equation view). The entry keys, the memory keys, paste and the
// tape are the number-entry machine's (numberentry.h), shared with the
// standard window.
#pragma once

#include "core/decimal/decimalarith.h"
#include "core/dialogs/dialogs.h"
#include "core/floating/extended.h"
#include "core/display/numbertext.h"
#include "core/entry/numberentry.h"
#include "core/scientific/controls.h"
#include "core/tape/calctape.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

enum class TErrorKind : std::uint8_t { ekDivisionByZero, ekNegativeNumber, ekMessage };
enum class TAngleMode : std::uint8_t { amDegrees, amRadians, amGrads };
enum class TTrigFunc : std::uint8_t { tfSin, tfCos, tfTan };

// One waiting level of the precedence engine: an operation whose right
// operand is not complete yet. value and op stay when pending is cleared.
struct WaitingOp {
    Extended value = 0;
    bool pending = false;
    TSciKey op = TSciKey::skNone;
};

// One open bracket: the levels of the enclosing level saved by "(".
struct TBracketFrame {
    WaitingOp Outer; // the operation waiting outside the bracket
    WaitingOp Mul;
    WaitingOp Add;
};

// The quadratic-equation view's step (lbQEValue) and phase (lbQENav). The
// labels' texts are in one table each (QuadStepText, QuadPhaseText).
enum class QuadStep : std::uint8_t { qsA, qsB, qsC, qsX1, qsX2 };
enum class QuadPhase : std::uint8_t { qpInputValue, qpInputedValue, qpResult };
const std::string &QuadStepText(QuadStep step);
const std::string &QuadPhaseText(QuadPhase phase);

struct SciView; // scientificview.h

// The scientific window's keys for the shared number-entry machine.
struct SciEntryTraits : CommonKeys<TSciKey, TSciKey::skNone> {
    using Number = Extended;
    static constexpr bool kHasBrackets = true;
    static constexpr Key kLeftBracket = TSciKey::skLBracket;
    static constexpr Key kRightBracket = TSciKey::skRBracket;
    // ")" paints its own caption red, whatever the highlighted key.
    static constexpr bool kKeepsRedCaptions = true;
    static constexpr NumberType kPasteType = NumberType::ntExtended;

    static constexpr bool IsOperatorKey(Key key) { return IsBinaryOperatorKey(key); }
    static constexpr bool IsFunctionKey(Key key)
    {
        using enum TSciKey;
        switch (key) {
        case skSqrt: case skPercent: case sk1DivX: case skEX: case skSin: case skCos: case skTan:
        case skX3: case skX2: case skLn: case skLg: case skNFact:
            return true;
        default:
            return false;
        }
    }
    static constexpr bool IsRecalledKey(Key key) { return key == TSciKey::skMR || key == TSciKey::skE || key == TSciKey::skPi; }
    static Number Read(const std::string &text) { return DisplayTextToNumber(text); }
    // The sum is kept as the display would show it, so sums that cancel on
    // the display (1,1 + 2,2 - 3,3) leave exactly 0.
    static Number MemorySum(Number value, Number memory)
    {
        return DisplayTextToNumber(NumberToDisplayText(dec::Add(value, memory)));
    }
};

class ScientificCalculator : public NumberEntry<ScientificCalculator, SciEntryTraits> {
    using Entry = NumberEntry<ScientificCalculator, SciEntryTraits>;
    friend Entry;

public:
    explicit ScientificCalculator(IDialogService &dialogs);
    ~ScientificCalculator();
    ScientificCalculator(const ScientificCalculator &) = delete;
    ScientificCalculator &operator=(const ScientificCalculator &) = delete;

    // Back to the start-up state: the calculation, the memory, the view and
    // every control as when the window was created.
    void Reset();

    // ---- Keys: one operation per click handler. The entry and memory keys,
    // paste and the tape work as in the standard window (numberentry.h).
    void btnClearClick();
    void btnSqrtClick() { FunctionKey(TSciKey::skSqrt); }
    void btnPercentClick() { RunPercentKey(&ScientificCalculator::CalcPercent); }
    void btn1DivXClick() { FunctionKey(TSciKey::sk1DivX); }
    void btnAddClick();
    void btnSubtractClick();
    void btnMultiplyClick();
    void btnDivideClick();
    void btnEqualClick();
    void btnEClick() { EnterConstant(TSciKey::skE); }
    void btnEXClick() { FunctionKey(TSciKey::skEX); }
    void btnSinClick();
    void btnCosClick();
    void btnTanClick();
    void btnPiClick() { EnterConstant(TSciKey::skPi); }
    void btnLBracketClick();
    void btnRBracketClick();
    void btnXYClick();
    void btnX3Click() { FunctionKey(TSciKey::skX3); }
    void btnX2Click() { FunctionKey(TSciKey::skX2); }
    void btnLnClick() { FunctionKey(TSciKey::skLn); }
    void btnLgClick() { FunctionKey(TSciKey::skLg); }
    void btnNFactClick() { FunctionKey(TSciKey::skNFact); }
    void btnNextClick() { QuadraticNext(); }
    void btnPrevClick() { QuadraticPrev(); }

    // Runs the click handler of a key of the table, or of skNext / skPrev.
    // Works whatever the enabled state (the keyboard reaches disabled keys;
    // the form refuses clicks on disabled buttons itself).
    void ClickKey(TSciKey key);

    // ---- Mode controls: a click changes the state, then its click handling
    void cbInvClick();          // toggles Inv
    void cbHypClick();          // toggles Hyp
    void rbDegreesClick();      // selects Deg
    void rbRadiansClick();
    void rbGradientsClick();

    // ---- Menu commands of this window's views
    void mnScientificClick();
    void mnQEquationClick();

    // ---- One entry for every control the core handles: the keys, Prev and
    // Next, the mode controls and the two view commands. The panels, labels
    // and the window's other menu commands do nothing here.
    void Click(TSciControl control);

    // Whether a person can click the control now: a hidden or disabled key
    // or mode control takes no click; a panel or label does nothing when
    // clicked; menu commands always take one.
    bool Clickable(TSciControl control) const;

    // ---- Keyboard map: one typed character
    void DispatchKeyChar(char key);

    // ---- View state; View() gives it as one value -------------------------
    const std::string &DisplayText() const { return FDisplayText; }   // pnDisplay
    const std::string &BracketText() const { return FBracketText; }   // pnDisBr
    const std::string &MemoryText() const { return FMemoryText; }     // pnDisM
    bool InvChecked() const { return FInvChecked; }
    bool HypChecked() const { return FHypChecked; }
    TAngleMode AngleMode() const { return FAngleMode; }
    bool ScientificViewChecked() const { return FScientificChecked; } // mnScientific
    bool QEquationViewChecked() const { return FQEquationChecked; }   // mnQEquation
    const std::string &StepText() const { return QuadStepText(FQuadStep); }    // lbQEValue
    const std::string &PhaseText() const { return QuadPhaseText(FQuadPhase); } // lbQENav
    bool QuadControlsShown() const { return FQuadControlsShown; } // lbQENav, lbQEValue, btnPrev, btnNext
    // Enabled state of a key button: the 40 keys of the table, skPrev, skNext.
    bool ButtonEnabled(TSciKey key) const { return FButtonEnabled[SciKeyIndex(key)]; }
    // Caption drawn red, for the same buttons.
    bool ButtonRed(TSciKey key) const { return FButtonRed[SciKeyIndex(key)]; }
    bool BracketPanelEnabled() const { return FBracketPanelEnabled; }
    bool ModeControlsEnabled() const { return FModeControlsEnabled; } // rb*, cbInv, cbHyp
    SciView View() const; // all of the above as one value (scientificview.cpp)

    // ---- Read-only access to the calculation state, for tests and checks
    // (the entry state, the memory and the display value: numberentry.h) --
    TSciKey PendingOp() const { return FPendingOp; }
    // One frame for each open bracket: the depth is the number of frames.
    std::int32_t BracketDepth() const { return static_cast<std::int32_t>(FBracketFrames.size()); }
    int BracketFrameCount() const { return static_cast<int>(FBracketFrames.size()); }
    bool OuterPending() const { return FOuter.pending; }
    Extended OuterValue() const { return FOuter.value; }
    bool MulPending() const { return FMul.pending; }
    Extended MulValue() const { return FMul.value; }
    bool AddPending() const { return FAdd.pending; }
    Extended AddValue() const { return FAdd.value; }
    Extended QEA() const { return FQECoefficients[0]; }
    Extended QEB() const { return FQECoefficients[1]; }
    Extended QEC() const { return FQECoefficients[2]; }
    Extended QEX1() const { return FQEX1; }
    Extended QEX2() const { return FQEX2; }

private:
    // ---- Shared routines (scientificcore.cpp) ----
    void InitKeyTableAndState();
    void ResetAfterError(TErrorKind kind, const std::string &message = {});
    void ClearCalculation();
    void ResetCalculation(TSciKey highlight);
    void ClearInvHypAndDisplays();
    void RefreshKeyHighlight();
    void RunControl(TSciControl control);
    void SetInv(bool checked);
    void SetHyp(bool checked);
    void UncheckInv();
    void TidyEmptyDisplay();

    // ---- Precedence engine (engine.cpp) ----
    std::string DoAddSubtract(const std::string &text, bool inv, TSciKey op);
    std::string DoMultiplyDivide(const std::string &text, bool inv, TSciKey op);
    std::string DoEqual(const std::string &text, bool inv);
    std::string DoPower(const std::string &text, bool inv);
    void RunOperatorKey(TSciKey op);
    std::string OperatorStep(const std::string &text, TSciKey op, bool inv);
    void EndTapeOperator(TSciKey op, bool inv);
    void ApplyAddLevel(Extended &x);
    bool ApplyMulLevel(Extended &x);
    bool ApplyPower(Extended &x, bool inv);
    // How an engine step ends: show the working value, keep the typed text,
    // or stop after an error reset (the display is then emptied).
    enum class StepEnd : std::uint8_t { seShowValue, seKeepText, seStopped };
    StepEnd FinishCurrentOp(bool inv);
    StepEnd FinishLevel(bool inv);
    StepEnd FinishOuterOp(TSciKey column, bool inv);
    bool DivideWorkingValue(Extended left);
    bool FoldMulLevel();
    void FoldAddLevel();
    std::string EndOperatorStep(StepEnd end, const std::string &text, TSciKey op);
    std::string StepResult(StepEnd end, const std::string &text) const;

    // ---- Brackets (brackets.cpp) ----
    void PushBracketFrame();
    const TBracketFrame *FindBracketFrame(std::int32_t depth) const;
    void PopBracketFrame();
    void DropBracketFrames();
    void StopWaiting();
    void RestoreEnclosingLevel();
    std::string DoLeftBracket(const std::string &text);
    std::string DoRightBracket(const std::string &text, bool inv);
    std::string BracketMarker() const;

    // ---- Functions (functions.cpp) ----
    // The domain a function key checks first: an argument it refuses ends
    // the calculation with the box of its error kind.
    struct Domain {
        bool (*refuses)(Extended x) = nullptr; // none: every number
        TErrorKind error = TErrorKind::ekNegativeNumber;
    };
    void FunctionKey(TSciKey key);
    void EnterConstant(TSciKey key);
    std::string ApplyFunction(const std::string &text, TSciKey key, Domain domain, Extended (*compute)(Extended));
    std::string EndFunctionKey(TSciKey key, std::string result);
    std::string CalcSqrt(const std::string &text, bool inverse);
    std::string CalcPercent(const std::string &text);
    std::string CalcReciprocal(const std::string &text, bool inverse);
    std::string CalcCube(const std::string &text, bool inverse);
    std::string CalcSquare(const std::string &text, bool inverse);
    std::string CalcLn(const std::string &text, bool inverse);
    std::string CalcLg(const std::string &text, bool inverse);
    std::string CalcExpX(const std::string &text, bool inverse);
    std::string CalcFactorial(const std::string &text, bool inverse);
    static Extended FactorialOf(Extended x);

    // ---- Trigonometry (trig.cpp) ----
    void TrigKey(TTrigFunc func);
    std::string CalcTrig(const std::string &text, TTrigFunc func, TAngleMode mode, bool inv, bool hyp);

    // ---- Quadratic-equation view (quadratic.cpp) ----
    void QuadraticNext();
    void QuadraticPrev();
    void QuadraticClear();
    void ShowView(bool scientific);
    void ShowQuadValue(QuadStep step, QuadPhase phase);
    void SetEntryKeysEnabled(bool enabled);
    void CaptureOperandBeforeSwitch();
    void NoteKeyInQuadraticView(TSciKey key);
    void SolveQuadratic();

    // ---- Calculation state; the entry fields (FOperand, FOperandText,
    // FHasComma, FLastKey, FHighlightKey), the memory, the display value,
    // the display and memory indicator texts and the tape are the
    // number-entry machine's (numberentry.h) ----
    TSciKey FPendingOp = TSciKey::skNone;
    WaitingOp FOuter; // the operation waiting outside the innermost bracket
    WaitingOp FMul;   // a X or / waiting for a power
    WaitingOp FAdd;   // a + or - waiting for a product or a power
    std::vector<TBracketFrame> FBracketFrames; // back: the innermost bracket

    // The entry state of the calculation, kept while the quadratic-equation
    // view uses the entry keys and put back when the scientific view returns.
    struct KeptEntry {
        bool kept = false;
        TSciKey lastKey = TSciKey::skNone;
        Extended operand = 0;
        std::string operandText;
    };
    KeptEntry FKeptEntry;

    // ---- Quadratic-equation values ----
    // A, B and C, indexed by the input step (qsA, qsB, qsC).
    std::array<Extended, 3> FQECoefficients{};
    Extended FQEX1 = 0;
    Extended FQEX2 = 0;

    // ---- What the window shows and the rules read back ----
    std::string FBracketText;
    bool FInvChecked = false;
    bool FHypChecked = false;
    TAngleMode FAngleMode = TAngleMode::amDegrees;
    bool FScientificChecked = true;
    bool FQEquationChecked = false;
    QuadStep FQuadStep = QuadStep::qsA;
    QuadPhase FQuadPhase = QuadPhase::qpInputValue;
    bool FQuadControlsShown = false;
    std::array<bool, kSciButtonCount> FButtonEnabled{};
    std::array<bool, kSciButtonCount> FButtonRed{};
    bool FBracketPanelEnabled = true;
    bool FModeControlsEnabled = true;
};

} // namespace vesk
