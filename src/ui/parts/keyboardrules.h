// The keyboard routine of both calculator windows: how a window shares keys
// between its menu shortcuts and its keyboard map, and which characters a key
// press types for the map. Used by TScientificForm and TStandardForm, so both
// windows type alike; Qt GUI only, no calculator state.
#pragma once

#include <QtCore/qnamespace.h>

#include <string>

class QEvent;
class QKeyEvent;

namespace vesk {

// How a window's keyboard shares keys between its menu shortcuts and its
// keyboard map. The shortcuts and the menus' access keys act first; what a
// key press then types (TypedCharacters) goes to the map one character at a
// time.
struct KeyboardRules {
    // The chord modifiers: while one of them is held a key press types
    // nothing and Enter does nothing. AltGr (the third level of international
    // layouts) is no chord: X11 and Wayland report it as GroupSwitch or as no
    // modifier at all, Windows as Ctrl+Alt with the character it types.
    Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // A letter with Shift (and no Ctrl or Alt) is a character for the map,
    // never a plain-letter menu shortcut, whatever the platform's keymap
    // offers the shortcut map.
    bool shiftLettersType = false;
    // The map's characters of the BackSpace and Clear keys, which the
    // keyboard's Backspace key, and its Escape and Delete keys, type.
    char backSpace = 0;
    char clear = 0;
};

// The characters a key press types for a window's keyboard map: the event's
// ASCII characters, "\r" for Enter (either Enter key) and for "=", and the
// BackSpace or Clear key's character for the keyboard's Backspace, Escape and
// Delete keys (whatever text the platform gives those); nothing for a chord.
// Shift and Caps Lock are already part of the text. The map itself knows
// only its own characters: Enter, not "=", and "b" and "c", not the keys a
// person reaches for first on a keyboard.
std::string TypedCharacters(const QKeyEvent &event, const KeyboardRules &rules);

// The keyboard routine of both windows, for their event(): claims a
// ShortcutOverride that the rules give to the keyboard map. True when the
// event is taken.
bool ClaimShortcutOverride(QEvent *event, const KeyboardRules &rules);

// The keyboard routine of both windows, for their key presses: hands each
// typed character to type(char). False when the press types nothing (a
// chord, a key without a character), so the caller lets it travel on.
template <class Type>
bool TypeKeyPress(const QKeyEvent &event, const KeyboardRules &rules, Type type)
{
    const std::string typed = TypedCharacters(event, rules);
    for (const char c : typed)
        type(c);
    return !typed.empty();
}

} // namespace vesk
