// The calculator windows' text panels: the display, the memory indicator
// and the bracket indicator, which fit a text of any length into their width.
// Used by TScientificForm and TStandardForm, and by the screen-reader support
// (accessibility.h) that reads them; Qt Widgets only, no calculator state.
#pragma once

#include "core/controls/controlinfo.h"

#include <QFont>
#include <QLabel>
#include <QString>

namespace vesk {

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

} // namespace vesk
