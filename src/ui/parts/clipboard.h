// The calculator windows and the clipboard: Ctrl+C copies the display, Ctrl+V
// and Shift+Insert paste, and a copy of our own is marked so that paste can
// tell it from anyone else's text. Used by TScientificForm and TStandardForm;
// Qt only, no calculator state.
#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>

#include <string>

class QLabel;

namespace vesk {

// Ctrl+C copies what display holds (CopyDisplayText). C alone stays the
// View > Scientific shortcut and Shift+C types "C".
void AddCopyShortcut(QWidget *form, const QLabel *display);

// Ctrl+C: the whole display text (also when a long one shows only its end)
// goes to the clipboard, marked as this calculator's own copy; an empty
// display copies nothing.
void CopyDisplayText(const QString &shown);

// What paste reads: the clipboard's text (UTF-8) and whether this calculator
// copied it itself (in either window) and it is still on the clipboard.
struct ClipboardText {
    std::string text;
    bool ownCopy = false;
};
ClipboardText ReadClipboard();

// Ctrl+V and Shift+Insert, in the window form, run paste.
template <class Paste>
void AddPasteShortcut(QWidget *form, Paste paste)
{
    auto *shortcut = new QShortcut(form);
    shortcut->setObjectName(QStringLiteral("scPaste"));
    shortcut->setKeys({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, form, paste);
}

} // namespace vesk
