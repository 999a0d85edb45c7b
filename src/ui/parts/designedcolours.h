// The windows' designed colours and the palettes made of them: the
// calculators, the tape window, the About dialog and the message boxes take
// DesignedPalette, never the desktop's; single controls put their own caption
// colour (CaptionPalette) on top of it. Qt GUI only, no calculator state.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace vesk {

// The designed colours, the windows' only ones: white (the window colour, the
// display's background), black (window text and captions) and the light-grey
// button face make DesignedPalette; red, blue and aqua mark single controls;
// the grey edge borders the text panels. None comes from the desktop.
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kButtonFace(239, 239, 239);
inline const QColor kRed(255, 0, 0);    // a highlighted key's caption
inline const QColor kBlue(0, 0, 255);   // the checked mode controls' captions
inline const QColor kAqua(0, 255, 255); // the memory and bracket indicators' text
inline const QColor kPanelEdge(100, 100, 100); // the text panels' single-line border

// Qt's default light palette, written out: white window colour (QPalette::Base),
// black text, light-grey button face (QPalette::Window and Button).
const QPalette &DesignedPalette();

// Gives a window, its menus and its hints (their own windows on the screen)
// the designed palette; their controls inherit it. Call it last: the menu bar
// builds its overflow menu when it is laid out.
void UseDesignedPalette(QWidget *window);

// A control's own caption colour on top of the palette it inherits: for the
// enabled states, and for the disabled state only if evenDisabled (otherwise a
// disabled control shows the palette's grey). A key's red caption stays red in
// every state: the highlight belongs to the key, whether the mouse can reach
// it or not (the keyboard can).
QPalette CaptionPalette(QPalette::ColorRole role, const QColor &colour, bool evenDisabled = false);

} // namespace vesk
