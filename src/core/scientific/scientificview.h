// SciView: everything the scientific window shows, as one value the core
// gives out (ScientificCalculator::View) and the form compares with the view
// it applied last, so that it touches only the widgets whose state changed.
// Plain data, no Qt.
#pragma once

#include "core/scientific/controls.h"
#include "core/scientific/scientificcore.h"

#include <array>
#include <string>

namespace vesk {

struct SciView {
    std::string display;  // pnDisplay
    std::string memory;   // pnDisM
    std::string brackets; // pnDisBr
    bool inv = false;     // cbInv
    bool hyp = false;     // cbHyp
    TAngleMode angle = TAngleMode::amDegrees; // rbDegrees, rbRadians, rbGradients
    bool scientificChecked = true;            // mnScientific
    bool qequationChecked = false;            // mnQEquation
    QuadStep step = QuadStep::qsA;            // lbQEValue, as QuadStepText
    QuadPhase phase = QuadPhase::qpInputValue; // lbQENav, as QuadPhaseText
    bool quadShown = false;                   // lbQENav, lbQEValue, btnPrev, btnNext
    // By TSciKey: the 40 keys of the table, then btnPrev and btnNext.
    std::array<bool, kSciButtonCount> enabled{};
    std::array<bool, kSciButtonCount> red{};
    bool bracketPanelEnabled = true; // pnDisBr
    bool modeControlsEnabled = true; // cbInv, cbHyp and the angle units

    bool operator==(const SciView &) const = default;
};

} // namespace vesk
