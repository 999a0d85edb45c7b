// The widget pieces the windows share: the designed colours and palette, the
// Arial bold window fonts, the caption-colour palettes, the text panels
// (display, memory and bracket indicator), the square-root key that draws its
// radical sign, and the rule that turns a key press into typed characters.
// Used by TScientificForm and TStandardForm, so both windows look, scale and
// type alike, and by the About dialog and the message boxes for the palette;
// Qt only, no calculator state.
#pragma once

#include "core/controls/controlinfo.h"
#include "core/dialogs/dialogs.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QShortcut>
#include <QString>

#include <span>
#include <string>
#include <string_view>
#include <utility>

class QAction;
class QEvent;
class QFont;
class QKeyEvent;
class QMenuBar;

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

// The windows' fonts: Arial bold at a size in logical pixels, one shared
// font for each size.
const QFont &ArialBold(int pixelSize);

// Key-table texts (names, captions, hints) as Qt strings.
QString FromStd(std::string_view text);

// A control's own caption colour on top of the palette it inherits: for the
// enabled states, and for the disabled state only if evenDisabled (otherwise a
// disabled control shows the palette's grey). A key's red caption stays red in
// every state: the highlight belongs to the key, whether the mouse can reach
// it or not (the keyboard can).
QPalette CaptionPalette(QPalette::ColorRole role, const QColor &colour, bool evenDisabled = false);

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

// Runs one event's work under the run-time error guard, then refreshes the
// form: every click, typed character, menu command and paste of both windows.
// A run-time error's box text goes to the window's core too, for its tape.
template <class Form, class Work>
void RunThenRefresh(IDialogService &dialogs, Form &form, Work &&work)
{
    RunGuarded(dialogs, std::forward<Work>(work),
               [&form](const std::string &boxText) { form.Core().RunTimeErrorShown(boxText); });
    form.Refresh();
}

// The window's client area: the fixed-size widget that holds every control,
// named for screen readers ("Scientific calculator").
QWidget *CreateClientArea(QWidget *form, int width, int height, const QString &accessibleName);

// A control-table row as a Qt string.
QString ControlName(const ControlInfo &row);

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
void AddPasteShortcut(QWidget *form, Paste paste);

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

// The square-root key: a push button showing a black radical sign drawn as a
// vector path, so it stays sharp at every scale. The sign is 30 x 30 pixels,
// centred on the key on whole pixels and shifted with the pressed key; the
// caption colour (the highlight) does not change it, and a disabled key draws
// it in the style's disabled grey.
class RadicalButton final : public QPushButton {
public:
    explicit RadicalButton(QWidget *parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The display, the memory indicator and the bracket indicator: plain text inside a single-line border around a
// raised bevel. The border is filled as four one-pixel bands rather than
// stroked, so no edge falls outside the widget at a fractional scale factor
// (1.5 places widgets on half device pixels).
//
// Typed numbers have no length limit, so a text may be wider than its panel.
// It keeps the panel's font while it fits; a wider text is drawn with the
// font shrunk one logical pixel at a time, down to 60% of its size; a text
// that still does not fit shows its end, where typing happens, after an
// ellipsis "…", and the tool tip then holds the hint and, on the lines below,
// the whole text. text() is always the whole text (screen readers, Ctrl+C).
// The fit is worked out when the text, the width or the font changes, never
// while painting. Texts are not laid out to be measured unless a width comes
// within a pixel of the room: their widths are sums over their characters
// and pairs of characters, measured once for each font.
class TextPanel final : public QLabel {
public:
    // What the text means to a listener: the display's number, or what the
    // memory or bracket indicator's caption stands for.
    enum class Content : unsigned char { Display, Memory, Brackets };

    TextPanel(QWidget *parent, Content meaning);
    // A panel from its control-table row: place, hint and spoken name.
    TextPanel(QWidget *client, const ControlInfo &row, Content meaning);

    Content Meaning() const { return FMeaning; }

    // Shows text, fits it and, only while a screen reader listens, tells it
    // the text changed (costs nothing otherwise). Use this, not setText.
    void ShowText(const QString &text);

    // What the panel draws: the font (the panel's own while the text fits)
    // and the text (the whole text, or "…" and its end).
    const QFont &ShownFont() const { return FShownFont; }
    QString ShownText() const { return FElided.isNull() ? text() : FElided; }
    // The box of the character at offset in text(), in panel coordinates, as
    // drawn; the characters behind the ellipsis share its box. Empty when
    // offset is outside the text.
    QRect CharacterBox(int offset) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect TextRect(bool designed) const;
    bool Designed() const; // the whole text in the panel's own font
    void Fit();

    // The widths of TextRect(true) and TextRect(false), and what they were
    // worked out for.
    struct PanelRooms {
        QFont font;
        int dpi = 0;
        QRect contents;
        int frame = 0, margin = 0, indent = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int designed = 0, shrunk = 0;
    };
    const PanelRooms &Rooms();

    PanelRooms FRooms;
    Content FMeaning;
    QFont FShownFont;
    QString FElided; // null while the whole text is shown
    QString FHint;   // the panel's own tool tip, kept while the text is elided
};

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
