#include "ui/parts/screenreader.h"

#include "ui/parts/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QStringList>
#include <QVariant>

namespace vesk {

namespace {

// Marks that the factory below reads: on a group member, its group frame; on
// the members' parent widget, that some of its children live elsewhere; on
// any widget, the role it takes.
constexpr char kGroupProperty[] = "veskAccessibleGroup";
constexpr char kLendsChildrenProperty[] = "veskLendsAccessibleChildren";
constexpr char kRoleProperty[] = "veskAccessibleRole";

// A mark, or an invalid value. Only marked objects carry dynamic properties,
// so the others are answered without a search of their class's properties.
QVariant Mark(const QObject *object, const char *name)
{
    return object->dynamicPropertyNames().isEmpty() ? QVariant() : object->property(name);
}

QWidget *GroupOf(const QObject *member)
{
    return qobject_cast<QWidget *>(Mark(member, kGroupProperty).value<QObject *>());
}

// The widget children that a screen reader finds under parent: the group
// members are found under their group instead.
QList<QWidget *> AccessibleChildren(const QWidget *parent, const QWidget *group = nullptr)
{
    QList<QWidget *> children;
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && GroupOf(child) == group)
            children.append(child);
    }
    return children;
}

// What the factory below builds, told apart from Qt's own interfaces.
class TOwnInterface {
public:
    virtual ~TOwnInterface() = default;
};

// A widget with a role of its own.
class TRoleAccessible final : public QAccessibleWidget, public TOwnInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

// A group frame: its children are the members, which are its siblings.
class TGroupAccessible final : public QAccessibleWidget, public TOwnInterface {
public:
    explicit TGroupAccessible(QWidget *frame)
        : QAccessibleWidget(frame, QAccessible::Grouping)
    {
    }

    int childCount() const override { return int(Members().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> members = Members();
        return index >= 0 && index < members.size() ? QAccessible::queryAccessibleInterface(members.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(Members().indexOf(child->object())) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *member = child(i); member && member->rect().contains(x, y))
                return member;
        return nullptr;
    }

private:
    QList<QWidget *> Members() const
    {
        const QWidget *parent = widget()->parentWidget();
        return parent ? AccessibleChildren(parent, widget()) : QList<QWidget *>();
    }
};

// A group member (a radio button or a check box): what Qt's own interface
// offers (role, check state, toggle action), with the group as its parent.
class TGroupMemberAccessible final : public QAccessibleWidget, public TOwnInterface {
public:
    TGroupMemberAccessible(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(GroupOf(widget())); }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            text = Button()->text().remove(QLatin1Char('&'));
        return text;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (widget()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton *Button() const { return static_cast<QAbstractButton *>(widget()); }
};

// The parent widget of group members: its other children as usual.
class TLendingParentAccessible final : public QAccessibleWidget, public TOwnInterface {
public:
    explicit TLendingParentAccessible(QWidget *parent)
        : QAccessibleWidget(parent)
    {
    }

    int childCount() const override { return int(AccessibleChildren(widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = AccessibleChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(AccessibleChildren(widget()).indexOf(child->object())) : -1;
    }
};

// The announcements: a status area of the window, outside the tree of its
// controls, holding one notification whose text is a label. Orca speaks the
// notification's labels (and shows them in braille, and keeps them in its
// list of notifications); inside a status area, without its role.
class TAnnouncementArea final : public QObject {
public:
    using QObject::QObject;
};

class TAnnouncement final : public QObject {
public:
    using QObject::QObject;
    QString text;
};

class TAnnouncementText final : public QObject {
public:
    using QObject::QObject;
};

class TAnnouncementAccessible final : public QAccessibleObject {
public:
    TAnnouncementAccessible(QObject *object, QAccessible::Role role)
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
            return static_cast<TAnnouncement *>(object()->parent())->text;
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
    if (dynamic_cast<TAnnouncementArea *>(object))
        return new TAnnouncementAccessible(object, QAccessible::StatusBar);
    if (dynamic_cast<TAnnouncement *>(object))
        return new TAnnouncementAccessible(object, QAccessible::Notification);
    if (dynamic_cast<TAnnouncementText *>(object))
        return new TAnnouncementAccessible(object, QAccessible::StaticText);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (GroupOf(widget)) {
        if (qobject_cast<QRadioButton *>(widget))
            return new TGroupMemberAccessible(static_cast<QAbstractButton *>(widget), QAccessible::RadioButton);
        if (qobject_cast<QCheckBox *>(widget))
            return new TGroupMemberAccessible(static_cast<QAbstractButton *>(widget), QAccessible::CheckBox);
    }
    if (const QVariant role = Mark(widget, kRoleProperty); role.isValid()) {
        if (role.toInt() == QAccessible::Grouping && !AccessibleChildren(widget->parentWidget(), widget).isEmpty())
            return new TGroupAccessible(widget);
        return new TRoleAccessible(widget, QAccessible::Role(role.toInt()));
    }
    if (Mark(widget, kLendsChildrenProperty).toBool())
        return new TLendingParentAccessible(widget);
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
    if (iface && !dynamic_cast<TOwnInterface *>(iface))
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

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QString Announcement(const TShownTexts &before, const TShownTexts &after, char lastKeyTyped)
{
    QStringList parts;
    const bool displayChanged = before.display != after.display;
    const bool stepChanged = before.step != after.step;
    if (stepChanged || (displayChanged && !IsTypedEntry(before.display, after.display, lastKeyTyped))) {
        QString display = SpokenDisplayText(FromUtf8(after.display));
        parts << (after.step.empty() ? display : FromUtf8(after.step) + QLatin1Char(' ') + display);
    }
    if (before.brackets != after.brackets)
        parts << SpokenBracketText(FromUtf8(after.brackets));
    if (before.memory != after.memory)
        parts << SpokenMemoryText(FromUtf8(after.memory));
    return parts.join(QStringLiteral(", "));
}

TAnnouncer::TAnnouncer(QWidget *window)
{
    InstallScreenReaderFactory();
    auto *area = new TAnnouncementArea(window);
    area->setObjectName(QStringLiteral("srResults"));
    FNotification = new TAnnouncement(area);
    FNotification->setObjectName(QStringLiteral("srResult"));
    new TAnnouncementText(FNotification);
}

void TAnnouncer::Announce(const QString &text) const
{
    if (text.isEmpty() || !Listening())
        return;
    static_cast<TAnnouncement *>(FNotification)->text = text;
    // Orca speaks a notification each time it is shown.
    QAccessibleEvent shown(FNotification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void GroupForScreenReaders(QWidget *frame, const QString &name, const QList<QAbstractButton *> &members)
{
    InstallScreenReaderFactory();
    frame->setAccessibleName(name);
    frame->setProperty(kRoleProperty, int(QAccessible::Grouping));
    for (QAbstractButton *member : members) {
        Q_ASSERT(member->parentWidget() == frame->parentWidget());
        member->setProperty(kGroupProperty, QVariant::fromValue<QObject *>(frame));
    }
    if (QWidget *parent = frame->parentWidget()) {
        parent->setProperty(kLendsChildrenProperty, true);
        Rebuild(parent);
    }
    Rebuild(frame);
    for (QAbstractButton *member : members)
        Rebuild(member);
}

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    InstallScreenReaderFactory();
    widget->setProperty(kRoleProperty, int(role));
    Rebuild(widget);
}

} // namespace vesk
