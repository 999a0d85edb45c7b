// Controls built from the windows' control-table rows: the client area that
// holds them, key buttons, menu commands, and a row's name, place, hint and
// spoken name on any control; and the window's fixed size and first place
// once they are all in. Used by TScientificForm, TStandardForm and the tape
// window; Qt Widgets only, no calculator state.
#pragma once

#include "core/controls/controlinfo.h"
#include "ui/parts/utf8text.h"

#include <QPoint>
#include <QPushButton>
#include <QString>

#include <span>

class QAction;
class QMenuBar;
class QWidget;

namespace vesk {

// The window's client area: the fixed-size widget that holds every control,
// named for screen readers ("Scientific calculator").
QWidget *CreateClientArea(QWidget *form, int width, int height, const QString &accessibleName);

// Gives control its row's name, place and hint, and its spoken name: the
// row's own, or else its caption.
void ApplyControlRow(QWidget *control, const ControlInfo &row);

// A key button from its control-table row: a push button at the row's place
// with its caption (the square-root key, which has none, draws its sign), hint
// and spoken name; it never takes the focus, and click runs when it is clicked.
QPushButton *CreateKeyButton(QWidget *client, const ControlInfo &row);
template <class Click>
QPushButton *CreateKeyButton(QWidget *client, const ControlInfo &row, QObject *context, Click click)
{
    QPushButton *key = CreateKeyButton(client, row);
    QObject::connect(key, &QPushButton::clicked, context, click);
    return key;
}

// A menu command from its control-table row, in its menu of menus, which is
// added to the bar the first time one of its commands needs it.
QAction *AddMenuCommand(QMenuBar *bar, std::span<const MenuInfo> menus, const ControlInfo &row);

// A control's name for screen readers; its hint is its tool tip.
void Describe(QWidget *control, const QString &name);

// Settles a window's fixed size and puts the top-left corner of its frame (the
// title bar and border a window manager adds) at the designed screen position
// for its first appearance. Call it once every control and menu is in place.
// On X11 Qt asks the window manager to place the frame there only while the
// window keeps the size it had when Qt created the native window, so the size
// is settled here, before that happens; a Wayland compositor places windows
// itself.
void PlaceFixedWindow(QWidget *window, const QPoint &frameTopLeft);

} // namespace vesk
