#include "driver.h"

#include "output.h"
#include "program.h"
#include "tokens.h"
#include "ui/windows/scientificform.h"

#include "jsonwriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <optional>
#include <vector>

namespace vesk::keys {

namespace {

// The widget that receives the active window's key events: its focus
// widget, or the window itself.
QWidget *KeyTarget(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    return focus && focus->window() == window ? focus : window;
}

// Performs one token on the active window; false when the window has no
// such control.
bool Perform(const TokenAction &action, QWidget *window, const Controls &controls, bool scientific)
{
    const int slot = scientific ? action.sciSlot : action.stdSlot;
    switch (action.act) {
    case Act::Click: {
        QAbstractButton *button = controls.As<QAbstractButton>(slot);
        if (!button)
            return false;
        // A person cannot click a hidden or disabled key.
        if (button->isVisibleTo(window) && button->isEnabled())
            button->click();
        return true;
    }
    case Act::Menu: {
        QAction *menuItem = controls.As<QAction>(slot);
        if (!menuItem)
            return false;
        if (menuItem->isEnabled())
            menuItem->trigger();
        return true;
    }
    case Act::Close:
        window->close();
        return true;
    case Act::Clip:
        QGuiApplication::clipboard()->setText(action.text);
        return true;
    case Act::Type: {
        // A typed character goes to the window's keyboard map. The event
        // carries no key code, so no menu shortcut can take it.
        const Qt::Key key = action.text == QLatin1String("\r") ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, action.text);
        QCoreApplication::sendEvent(KeyTarget(window), &press);
        return true;
    }
    case Act::Press:
        // A physical key press: the shortcut map sees it first, and it only
        // matches shortcuts of the active window.
        if (QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
        QTest::sendKeyEvent(QTest::Click, KeyTarget(window), action.key, action.text, action.modifiers);
        // A menu's access key (Alt+V) opens the menu; Escape closes it, as
        // a person closes it, and the case goes on with the window.
        for (int open = 0; open < 4 && QApplication::activePopupWidget(); ++open)
            QTest::sendKeyEvent(QTest::Click, QApplication::activePopupWidget(), Qt::Key_Escape, QChar(0x1B),
                                Qt::NoModifier);
        for (int open = 0; open < 4 && QApplication::activePopupWidget(); ++open)
            QApplication::activePopupWidget()->close();
        return true;
    case Act::Tape:
        break; // the program's, not a window's: RunCase
    }
    return false;
}

} // namespace

Driver::Driver(bool freshPrograms) : FLifecycle(std::make_unique<ProgramLifecycle>(freshPrograms))
{
    // The program's own style, with its menu bars that never keep the keyboard.
    InstallProgramStyle();
}

Driver::~Driver() = default;

std::string Driver::RunCase(std::string_view line)
{
    Program &p = FLifecycle->BeginCase();
    const std::optional<std::vector<std::string_view>> tokens = SplitTokens(line);
    if (!tokens || tokens->size() > kMaxTokens)
        return ErrorJson("the case has more than " + std::to_string(kMaxTokens) + " tokens");
    QWidget *const sciWindow = p.scientificForm;
    for (std::string_view token : *tokens) {
        if (p.Ended())
            break; // tokens after the end are ignored
        QWidget *active = p.windows.ActiveCalculatorWindow();
        if (!active)
            break;
        const bool scientific = active == sciWindow;
        const std::optional<TokenAction> action = ParseToken(token);
        const bool done = action
                          && (action->act == Act::Tape ? p.windows.RecallTapeLine(action->tapeLine - 1)
                                                       : Perform(*action, active, scientific ? p.sci : p.standard, scientific));
        if (!done)
            return UnknownTokenJson(token, scientific);
    }
    const QWidget *active = p.Ended() ? nullptr : p.windows.ActiveCalculatorWindow();
    return StateJson({!active ? "ended" : active == sciWindow ? "scientific" : "standard", p.dialogs.boxes, p.sci,
                      p.standard, p.windows.Tape().Lines()});
}

} // namespace vesk::keys
