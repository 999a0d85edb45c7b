// A dark desktop colour scheme as an application palette: light text on dark
// surfaces in every role a style draws with. The palette test and the
// dark-scheme calculator of scripts/screenshots set it before the windows are
// built, as a dark desktop would.
#pragma once

#include <QColor>
#include <QPalette>

namespace vesk::testing {

inline QPalette DarkScheme()
{
    QPalette dark(QColor(60, 60, 60), QColor(45, 45, 45)); // button, window
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::BrightText, QPalette::ToolTipText, QPalette::HighlightedText})
        dark.setColor(role, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    dark.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
    dark.setColor(QPalette::Highlight, QColor(90, 60, 160));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(110, 110, 110));
    return dark;
}

} // namespace vesk::testing
