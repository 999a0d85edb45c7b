// Fuzz target: the standard calculator core. The bytes are a sequence of key
// clicks and typed characters, each run under the run-time error guard as the
// form runs them. After every event: an empty left-operand text means the
// operand 0, no field or display holds an infinity or NaN, and the memory
// indicator is "" or "M".
#include "core/dialogs/dialogs.h"
#include "fuzzcheck.h"
#include "core/standard/standardcore.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vesk;
using vesk::fuzz::Check;
using vesk::fuzz::CheckFinite;

namespace {

constexpr int opTyped = kStdKeyCount;
constexpr int opCount = kStdKeyCount + 1;

void CheckState(const StandardCalculator &calc)
{
    Check(!calc.OperandText().empty() || calc.Operand() == 0, "empty operand text with an operand",
          std::to_string(calc.Operand()));
    CheckFinite(calc.Operand(), "operand");
    CheckFinite(calc.Memory(), "memory");
    CheckFinite(calc.DisplayValue(), "display value");
    CheckFinite(calc.RepeatOperand(), "repeat operand");
    vesk::fuzz::CheckDisplayText(calc.DisplayText(), "display text");
    vesk::fuzz::CheckDisplayText(calc.OperandText(), "operand text");
    vesk::fuzz::CheckMemoryText(calc.MemoryText(), "memory indicator");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fp::ResetEnvironment();
    RecordingDialogService dialogs;
    StandardCalculator calc(dialogs);
    CheckState(calc);
    for (std::size_t i = 0; i < size; ++i) {
        const int op = data[i] % opCount;
        if (op == opTyped) {
            if (++i >= size)
                break;
            const char c = static_cast<char>(data[i]);
            RunGuarded(dialogs, [&] { calc.FormKeyPress(c); });
        } else {
            RunGuarded(dialogs, [&] { calc.ClickKey(static_cast<TStdKey>(op)); });
        }
        CheckState(calc);
        if (dialogs.boxes.size() > 64)
            dialogs.boxes.clear();
    }
    return 0;
}
