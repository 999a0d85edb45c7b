/*
 * Builds the display's context menu the first time it opens and reuses it afterwards: the
 * constructor routes the display's right click to Open, and KeyPress routes a bare Menu key there
 * too, opening at the display's lower left. The menu's actions only show Ctrl+C, Ctrl+V and Ctrl+H
 * and call the Commands given; Ctrl+H itself is a separate window shortcut made by
 * AddTapeShortcut.
 */
#include "ui/parts/displaymenu.h"

#include "ui/parts/designedcolours.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>

#include <utility>

namespace vesk {

DisplayContextMenu::DisplayContextMenu(QWidget *display, Commands commands)
    : QObject(display), FDisplay(display), FCommands(std::move(commands))
{
    display->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(display, &QWidget::customContextMenuRequested, this, &DisplayContextMenu::Open);
}

void DisplayContextMenu::Open(const QPoint &atDisplay)
{
    if (!FMenu) {
        FMenu = new QMenu(FDisplay);
        FMenu->setObjectName(QStringLiteral("DisplayMenu"));
        FMenu->setAccessibleName(QStringLiteral("Display menu"));
        // A menu keeps the system's menu font, not the window's bold one.
        QFont menuFont = QApplication::font("QMenu");
        // Marking every property resolved keeps the menu from inheriting the window's font in
        // place of the system menu font.
        menuFont.setResolveMask(QFont::AllPropertiesResolved);
        FMenu->setFont(menuFont);
        FMenu->setPalette(DesignedPalette());
        QAction *copy = FMenu->addAction(QStringLiteral("&Copy"));
        copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        connect(copy, &QAction::triggered, this, [this] { FCommands.copy(); });
        QAction *paste = FMenu->addAction(QStringLiteral("&Paste"));
        paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
        connect(paste, &QAction::triggered, this, [this] { FCommands.paste(); });
        FMenu->addSeparator();
        QAction *tape = FMenu->addAction(QStringLiteral("Show &tape"));
        tape->setObjectName(QStringLiteral("mnShowTape"));
        tape->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        tape->setCheckable(true);
        connect(tape, &QAction::triggered, this, [this] { FCommands.toggleTape(); });
        // The shortcuts are the window's own: here they are only shown.
        for (QAction *action : FMenu->actions())
            action->setShortcutContext(Qt::WidgetShortcut);
    }
    const QList<QAction *> actions = FMenu->actions();
    // Show tape is the last action added, so back() is its check mark, refreshed from FTapeShown
    // on every opening.
    actions.back()->setChecked(FTapeShown);
    FMenu->popup(FDisplay->mapToGlobal(atDisplay));
}

bool DisplayContextMenu::KeyPress(const QKeyEvent &event)
{
    // The keypad flag is ignored; any other modifier leaves the key to the form.
    if (event.key() != Qt::Key_Menu || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    Open(QPoint(0, FDisplay->height()));
    return true;
}

void AddTapeShortcut(QWidget *form, std::function<void()> toggle)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), form);
    shortcut->setObjectName(QStringLiteral("scTape"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, form, std::move(toggle));
}

} // namespace vesk
