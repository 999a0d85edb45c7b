// The windows' fonts: Arial bold at a size in logical pixels, one shared font
// for each size. Used by the calculator windows and the tape window; Qt GUI
// only.
#pragma once

class QFont;

namespace vesk {

const QFont &ArialBold(int pixelSize);

} // namespace vesk
