#include "ui/parts/radicalbutton.h"

#include "ui/parts/designedcolours.h"
#include "ui/parts/polyline.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace vesk {

void RadicalButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Whole pixels, so the 2-pixel strokes fall on the pixel grid at scale 1.
    QPointF origin((width() - 30) / 2, (height() - 30) / 2);
    if (isDown() || isChecked()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        origin += QPointF(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.translate(origin);

    // The designed grey, not the key's own palette: a highlighted key keeps
    // its red caption even when disabled, the sign does not turn red.
    const QColor colour = isEnabled() ? kBlack : DesignedPalette().color(QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Polyline({{3, 16}, {7, 14}, {12, 26}, {18, 4}, {28, 4}}));
}

} // namespace vesk
