// How wide a text panel's text is in a font, for the panel's fit (TextPanel):
// answered from widths of characters and pairs of characters measured once
// for each font, since a text that changes with every key would otherwise
// be laid out again for every size the fit tries. Qt GUI only.
#pragma once

#include <QtGlobal>

class QFont;
class QString;
class QWidget;

namespace vesk {

// Whether text in font is wider than room on device, as QFontMetricsF
// measures it: by the summed width when that is clear of room by more than a
// pixel, otherwise measured. width, if given, receives the width found.
bool Wider(const QFont &font, const QWidget *device, const QString &text, qreal room, qreal *width = nullptr);

} // namespace vesk
