#include "ui/parts/screenreader.h"

#include "ui/parts/accessibility.h"
#include "ui/parts/utf8text.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QStringList>
#include <QVariant>

namespace vesk {

namespace {

// The mark that the factory below reads: the role a widget takes.
constexpr char kRoleProperty[] = "veskAccessibleRole";

// The mark, or an invalid value. Only marked objects carry dynamic
// properties, so the others are answered without a search of their class's
// properties.
QVariant RoleMark(const QObject *object)
{
    return object->dynamicPropertyNames().isEmpty() ? QVariant() : object->property(kRoleProperty);
}

// A widget with a role of its own.
class RoleAccessible final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

// The announcements: a status area of the window, outside the tree of its
// controls, holding one notification whose text is a label. Orca speaks the
// notification's labels (and shows them in braille, and keeps them in its
// list of notifications); inside a status area, without its role.
class AnnouncementArea final : public QObject {
public:
    using QObject::QObject;
};

class AnnouncementObject final : public QObject {
public:
    using QObject::QObject;
    QString text;
};

class AnnouncementText final : public QObject {
public:
    using QObject::QObject;
};

class AnnouncementAccessible final : public QAccessibleObject {
public:
    AnnouncementAccessible(QObject *object, QAccessible::Role role)
        : QAccessibleObject(object)
        , FRole(role)
    {
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return int(object()->children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList &children = object()->children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(object()->children().indexOf(child->object())) : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        if (FRole == QAccessible::StatusBar)
            return QStringLiteral("Results");
        if (FRole == QAccessible::StaticText)
            return static_cast<AnnouncementObject *>(object()->parent())->text;
        return {};
    }
    QAccessible::Role role() const override { return FRole; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessible::Role FRole;
};

QAccessibleInterface *ScreenReaderFactory(const QString &, QObject *object)
{
    if (!object)
        return nullptr;
    if (dynamic_cast<AnnouncementArea *>(object))
        return new AnnouncementAccessible(object, QAccessible::StatusBar);
    if (dynamic_cast<AnnouncementObject *>(object))
        return new AnnouncementAccessible(object, QAccessible::Notification);
    if (dynamic_cast<AnnouncementText *>(object))
        return new AnnouncementAccessible(object, QAccessible::StaticText);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (const QVariant role = RoleMark(widget); role.isValid())
        return new RoleAccessible(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

void InstallScreenReaderFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(ScreenReaderFactory);
        return true;
    }();
    (void)installed;
}

// An interface Qt built for a widget before it was marked is dropped, so the
// next request builds the marked one.
void Rebuild(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && !dynamic_cast<RoleAccessible *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Whether the display's change is a digit or the comma typed onto it: the
// text grew by that character, or a new number began with it.
bool IsTypedEntry(const std::string &before, const std::string &after, char typed)
{
    const bool entryKey = (typed >= '0' && typed <= '9') || typed == ',';
    if (!entryKey)
        return false;
    return after == before + typed || after == std::string(1, typed) || (typed == ',' && after == "0,");
}

} // namespace

QString Announcement(const ShownPanelTexts &before, const ShownPanelTexts &after, char lastKeyTyped)
{
    QStringList parts;
    const bool displayChanged = before.display != after.display;
    const bool stepChanged = before.step != after.step;
    if (stepChanged || (displayChanged && !IsTypedEntry(before.display, after.display, lastKeyTyped))) {
        QString display = SpokenDisplayText(FromStd(after.display));
        parts << (after.step.empty() ? display : FromStd(after.step) + QLatin1Char(' ') + display);
    }
    if (before.brackets != after.brackets)
        parts << SpokenBracketText(FromStd(after.brackets));
    if (before.memory != after.memory)
        parts << SpokenMemoryText(FromStd(after.memory));
    return parts.join(QStringLiteral(", "));
}

Announcer::Announcer(QWidget *window)
{
    InstallScreenReaderFactory();
    auto *area = new AnnouncementArea(window);
    area->setObjectName(QStringLiteral("srResults"));
    FNotification = new AnnouncementObject(area);
    FNotification->setObjectName(QStringLiteral("srResult"));
    new AnnouncementText(FNotification);
}

void Announcer::Announce(const QString &text) const
{
    if (text.isEmpty() || !Listening())
        return;
    static_cast<AnnouncementObject *>(FNotification)->text = text;
    // Orca speaks a notification each time it is shown.
    QAccessibleEvent shown(FNotification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    InstallScreenReaderFactory();
    widget->setProperty(kRoleProperty, int(role));
    Rebuild(widget);
}

} // namespace vesk
