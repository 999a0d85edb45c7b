// Where each window is designed to appear at first and how large its fixed
// client area is: the scientific, standard and tape windows. Qt only for the
// point.
#pragma once

#include <QPoint>

namespace vesk {

// A window's fixed client area, and the designed screen position of its
// frame's top-left corner at its first appearance.
struct WindowPlace {
    int clientWidth;
    int clientHeight;
    int left;
    int top;

    constexpr QPoint FrameTopLeft() const { return {left, top}; }
};

inline constexpr WindowPlace kScientificPlace{480, 288, 270, 245};
inline constexpr WindowPlace kStandardPlace{320, 247, 336, 280};
// As wide and high as the scientific window's client area, to its right.
inline constexpr WindowPlace kTapePlace{kScientificPlace.clientWidth, kScientificPlace.clientHeight, 770, 245};

} // namespace vesk
