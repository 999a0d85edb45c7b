#include "ui/parts/textpanel.h"

#include "ui/parts/accessibility.h"
#include "ui/parts/designedcolours.h"
#include "ui/parts/tablecontrols.h"
#include "ui/parts/textwidths.h"

#include <QAccessible>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace vesk {

TextPanel::TextPanel(QWidget *client, const ControlInfo &row, Content meaning)
    : TextPanel(client, meaning)
{
    ApplyControlRow(this, row);
}

TextPanel::TextPanel(QWidget *parent, Content meaning)
    : QLabel(parent)
    , FMeaning(meaning)
{
    // Before anything asks for the panel's accessible interface: Qt keeps
    // the first one it builds.
    InstallPanelAccessibility();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setContentsMargins(1, 1, 1, 1);
    // Numbers only: no scan for rich text on every change.
    setTextFormat(Qt::PlainText);
    // QWidget's constructor resolved the font before this class could hear of it.
    FShownFont = font();
}

void TextPanel::ShowText(const QString &text)
{
    const QString previous = QAccessible::isActive() ? this->text() : QString();
    setText(text);
    Fit();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, previous, text);
        QAccessible::updateAccessibility(&event);
    }
}

void TextPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The bevel sits inside the border band.
    setFrameRect(rect().adjusted(1, 1, -1, -1));
    if (event->size().width() != event->oldSize().width())
        Fit();
}

void TextPanel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Fit();
}

// Where QLabel lays out its text: the contents less the margin and, for a
// framed label without an indent of its own, half an "x" on the aligned side.
// A shrunk or elided text keeps that indent on the other side too, so it
// does not run into the bevel.
QRect TextPanel::TextRect(bool designed) const
{
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0)
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & (designed ? Qt::AlignLeft : Qt::AlignLeft | Qt::AlignRight))
            area.setLeft(area.left() + indent);
        if (align & (designed ? Qt::AlignRight : Qt::AlignLeft | Qt::AlignRight))
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

bool TextPanel::Designed() const
{
    return FElided.isNull() && FShownFont == font();
}

namespace {

// The whole text for a tool tip, in lines of at most 50 characters: a tip
// wider than the screen would be cut off, and a number has no spaces to wrap at.
QString InLines(const QString &text)
{
    constexpr qsizetype kLine = 50;
    QString lines;
    lines.reserve(text.size() + text.size() / kLine);
    for (qsizetype at = 0; at < text.size(); at += kLine) {
        if (at > 0)
            lines += QLatin1Char('\n');
        lines += QStringView(text).mid(at, kLine);
    }
    return lines;
}

} // namespace

const TextPanel::PanelRooms &TextPanel::Rooms()
{
    PanelRooms &r = FRooms;
    const int dpi = logicalDpiY();
    const QRect contents = contentsRect();
    if (r.dpi != dpi || r.contents != contents || r.frame != frameWidth() || r.margin != margin()
        || r.indent != indent() || r.alignment != alignment() || r.direction != layoutDirection() || r.font != font()) {
        r.font = font();
        r.dpi = dpi;
        r.contents = contents;
        r.frame = frameWidth();
        r.margin = margin();
        r.indent = indent();
        r.alignment = alignment();
        r.direction = layoutDirection();
        r.designed = TextRect(true).width();
        r.shrunk = TextRect(false).width();
    }
    return r;
}

void TextPanel::Fit()
{
    const QString whole = text();
    QFont shown = font();
    QString elided;
    // Most texts fit: known from their summed width, or measured as QLabel
    // lays out (in fractional pixels), so a text that fits is left to QLabel.
    // An empty text always fits and needs no font: a panel that is empty at
    // start loads its font when it first has something to show.
    qreal width = 0;
    if (!whole.isEmpty() && Wider(shown, this, whole, Rooms().designed, &width)) {
        const qreal room = Rooms().shrunk;
        const int designed = shown.pixelSize() > 0 ? shown.pixelSize() : QFontInfo(shown).pixelSize();
        const int smallest = (designed * 3 + 4) / 5; // 60%, rounded up
        auto fitsAt = [&](int size) {
            shown.setPixelSize(size);
            return !Wider(shown, this, whole, room);
        };
        // The largest size that fits. Widths grow about in proportion to the
        // size, so the search starts at that estimate and moves a step or two.
        int size = qBound(smallest, int(designed * room / width), designed - 1);
        bool fits = fitsAt(size);
        if (fits) {
            while (size + 1 < designed && fitsAt(size + 1))
                ++size;
        } else {
            while (size > smallest && !fits)
                fits = fitsAt(--size);
        }
        shown.setPixelSize(size);
        if (!fits) {
            // The longest end of the text that fits after the ellipsis.
            const QString ellipsis(QChar(0x2026));
            qsizetype kept = 0, tooMany = whole.size();
            while (tooMany - kept > 1) {
                const qsizetype middle = (kept + tooMany) / 2;
                if (!Wider(shown, this, ellipsis + whole.right(middle), room))
                    kept = middle;
                else
                    tooMany = middle;
            }
            elided = ellipsis + whole.right(kept);
        }
    }

    if (!elided.isNull() || !FElided.isNull()) {
        if (FElided.isNull())
            FHint = toolTip();
        setToolTip(elided.isNull() ? FHint : FHint + QLatin1Char('\n') + InLines(whole));
        // A tip on the screen follows the typing.
        if (QToolTip::isVisible() && underMouse())
            QToolTip::showText(QCursor::pos(), toolTip(), this);
    }
    if (shown != FShownFont || elided != FElided)
        update();
    FShownFont = shown;
    FElided = elided;
}

QRect TextPanel::CharacterBox(int offset) const
{
    const QString whole = text();
    if (offset < 0 || offset >= whole.size())
        return {};
    const QString shown = ShownText();
    // The ellipsis stands for the characters the shown end leaves out.
    const qsizetype hidden = whole.size() - shown.size() + 1;
    const qsizetype at = FElided.isNull() ? offset : qMax<qsizetype>(0, offset - hidden + 1);
    const QFontMetricsF metrics(FShownFont, this);
    const QRect area = TextRect(Designed());
    const qreal width = metrics.horizontalAdvance(shown);
    qreal left = area.left();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignRight)
        left = area.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        left = area.left() + (area.width() - width) / 2;
    left += metrics.horizontalAdvance(shown.left(at));
    const qreal top = area.top() + (area.height() - metrics.height()) / 2;
    return QRectF(left, top, metrics.horizontalAdvance(shown.at(at)), metrics.height()).toAlignedRect();
}

void TextPanel::paintEvent(QPaintEvent *event)
{
    if (text().isEmpty()) {
        // Only the frame: QLabel would measure its font to place no text.
        QFrame::paintEvent(event);
    } else if (Designed()) {
        QLabel::paintEvent(event);
    } else {
        // As QLabel draws a plain text, in the shown font.
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setFont(FShownFont);
        QStyleOption option;
        option.initFrom(this);
        style()->drawItemText(&painter, TextRect(false), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                              option.palette, isEnabled(), ShownText(), foregroundRole());
    }
    QPainter painter(this);
    const qreal w = width(), h = height();
    painter.fillRect(QRectF(0, 0, w, 1), kPanelEdge);
    painter.fillRect(QRectF(0, h - 1, w, 1), kPanelEdge);
    painter.fillRect(QRectF(0, 0, 1, h), kPanelEdge);
    painter.fillRect(QRectF(w - 1, 0, 1, h), kPanelEdge);
}

} // namespace vesk
