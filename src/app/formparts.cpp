#include "app/formparts.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QMimeData>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

namespace vesk {

QFont ArialBold(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QString FromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPalette CaptionPalette(QPalette palette, QPalette::ColorRole role, const QColor &colour, bool evenDisabled)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    if (evenDisabled)
        palette.setColor(QPalette::Disabled, role, colour);
    return palette;
}

namespace {

// Marks a copy of our own display on the clipboard, for every instance of
// the calculator.
const QString kOwnCopyFormat = QStringLiteral("application/x-vesk-calculator-display");

} // namespace

void CopyDisplayText(const QString &shown)
{
    if (shown.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setText(shown);
    data->setData(kOwnCopyFormat, shown.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}

ClipboardText ReadClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    return {data->text().toStdString(), data->hasFormat(kOwnCopyFormat)};
}

std::string TypedCharacters(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers chord = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event.text();
    if (chord) {
#ifdef Q_OS_WIN
        // Windows reports AltGr as Ctrl+Alt; what it types is a character.
        if (chord != (Qt::ControlModifier | Qt::AltModifier) || text.isEmpty() || !text.at(0).isPrint())
#endif
            return {};
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return "\r";
    std::string typed;
    for (QChar c : text)
        if (c.unicode() != 0 && c.unicode() < 0x80)
            typed += static_cast<char>(c.unicode());
    return typed;
}

void Describe(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(control->toolTip());
}

void TRadicalButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Whole pixels, so the 2-pixel strokes fall on the pixel grid at scale 1.
    QPointF origin((width() - 30) / 2, (height() - 30) / 2);
    if (isDown() || isChecked()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        origin += QPointF(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.translate(origin);

    QPainterPath radical;
    radical.moveTo(3, 16);
    radical.lineTo(7, 14);
    radical.lineTo(12, 26);
    radical.lineTo(18, 4);
    radical.lineTo(28, 4);
    // The application's grey, not the key's own palette: a highlighted key
    // keeps its red caption even when disabled, the sign does not turn red.
    const QColor colour = isEnabled() ? QColor(Qt::black) : QPalette().color(QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(radical);
}

TPanel::TPanel(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setContentsMargins(1, 1, 1, 1);
    // Numbers only: no scan for rich text on every change.
    setTextFormat(Qt::PlainText);
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The bevel sits inside the border band.
    setFrameRect(rect().adjusted(1, 1, -1, -1));
}

void TPanel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const QColor edge(100, 100, 100);
    const qreal w = width(), h = height();
    painter.fillRect(QRectF(0, 0, w, 1), edge);
    painter.fillRect(QRectF(0, h - 1, w, 1), edge);
    painter.fillRect(QRectF(0, 0, 1, h), edge);
    painter.fillRect(QRectF(w - 1, 0, 1, h), edge);
}

} // namespace vesk
