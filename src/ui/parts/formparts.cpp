#include "ui/parts/formparts.h"

#include "ui/parts/accessibility.h"

#include <QAccessible>
#include <QClipboard>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vesk {

const QFont &ArialBold(int pixelSize)
{
    // One font per size for every control of every window: copies share it,
    // and with it the one lookup of its face. Kept to the end of the process,
    // so none is released after the font machinery.
    static auto &fonts = *new std::map<int, QFont>;
    auto [at, added] = fonts.try_emplace(pixelSize, QStringLiteral("Arial"));
    if (added) {
        at->second.setPixelSize(pixelSize);
        at->second.setBold(true);
    }
    return at->second;
}

QString FromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QPalette &DesignedPalette()
{
    static const QPalette palette = [] {
        // The bevel shades derive from the button face as Qt derives them.
        const QColor mid = kButtonFace.darker(130);
        const QColor dark = kButtonFace.darker(150);
        const QColor shadow = dark.darker(135);
        const QColor disabledText(190, 190, 190);
        struct Shade {
            QPalette::ColorRole role;
            QColor colour;
        };
        const Shade shades[] = {
            {QPalette::WindowText, kBlack},
            {QPalette::Button, kButtonFace},
            {QPalette::Light, kButtonFace.lighter(150)},
            {QPalette::Midlight, mid.lighter(110)},
            {QPalette::Dark, dark},
            {QPalette::Mid, mid},
            {QPalette::Text, kBlack},
            {QPalette::BrightText, kWhite},
            {QPalette::ButtonText, kBlack},
            {QPalette::Base, kWhite},
            {QPalette::Window, kButtonFace},
            {QPalette::Shadow, shadow},
            {QPalette::Highlight, QColor(48, 140, 198)},
            {QPalette::HighlightedText, kWhite},
            {QPalette::Link, QColor(0, 0, 255)},
            {QPalette::LinkVisited, QColor(255, 0, 255)},
            {QPalette::AlternateBase, QColor(247, 247, 247)},
            {QPalette::NoRole, kBlack},
            {QPalette::ToolTipBase, QColor(255, 255, 220)},
            {QPalette::ToolTipText, kBlack},
            {QPalette::PlaceholderText, QColor(0, 0, 0, 128)},
        };
        const Shade disabledShades[] = {
            {QPalette::WindowText, disabledText},
            {QPalette::Text, disabledText},
            {QPalette::ButtonText, disabledText},
            {QPalette::Dark, QColor(209, 209, 209).darker(110)},
            {QPalette::Base, kButtonFace},
            {QPalette::Shadow, shadow.lighter(150)},
            {QPalette::Highlight, QColor(145, 145, 145)},
        };
        static_assert(std::size(shades) == QPalette::NColorRoles, "every role has its colour");
        QPalette designed;
        for (const Shade &shade : shades)
            designed.setColor(shade.role, shade.colour);
        for (const Shade &shade : disabledShades)
            designed.setColor(QPalette::Disabled, shade.role, shade.colour);
        return designed;
    }();
    return palette;
}

void UseDesignedPalette(QWidget *window)
{
    window->setPalette(DesignedPalette());
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->setPalette(DesignedPalette());
    // Qt draws every hint in one tooltip window with a palette of its own,
    // not the palette of the window under the mouse.
    QToolTip::setPalette(DesignedPalette());
}

QPalette CaptionPalette(QPalette::ColorRole role, const QColor &colour, bool evenDisabled)
{
    // A default palette sets no role of its own: only this role is the
    // control's, the rest comes from its window.
    QPalette palette;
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

std::string TypedCharacters(const QKeyEvent &event, const KeyboardRules &rules)
{
    const Qt::KeyboardModifiers chord = event.modifiers() & rules.chord;
    const QString text = event.text();
    if (chord) {
#ifdef Q_OS_WIN
        // Windows reports AltGr as Ctrl+Alt; what it types is a character.
        if (chord != (Qt::ControlModifier | Qt::AltModifier) || text.isEmpty() || !text.at(0).isPrint())
#endif
            return {};
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Backspace: return rules.backSpace ? std::string(1, rules.backSpace) : std::string();
    case Qt::Key_Escape:
    case Qt::Key_Delete: return rules.clear ? std::string(1, rules.clear) : std::string();
    default: break;
    }
    std::string typed;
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
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ShiftModifier || keyEvent->key() < Qt::Key_A || keyEvent->key() > Qt::Key_Z)
        return false;
    event->accept();
    return true;
}

QWidget *CreateClientArea(QWidget *form, int width, int height, const QString &accessibleName)
{
    auto *client = new QWidget(form);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAccessibleName(accessibleName);
    client->setFixedSize(width, height);
    return client;
}

QString ControlName(const ControlInfo &row)
{
    return FromStd(row.name);
}

namespace {

QString SpokenName(const ControlInfo &row)
{
    return FromStd(row.spoken.empty() ? row.caption : row.spoken);
}

} // namespace

QPushButton *CreateKeyButton(QWidget *client, const ControlInfo &row)
{
    QPushButton *key = row.caption.empty() ? new RadicalButton(client) : new QPushButton(FromStd(row.caption), client);
    key->setObjectName(ControlName(row));
    key->setGeometry(row.left, row.top, row.width, row.height);
    key->setToolTip(FromStd(row.hint));
    Describe(key, SpokenName(row));
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoDefault(false);
    return key;
}

QAction *AddMenuCommand(QMenuBar *bar, std::span<const MenuInfo> menus, const ControlInfo &row)
{
    QMenu *menu = bar->findChild<QMenu *>(FromStd(row.menu), Qt::FindDirectChildrenOnly);
    if (!menu) {
        for (const MenuInfo &info : menus)
            if (info.name == row.menu) {
                menu = bar->addMenu(FromStd(info.caption));
                menu->setObjectName(FromStd(info.name));
                menu->setAccessibleName(FromStd(info.caption).remove(QLatin1Char('&')));
            }
    }
    QAction *action = menu->addAction(FromStd(row.caption));
    action->setObjectName(ControlName(row));
    action->setShortcut(QKeySequence::fromString(FromStd(row.shortcut), QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void AddCopyShortcut(QWidget *form, const QLabel *display)
{
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), form);
    copy->setObjectName(QStringLiteral("scCopy"));
    copy->setContext(Qt::WindowShortcut);
    QObject::connect(copy, &QShortcut::activated, form, [display] { CopyDisplayText(display->text()); });
}

void Describe(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(control->toolTip());
}

void PlaceFixedWindow(QWidget *window, const QPoint &frameTopLeft)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    window->move(frameTopLeft);
}

void RadicalButton::paintEvent(QPaintEvent *event)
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
    // The designed grey, not the key's own palette: a highlighted key keeps
    // its red caption even when disabled, the sign does not turn red.
    const QColor colour = isEnabled() ? kBlack : DesignedPalette().color(QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(radical);
}

namespace {

// The widths of texts in one font, summed from the widths of their characters
// and the kerning of each pair of them (the pair's width less its two
// characters'), each measured once. That is how the shaper lays out the texts
// the panels show (digits, signs, Latin letters, the ellipsis), so a sum is
// the measured width, but for rounding. The shaper's widths are whole 64ths
// of a pixel, which a float holds exactly. A face takes the first kSlots
// characters it meets of printable ASCII and the ellipsis; a text with any
// other character has no sum.
class Face {
public:
    static constexpr int kSlots = 32;

    Face(const QFont &font, int dpi) : FFont(font), FDpi(dpi)
    {
        FSlotOf.fill(-1);
        FSingle.fill(kUnknown);
        FPairs.fill(kUnknown);
    }

    bool Is(const QFont &font, int dpi) const { return FDpi == dpi && FFont == font; }

    std::optional<qreal> Width(QStringView text, const QPaintDevice *device)
    {
        qreal width = 0;
        int previous = -1;
        for (const QChar c : text) {
            const int slot = Slot(c);
            if (slot < 0)
                return std::nullopt;
            width += Single(slot, device);
            if (previous >= 0)
                width += Kerning(previous, slot, device);
            previous = slot;
        }
        return width;
    }

private:
    static constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();
    static constexpr char16_t kFirst = 0x20;
    static constexpr char16_t kEllipsis = 0x2026;

    int Slot(QChar c)
    {
        const char16_t code = c.unicode();
        const bool ascii = code >= kFirst && code < 0x7F;
        if (!ascii && code != kEllipsis)
            return -1;
        std::int8_t &slot = ascii ? FSlotOf[code - kFirst] : FEllipsisSlot;
        if (slot < 0 && FCount < kSlots) {
            slot = static_cast<std::int8_t>(FCount++);
            FChars[slot] = c;
        }
        return slot;
    }

    qreal Measure(const QString &text, const QPaintDevice *device) const
    {
        return QFontMetricsF(FFont, device).horizontalAdvance(text);
    }

    float Single(int slot, const QPaintDevice *device)
    {
        float &width = FSingle[slot];
        if (std::isnan(width))
            width = float(Measure(QString(FChars[slot]), device));
        return width;
    }

    float Kerning(int first, int second, const QPaintDevice *device)
    {
        float &kerning = FPairs[first * kSlots + second];
        if (std::isnan(kerning)) {
            const QChar pair[] = {FChars[first], FChars[second]};
            kerning = float(Measure(QString(pair, 2), device) - Single(first, device) - Single(second, device));
        }
        return kerning;
    }

    QFont FFont;
    int FDpi;
    int FCount = 0;
    std::array<std::int8_t, 0x7F - kFirst> FSlotOf;
    std::int8_t FEllipsisSlot = -1;
    std::array<QChar, kSlots> FChars;
    std::array<float, kSlots> FSingle;
    std::array<float, kSlots * kSlots> FPairs;
};

// The faces of every panel of the process (a few fonts, each at the sizes a
// long text shrinks through), kept to the end of the process like the fonts.
Face &FaceFor(const QFont &font, int dpi)
{
    static auto &faces = *new std::vector<std::unique_ptr<Face>>;
    for (const auto &face : faces)
        if (face->Is(font, dpi))
            return *face;
    constexpr std::size_t kMostFaces = 64;
    if (faces.size() >= kMostFaces)
        faces.clear();
    faces.push_back(std::make_unique<Face>(font, dpi));
    return *faces.back();
}

// Whether text in font is wider than room on device, as QFontMetricsF
// measures it: by the summed width when that is clear of room by more than a
// pixel, otherwise measured. width, if given, receives the width found.
bool Wider(const QFont &font, const QWidget *device, const QString &text, qreal room, qreal *width = nullptr)
{
    constexpr qreal kMargin = 1;
    const std::optional<qreal> sum = FaceFor(font, device->logicalDpiY()).Width(text, device);
    const qreal found = sum && std::abs(*sum - room) > kMargin ? *sum
                        : text.isEmpty()                          ? 0
                                                                  : QFontMetricsF(font, device).horizontalAdvance(text);
    if (width)
        *width = found;
    return found > room;
}

} // namespace

TextPanel::TextPanel(QWidget *client, const ControlInfo &row, Content meaning)
    : TextPanel(client, meaning)
{
    setObjectName(ControlName(row));
    setGeometry(row.left, row.top, row.width, row.height);
    setToolTip(FromStd(row.hint));
    Describe(this, SpokenName(row));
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
