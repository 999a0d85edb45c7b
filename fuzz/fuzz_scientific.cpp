// Fuzz target: the scientific calculator core. The bytes are a sequence of
// clicks on the keys, the mode controls and the View menu, and of typed
// characters, each run under the run-time error guard as the form runs them.
// After every event the calculation state must hold together: the bracket
// depth equals the number of bracket frames and is never negative, an empty
// left-operand text means the operand 0 (with one designed exception: the
// right bracket brings back the outer operation's value as the operand
// without a text, and that operand then stays until a key sets it), no field
// or display holds an infinity or NaN, and the memory indicator is "" or
// "M". Bracket frames left behind show up as leaks.
#include "core/dialogs/dialogs.h"
#include "fuzzcheck.h"
#include "core/scientific/scientificcore.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vesk;
using vesk::fuzz::Check;
using vesk::fuzz::CheckFinite;

namespace {

// An operation is a click on a control of the table (by its index), or a
// typed character.
constexpr int opTyped = kSciControlCount;
constexpr int opCount = kSciControlCount + 1;

// The operand seen after the previous event.
struct OperandWatch {
    Extended operand = 0;
};

void CheckOperand(const ScientificCalculator &calc, OperandWatch &watch)
{
    const Extended operand = calc.Operand();
    if (calc.OperandText().empty() && operand != 0) {
        const bool unchanged = operand == watch.operand;
        const bool restoredByBracket = calc.LastKey() == TSciKey::skRBracket && operand == calc.OuterValue();
        Check(unchanged || restoredByBracket, "empty operand text with a new operand",
              std::to_string(static_cast<double>(operand)));
    }
    watch.operand = operand;
}

void CheckState(const ScientificCalculator &calc)
{
    Check(calc.BracketDepth() >= 0, "bracket depth below zero");
    Check(calc.BracketDepth() == calc.BracketFrameCount(), "bracket depth differs from the frame count",
          std::to_string(calc.BracketDepth()) + " vs " + std::to_string(calc.BracketFrameCount()));
    CheckFinite(calc.Operand(), "operand");
    CheckFinite(calc.Memory(), "memory");
    CheckFinite(calc.DisplayValue(), "display value");
    CheckFinite(calc.OuterValue(), "outer value");
    CheckFinite(calc.MulValue(), "multiplication level value");
    CheckFinite(calc.AddValue(), "addition level value");
    CheckFinite(calc.QEA(), "A");
    CheckFinite(calc.QEB(), "B");
    CheckFinite(calc.QEC(), "C");
    CheckFinite(calc.QEX1(), "X1");
    CheckFinite(calc.QEX2(), "X2");
    vesk::fuzz::CheckDisplayText(calc.DisplayText(), "display text", true);
    vesk::fuzz::CheckDisplayText(calc.OperandText(), "operand text", true);
    vesk::fuzz::CheckMemoryText(calc.MemoryText(), "memory indicator");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fp::ResetEnvironment();
    RecordingDialogService dialogs;
    ScientificCalculator calc(dialogs);
    OperandWatch watch;
    CheckState(calc);
    CheckOperand(calc, watch);
    for (std::size_t i = 0; i < size; ++i) {
        const int op = data[i] % opCount;
        if (op == opTyped) {
            // The next byte is a typed character, any value.
            if (++i >= size)
                break;
            const char c = static_cast<char>(data[i]);
            RunGuarded(dialogs, [&] { calc.DispatchKeyChar(c); });
        } else if (const auto control = static_cast<TSciControl>(op); calc.Clickable(control)) {
            RunGuarded(dialogs, [&] { calc.Click(control); });
        }
        CheckState(calc);
        CheckOperand(calc, watch);
        if (dialogs.boxes.size() > 64)
            dialogs.boxes.clear(); // answered long ago; keeps long inputs cheap
    }
    return 0;
}
