// The widget pieces the windows share: the designed colours and palette, the
// Arial bold window fonts, the caption-colour palettes, the text panels
// (display, memory and bracket indicator), the square-root key that draws its
// radical sign, and the rule that turns a key press into typed characters.
// Used by TScientificForm and TStandardForm, so both windows look, scale and
// type alike, and by the About dialog and the message boxes for the palette;
// Qt only, no calculator state.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QShortcut>
#include <QString>

#include <string>
#include <string_view>

class QFont;
class QKeyEvent;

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

// The characters a key press types for a window's keyboard map: the event's
// ASCII characters, and "\r" for Enter (either Enter key). A chord types
// nothing: while Ctrl, Alt or Meta is held no character reaches the map and
// Enter does nothing; the shortcuts and the menus' access keys have had the
// key press before. Shift and Caps Lock are already part of the text. AltGr
// (the third level of international layouts) is no chord: X11 and Wayland
// report it as GroupSwitch or as no modifier at all, Windows as Ctrl+Alt
// with the character it types.
std::string TypedCharacters(const QKeyEvent &event);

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
class TRadicalButton final : public QPushButton {
public:
    explicit TRadicalButton(QWidget *parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

// pnDisplay, pnDisM, pnDisBr: plain text inside a single-line border around a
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
// while painting.
class TPanel final : public QLabel {
public:
    explicit TPanel(QWidget *parent);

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
