// The colours the widget tests expect on captions and panels.
#pragma once

#include <QColor>

namespace vesk::testing {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kAqua(0, 255, 255);
inline const QColor kBlack(0, 0, 0);

} // namespace vesk::testing
