// The display's context menu of both calculator windows, opened by a right
// click on the display or by the Menu key anywhere in the window: Copy and
// Paste (what Ctrl+C and Ctrl+V do) and Show tape (what Ctrl+H does, checked
// while the tape window is shown). Built when it is first opened, so it costs
// the start-up nothing; the designed palette, the system's menu font. Also
// Ctrl+H itself. Used by TScientificForm and TStandardForm; Qt only.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QKeyEvent;
class QMenu;
class QWidget;

namespace vesk {

class DisplayContextMenu final : public QObject {
public:
    struct Commands {
        std::function<void()> copy;
        std::function<void()> paste;
        std::function<void()> toggleTape;
    };

    // display: the window's display panel, which takes the right click.
    DisplayContextMenu(QWidget *display, Commands commands);

    // The tape window is shown (the check mark of Show tape).
    void SetTapeShown(bool shown) { FTapeShown = shown; }

    // Opens the menu at a point of the display (the Menu key: its lower left).
    void Open(const QPoint &atDisplay);
    // The form's key press: the Menu key opens the menu; true when taken.
    bool KeyPress(const QKeyEvent &event);

    // The menu, once it has been opened.
    QMenu *Menu() const { return FMenu; }

private:
    QWidget *FDisplay;
    Commands FCommands;
    QMenu *FMenu = nullptr;
    bool FTapeShown = false;
};

// Ctrl+H in the window form runs toggle: shows or hides the tape window.
void AddTapeShortcut(QWidget *form, std::function<void()> toggle);

} // namespace vesk
