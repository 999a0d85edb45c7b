// What the calculator windows do for a screen reader beyond naming their
// controls (accessibility.h): they announce each result as it appears and
// give a widget a truer role than its class suggests. Used by the two
// calculator windows, the About dialog and the message boxes; Qt only.
//
// Why announcements: Orca (and screen readers like it) presents a text change
// only for the object with the focus, and the calculator's keys never take
// the focus; often nothing in the window has it. What Orca does present
// wherever the focus is, is a notification that appears; inside a status
// area it speaks the notification's text alone. So each window keeps one
// notification in an area of its own, outside the tree of its controls, and
// shows it again with every new text. Nothing of it is drawn.
#pragma once

#include <QAccessible>
#include <QString>

#include <string>

class QObject;
class QWidget;

namespace vesk {

// The texts a key can change, as the window shows them.
struct ShownPanelTexts {
    std::string display;
    std::string step; // the quadratic-equation step label ("X1:"), empty while it is hidden
    std::string memory;
    std::string brackets;
};

// What a screen reader is told after an event took the window from before to
// after: the display's text (after the step label in the quadratic view, as
// "X1: 2"; "empty" for an empty display), then each indicator that changed;
// empty when nothing needs saying. lastKeyTyped is the typed character of the
// key the window shows as pressed last: a digit or the comma that only typed
// itself onto the display is not read out again, the screen reader has
// echoed the key.
QString Announcement(const ShownPanelTexts &before, const ShownPanelTexts &after, char lastKeyTyped);

// A window's voice: announces texts to a listening screen reader, and costs
// nothing when none listens.
class Announcer final {
public:
    explicit Announcer(QWidget *window);

    static bool Listening() { return QAccessible::isActive(); }
    void Announce(const QString &text) const;

private:
    QObject *FNotification;
};

// Gives widget another accessible role than Qt's default for its class: a
// frame drawn as a panel of text is a group, a painted picture a graphic.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

} // namespace vesk
