/*
 * Turns a Qt key press into the characters a window's keyboard map knows. It also decides which
 * shortcut overrides the window claims. TypedCharacters drops chords, maps Enter, Backspace,
 * Escape and Delete by key code, and keeps only ASCII text.
 */
#include "ui/parts/keyboardrules.h"

#include <QKeyEvent>

namespace vesk {

std::string TypedCharacters(const QKeyEvent &event, const KeyboardRules &rules)
{
    // Shift and the keypad bit are outside the default chord mask, so Shift+7 still types its
    // character.
    const Qt::KeyboardModifiers chord = event.modifiers() & rules.chord;
    const QString text = event.text();
    if (chord) {
#ifdef Q_OS_WIN
        // Windows reports AltGr as Ctrl+Alt; what it types is a character.
        if (chord != (Qt::ControlModifier | Qt::AltModifier) || text.isEmpty() || !text.at(0).isPrint())
#endif
            return {};
    }
    // Key codes win over the event's text. A zero rules character returns an empty string, so the
    // key types nothing.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Backspace: return rules.backSpace ? std::string(1, rules.backSpace) : std::string();
    case Qt::Key_Escape:
    case Qt::Key_Delete: return rules.clear ? std::string(1, rules.clear) : std::string();
    default: break;
    }
    std::string typed;
    // A character outside ASCII, or a zero one, is dropped, so "1=" gives "1\r".
    for (QChar c : text)
        if (c.unicode() != 0 && c.unicode() < 0x80)
            typed += c == QLatin1Char('=') ? '\r' : static_cast<char>(c.unicode());
    return typed;
}

bool ClaimShortcutOverride(QEvent *event, const KeyboardRules &rules)
{
    if (event->type() != QEvent::ShortcutOverride || !rules.shiftLettersType)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    // The keypad bit is ignored, so Shift must be the only modifier left.
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ShiftModifier || keyEvent->key() < Qt::Key_A || keyEvent->key() > Qt::Key_Z)
        return false;
    // An accepted override makes Qt deliver the press as a key event instead of running a matching
    // shortcut.
    event->accept();
    return true;
}

} // namespace vesk
