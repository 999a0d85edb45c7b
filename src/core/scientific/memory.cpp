// The one-value memory of the scientific window: MC, MR, MS, M+ and the "M"
// indicator, and paste, which enters a number as MR does. MR enters the stored value like the constant keys (EnterValue);
// the other three write the indicator, which shows "M" while the value they
// leave in memory is not 0.
#include "core/scientific/scientificcore.h"

#include "core/decimal/decimalarith.h"
#include "core/display/numbertext.h"
#include "core/display/pastetext.h"

namespace vesk {

using enum TSciKey;

namespace {

std::string IndicatorText(Extended memory)
{
    return memory != 0 ? "M" : "";
}

} // namespace

void ScientificCalculator::btnMCClick()
{
    FMemoryText = MemoryClear();
}

void ScientificCalculator::btnMRClick()
{
    const std::string text = FDisplayText;
    FDisplayText = EnterValue(text, FMemory, skMR);
}

void ScientificCalculator::PasteNumber(std::string_view clipboardText, bool ownCopy)
{
    const PastedNumber pasted = ReadPastedNumber(clipboardText, ownCopy, NumberType::ntExtended);
    if (!pasted.isNumber) {
        FDialogs.ShowInformation(pasted.refusal);
        return;
    }
    const std::string text = FDisplayText;
    FDisplayText = EnterValue(text, pasted.value, skMR);
}

void ScientificCalculator::RecallTapeLine(std::string_view line)
{
    const std::optional<std::string> result = CalcTape::RecallText(line);
    if (!result)
        return;
    const std::string text = FDisplayText;
    FDisplayText = EnterValue(text, DisplayTextToNumber(*result), skMR);
}

void ScientificCalculator::btnMSClick()
{
    const std::string text = FDisplayText;
    FMemoryText = MemoryStore(text);
}

void ScientificCalculator::btnMPlusClick()
{
    const std::string text = FDisplayText;
    FMemoryText = MemoryAdd(text);
}

std::string ScientificCalculator::MemoryClear()
{
    FMemory = 0;
    FHighlightKey = skMC;
    RefreshKeyHighlight();
    return {};
}

std::string ScientificCalculator::MemoryStore(const std::string &text)
{
    // An empty display ends the key after "Enter number!": the indicator
    // keeps its text.
    if (!ReadDisplayValue(text))
        return FMemoryText;
    FMemory = FDisplayValue;
    FHighlightKey = skMS;
    RefreshKeyHighlight();
    return IndicatorText(FMemory);
}

std::string ScientificCalculator::MemoryAdd(const std::string &text)
{
    if (!ReadDisplayValue(text))
        return FMemoryText;
    // The sum is kept as the display would show it, so sums that cancel on
    // the display (1,1 + 2,2 - 3,3) leave exactly 0. An overflowing sum is
    // not stored: the memory, the indicator and the highlight keep their
    // values.
    FMemory = DisplayTextToNumber(NumberToDisplayText(dec::Add(FDisplayValue, FMemory)));
    FHighlightKey = skMPlus;
    RefreshKeyHighlight();
    return IndicatorText(FMemory);
}

} // namespace vesk
