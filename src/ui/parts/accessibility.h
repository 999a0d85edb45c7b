// What the calculator windows tell assistive technology (screen readers):
// the spoken name of every key, and an accessible interface for the three
// panels (display, memory and bracket indicator) that exposes what they show
// as their value and as read-only text, so each result can be read out: the
// display's whole text (also when a long one shows only its end), the
// indicators' meaning.
// Shared by the scientific and the standard window; header only.
#pragma once

#include "ui/parts/formparts.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// The display's text as read out: the whole text, "empty" when it shows none.
inline QString SpokenDisplayText(const QString &shown)
{
    return shown.isEmpty() ? QStringLiteral("empty") : shown;
}

// The memory indicator's meaning; its caption is "M" or nothing.
inline QString SpokenMemoryText(const QString &shown)
{
    return shown.isEmpty() ? QStringLiteral("memory empty") : QStringLiteral("memory holds a number");
}

// The bracket indicator's meaning; its caption is "(=" and the number of
// open brackets, or nothing.
inline QString SpokenBracketText(const QString &shown)
{
    if (shown.isEmpty())
        return QStringLiteral("no bracket open");
    const QString count = shown.startsWith(QLatin1String("(=")) ? shown.mid(2) : shown;
    return count == QLatin1String("1") ? QStringLiteral("1 bracket open") : count + QStringLiteral(" brackets open");
}

// A panel (a TPanel named pnDisplay, pnDisM or pnDisBr): a static text whose
// name is the panel's accessible name ("Display") and whose value and text
// are what it holds, as read out.
class TPanelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TPanelAccessible(TPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Spoken();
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
        const QString spoken = Spoken();
        startOffset = qBound(0, startOffset, int(spoken.size()));
        endOffset = qBound(startOffset, endOffset, int(spoken.size()));
        return spoken.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Spoken().size()); }
    // The character's box on the screen, for magnifiers and braille cursors;
    // a text that stands for the caption ("memory holds a number" for "M")
    // has the whole panel as the box of each character.
    QRect characterRect(int offset) const override
    {
        const TPanel *panel = Panel();
        if (offset < 0 || offset >= characterCount())
            return {};
        if (Spoken() != panel->text())
            return QRect(panel->mapToGlobal(panel->contentsRect().topLeft()), panel->contentsRect().size());
        const QRect box = panel->CharacterBox(offset);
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
    TPanel *Panel() const { return static_cast<TPanel *>(object()); }
    QString Spoken() const
    {
        const QString shown = Panel()->text();
        const QString name = Panel()->objectName();
        if (name == QLatin1String("pnDisM"))
            return SpokenMemoryText(shown);
        if (name == QLatin1String("pnDisBr"))
            return SpokenBracketText(shown);
        return SpokenDisplayText(shown);
    }
};

inline bool IsPanelName(const QString &name)
{
    return name == QLatin1String("pnDisplay") || name == QLatin1String("pnDisM") || name == QLatin1String("pnDisBr");
}

inline QAccessibleInterface *PanelAccessibleFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && IsPanelName(object->objectName()))
        if (auto *panel = dynamic_cast<TPanel *>(object))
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

} // namespace vesk
