/*
 * Builds the SciView snapshot from the calculator's getters, with the quadratic step and phase
 * read straight from their fields, then copies each button's enabled and red state by index so the
 * form can compare the whole view with the one it applied last.
 */
#include "core/scientific/scientificview.h"

namespace vesk {

SciView ScientificCalculator::View() const
{
    SciView view{.display = DisplayText(),
                 .memory = MemoryText(),
                 .brackets = BracketText(),
                 .inv = InvChecked(),
                 .hyp = HypChecked(),
                 .angle = AngleMode(),
                 .scientificChecked = ScientificViewChecked(),
                 .qequationChecked = QEquationViewChecked(),
                 .step = FQuadStep,
                 .phase = FQuadPhase,
                 .quadShown = QuadControlsShown(),
                 .bracketPanelEnabled = BracketPanelEnabled(),
                 .modeControlsEnabled = ModeControlsEnabled()};
    // Index i is taken as a TSciKey, so key values must run from 0 to kSciButtonCount - 1 in the
    // arrays' button order.
    for (int i = 0; i < kSciButtonCount; ++i) {
        view.enabled[i] = ButtonEnabled(static_cast<TSciKey>(i));
        view.red[i] = ButtonRed(static_cast<TSciKey>(i));
    }
    return view;
}

} // namespace vesk
