#include "ui/parts/designedcolours.h"

#include <QMenu>
#include <QToolTip>
#include <QWidget>

#include <iterator>

namespace vesk {

const QPalette &DesignedPalette()
{
    static const QPalette palette = [] {
        // The bevel shades derive from the button face as Qt derives them.
        const QColor mid = kButtonFace.darker(130);
        const QColor dark = kButtonFace.darker(150);
        const QColor shadow = dark.darker(135);
        const QColor disabledText(190, 190, 190);
        struct Shade {
            QPalette::ColorRole role;
            QColor colour;
        };
        const Shade shades[] = {
            {QPalette::WindowText, kBlack},
            {QPalette::Button, kButtonFace},
            {QPalette::Light, kButtonFace.lighter(150)},
            {QPalette::Midlight, mid.lighter(110)},
            {QPalette::Dark, dark},
            {QPalette::Mid, mid},
            {QPalette::Text, kBlack},
            {QPalette::BrightText, kWhite},
            {QPalette::ButtonText, kBlack},
            {QPalette::Base, kWhite},
            {QPalette::Window, kButtonFace},
            {QPalette::Shadow, shadow},
            {QPalette::Highlight, QColor(48, 140, 198)},
            {QPalette::HighlightedText, kWhite},
            {QPalette::Link, QColor(0, 0, 255)},
            {QPalette::LinkVisited, QColor(255, 0, 255)},
            {QPalette::AlternateBase, QColor(247, 247, 247)},
            {QPalette::NoRole, kBlack},
            {QPalette::ToolTipBase, QColor(255, 255, 220)},
            {QPalette::ToolTipText, kBlack},
            {QPalette::PlaceholderText, QColor(0, 0, 0, 128)},
        };
        const Shade disabledShades[] = {
            {QPalette::WindowText, disabledText},
            {QPalette::Text, disabledText},
            {QPalette::ButtonText, disabledText},
            {QPalette::Dark, QColor(209, 209, 209).darker(110)},
            {QPalette::Base, kButtonFace},
            {QPalette::Shadow, shadow.lighter(150)},
            {QPalette::Highlight, QColor(145, 145, 145)},
        };
        static_assert(std::size(shades) == QPalette::NColorRoles, "every role has its colour");
        QPalette designed;
        for (const Shade &shade : shades)
            designed.setColor(shade.role, shade.colour);
        for (const Shade &shade : disabledShades)
            designed.setColor(QPalette::Disabled, shade.role, shade.colour);
        return designed;
    }();
    return palette;
}

void UseDesignedPalette(QWidget *window)
{
    window->setPalette(DesignedPalette());
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->setPalette(DesignedPalette());
    // Qt draws every hint in one tooltip window with a palette of its own,
    // not the palette of the window under the mouse.
    QToolTip::setPalette(DesignedPalette());
}

QPalette CaptionPalette(QPalette::ColorRole role, const QColor &colour, bool evenDisabled)
{
    // A default palette sets no role of its own: only this role is the
    // control's, the rest comes from its window.
    QPalette palette;
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    if (evenDisabled)
        palette.setColor(QPalette::Disabled, role, colour);
    return palette;
}

} // namespace vesk
