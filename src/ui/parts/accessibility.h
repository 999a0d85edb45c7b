// What the calculator windows tell assistive technology (screen readers):
// an accessible interface for the three
// panels (display, memory and bracket indicator) that exposes what they show
// as their value and as read-only text, so each result can be read out: the
// display's whole text (also when a long one shows only its end), the
// indicators' meaning. The keys' spoken names are in the control tables.
// Shared by the scientific and the standard window; header only.
#pragma once

#include "ui/parts/textpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>


namespace vesk {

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

// A panel (the display or an indicator): a static text whose
// name is the panel's accessible name ("Display") and whose value and text
// are what it holds, as read out.
class PanelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PanelAccessible(TextPanel *panel)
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
        const TextPanel *panel = Panel();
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
    TextPanel *Panel() const { return static_cast<TextPanel *>(object()); }
    QString Spoken() const
    {
        const QString shown = Panel()->text();
        switch (Panel()->Meaning()) {
        case TextPanel::Content::Memory: return SpokenMemoryText(shown);
        case TextPanel::Content::Brackets: return SpokenBracketText(shown);
        case TextPanel::Content::Display: break;
        }
        return SpokenDisplayText(shown);
    }
};

inline QAccessibleInterface *PanelAccessibleFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType())
        if (auto *panel = dynamic_cast<TextPanel *>(object))
            return new PanelAccessible(panel);
    return nullptr;
}

// Makes Qt build PanelAccessible for the panels; once per process.
inline void InstallPanelAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(PanelAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace vesk
