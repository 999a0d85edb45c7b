// StdView: everything the standard window shows, as one value the core gives
// out (StandardCalculator::View) and the form compares with the view it
// applied last, so that it touches only the widgets whose state changed.
// Plain data, no Qt.
#pragma once

#include "core/standard/controls.h"
#include "core/standard/standardcore.h"

#include <string>

namespace vesk {

struct StdView {
    std::string display; // pnDisplay
    std::string memory;  // pnDisM
    // The one key with a red caption, or stdNone; every other key is black.
    TStdKey redKey = TStdKey::stdNone;

    bool operator==(const StdView &) const = default;
};

} // namespace vesk
