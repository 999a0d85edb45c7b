/*
 * Packs the display text, memory text and red key into one StdView; an unhighlighted window
 * reports stdNone.
 */
#include "core/standard/standardview.h"

namespace vesk {

StdView StandardCalculator::View() const
{
    const TStdKey highlight = HighlightKey();
    return {.display = DisplayText(),
            .memory = MemoryText(),
            .redKey = highlight != TStdKey::stdNone && KeyRed(highlight) ? highlight : TStdKey::stdNone};
}

} // namespace vesk
