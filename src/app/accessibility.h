// What the calculator windows tell assistive technology (screen readers):
// the spoken name of every key, and an accessible interface for the three
// panels (display, memory and bracket indicator) that exposes the text they
// show as their value and as read-only text, so each result can be read out.
// Shared by the scientific and the standard window; header only.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

#include <string_view>

namespace vesk {

// The key's name as a screen reader speaks it; captions such as "X", "x^y" or
// the square-root picture say little when read out. Keys are named by their
// control name; both windows' names are here (btnAdd and btnPlus alike).
inline QString SpokenKeyName(std::string_view controlName)
{
    struct Row {
        std::string_view name, spoken;
    };
    static constexpr Row rows[] = {
        {"btnBackSpace", "BackSpace"},
        {"btnClear", "Clear"},
        {"btnSqrt", "Square root"},
        {"btnPercent", "Percent"},
        {"btn1DivX", "Reciprocal"},
        {"btnChgSign", "Change sign"},
        {"btnComa", "Decimal comma"},
        {"btnAdd", "Plus"},
        {"btnPlus", "Plus"},
        {"btnSubtract", "Minus"},
        {"btnMinus", "Minus"},
        {"btnMultiply", "Multiply"},
        {"btnDivide", "Divide"},
        {"btnEqual", "Equals"},
        {"btnMC", "Memory clear"},
        {"btnMR", "Memory recall"},
        {"btnMS", "Memory store"},
        {"btnMPlus", "Memory add"},
        {"btnE", "e"},
        {"btnEX", "e to the x"},
        {"btnSin", "Sine"},
        {"btnCos", "Cosine"},
        {"btnTan", "Tangent"},
        {"btnPi", "Pi"},
        {"btnLBracket", "Left bracket"},
        {"btnRBracket", "Right bracket"},
        {"btnXY", "x to the y"},
        {"btnX3", "x cubed"},
        {"btnX2", "x squared"},
        {"btnLn", "Natural logarithm"},
        {"btnLg", "Common logarithm"},
        {"btnNFact", "Factorial"},
        {"btnPrev", "Previous"},
        {"btnNext", "Next"},
    };
    for (const Row &row : rows)
        if (row.name == controlName)
            return QString::fromLatin1(row.spoken.data(), qsizetype(row.spoken.size()));
    // The digit keys "btn0" ... "btn9" are spoken as their digit.
    if (controlName.size() == 4 && controlName.substr(0, 3) == "btn" && controlName[3] >= '0' && controlName[3] <= '9')
        return QString(QChar::fromLatin1(controlName[3]));
    return {};
}

// A panel (a QLabel named pnDisplay, pnDisM or pnDisBr): a static text whose
// name is the panel's accessible name ("Display") and whose value and text
// are the text it shows.
class TPanelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TPanelAccessible(QLabel *panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Panel()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text without a selection or a cursor.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = Panel()->text();
        startOffset = qBound(0, startOffset, int(shown.size()));
        endOffset = qBound(startOffset, endOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Panel()->text().size()); }
    // The character's box on the screen, for magnifiers and braille cursors.
    QRect characterRect(int offset) const override
    {
        const QLabel *panel = Panel();
        const QString shown = panel->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(panel->font());
        const QRect area = panel->contentsRect();
        const int width = metrics.horizontalAdvance(shown);
        const int indent = panel->indent() > 0 ? panel->indent() : 0;
        int left = area.left() + indent;
        if (panel->alignment() & Qt::AlignRight)
            left = area.right() + 1 - indent - width;
        else if (panel->alignment() & Qt::AlignHCenter)
            left = area.left() + (area.width() - width) / 2;
        left += metrics.horizontalAdvance(shown.left(offset));
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        const QRect box(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(panel->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QLabel *Panel() const { return static_cast<QLabel *>(object()); }
};

inline bool IsPanelName(const QString &name)
{
    return name == QLatin1String("pnDisplay") || name == QLatin1String("pnDisM") || name == QLatin1String("pnDisBr");
}

inline QAccessibleInterface *PanelAccessibleFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && IsPanelName(object->objectName()))
        if (auto *panel = qobject_cast<QLabel *>(object))
            return new TPanelAccessible(panel);
    return nullptr;
}

// Makes Qt build TPanelAccessible for the panels; once per process.
inline void InstallPanelAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(PanelAccessibleFactory);
        return true;
    }();
    (void)installed;
}

// Shows text on a panel and, only while a screen reader listens, tells it
// the text changed (costs nothing otherwise).
inline void SetPanelText(QLabel *panel, const QString &text)
{
    if (!QAccessible::isActive()) {
        panel->setText(text);
        return;
    }
    const QString previous = panel->text();
    panel->setText(text);
    QAccessibleTextUpdateEvent event(panel, 0, previous, text);
    QAccessible::updateAccessibility(&event);
}

} // namespace vesk
