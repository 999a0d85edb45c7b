// Line drawings given as their corner points (the radical sign of the
// square-root key, the strokes of the About dialog's picture). Header only.
#pragma once

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

namespace vesk {

// An open path from the first point through each of the others in turn.
inline QPainterPath Polyline(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    auto at = corners.begin();
    if (at == corners.end())
        return path;
    path.moveTo(*at);
    for (++at; at != corners.end(); ++at)
        path.lineTo(*at);
    return path;
}

} // namespace vesk
